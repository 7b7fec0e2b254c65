#pragma once

#include <string>

// The body of a JavaScript string literal (between its quotes) that evaluates to `value`:
// backslashes, quotes, control bytes, '%' (a "javascript:" URL is percent-decoded before it
// runs) and the two Unicode line separators are escaped; every other byte stays as it is.
std::string javaScriptStringBody(const std::string& value);
