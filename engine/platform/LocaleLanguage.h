#pragma once

#include <string>

namespace engine {

// The language code of a POSIX locale name: the language in lower case, with the region only
// where it names a language of its own ("pt_BR.UTF-8" -> "pt-BR") and the script for Chinese
// ("zh_CN" -> "zh-Hans", "zh_TW" -> "zh-Hant"); "de_DE@euro" -> "de". "C", "POSIX" and
// names that are no locale give "en".
std::string languageCodeFromLocale(const std::string& locale);

// The code of the user's locale, from LC_ALL, LC_MESSAGES or LANG, whichever is set first.
std::string languageCodeFromEnvironment();

}  // namespace engine
