#pragma once

#include <optional>
#include <string>
#include <vector>

// The line-based script formats' common reading: the headless host's screenshot scripts
// (desktop/SCRIPT.md) and the scripted whole runs of the tests (tests/e2e/FORMAT.md). A script
// is lines of blank-separated words; a word that starts with '"' runs to the next '"' and may
// hold blanks and '#' (the quotes are not part of it); '#' starts a comment.
namespace line_script {

enum class Comments {
  Anywhere,     // every '#' outside a quoted word
  AtWordStart,  // only at the start of a line or after a blank, so "a/#5" is a word
};

struct Line {
  int number = 0;    // from 1
  std::string text;  // without its comment
  std::vector<std::string> words;
  std::vector<size_t> wordEnds;  // where each word ends in `text`

  // The text after the first `count` words, without the blanks around it: a free-text operand.
  std::string restAfter(size_t count) const;
};

// The lines that hold a word, in order. Nothing, with "line N: why" in `error`, when a quoted
// word is not closed.
std::optional<std::vector<Line>> splitLines(const std::string& text, Comments comments,
                                            std::string* error);

// A decimal number in [min, max] (no NaN, no infinity), the whole text.
bool parseNumber(const std::string& text, double min, double max, double* value);
// A whole decimal number in [min, max], the whole text.
bool parseWholeNumber(const std::string& text, long min, long max, long* value);
// "WxH", each side a whole number in [min, max].
bool parseSize(const std::string& text, long min, long max, long* width, long* height);
// "KEY=VALUE" with a key that is not empty.
bool parseKeyValue(const std::string& word, std::string* key, std::string* value);

}  // namespace line_script
