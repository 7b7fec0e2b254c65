/*
 * Turns script text into numbered lines of words, and words into checked values. splitLines passes
 * each raw line to cutWords, which records every word and the offset where it ends; restAfter
 * later uses those offsets to recover free text. The parse functions report failure by returning
 * false and write their results only on success.
 */
#include "LineScript.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <sstream>

namespace line_script {
namespace {

// Carriage return counts as blank because getline leaves it on lines ending in CR LF.
bool isBlank(char c) {
  return c == ' ' || c == '\t' || c == '\r';
}

std::string trimmed(const std::string& text) {
  size_t first = 0, last = text.size();
  while (first < last && isBlank(text[first]))
    ++first;
  while (last > first && isBlank(text[last - 1]))
    --last;
  return text.substr(first, last - first);
}

// Cuts one line into its words, dropping the comment. False on an unclosed quote.
bool cutWords(const std::string& raw, Comments comments, Line* line) {
  size_t at = 0;
  while (at < raw.size()) {
    if (isBlank(raw[at])) {
      ++at;
      continue;
    }
    if (raw[at] == '#') break;  // at the line's start or after a blank: a comment either way
    std::string word;
    // A quote opens a quoted word only here, at a word's start: a"b stays one word, while "a"b
    // gives a and b.
    if (raw[at] == '"') {
      const size_t close = raw.find('"', at + 1);
      if (close == std::string::npos) return false;
      word = raw.substr(at + 1, close - at - 1);
      at = close + 1;
    } else {
      while (at < raw.size() && !isBlank(raw[at])) {
        if (raw[at] == '#' && comments == Comments::Anywhere) break;
        word += raw[at++];
      }
    }
    line->words.push_back(word);
    line->wordEnds.push_back(at);
    if (at < raw.size() && raw[at] == '#') break;
  }
  // Cutting only the tail keeps the offsets in wordEnds valid for text.
  line->text = raw.substr(0, at);
  return true;
}

}  // namespace

std::string Line::restAfter(size_t count) const {
  if (count == 0) return trimmed(text);
  if (count > wordEnds.size()) return "";
  // Quotes survive here: for say "a b" c, restAfter(1) gives "a b" c.
  return trimmed(text.substr(wordEnds[count - 1]));
}

std::optional<std::vector<Line>> splitLines(const std::string& text, Comments comments,
                                            std::string* error) {
  std::vector<Line> lines;
  std::istringstream in(text);
  std::string raw;
  // Blank and comment lines advance the number too, so it matches the script.
  for (int number = 1; std::getline(in, raw); ++number) {
    Line line;
    line.number = number;
    if (!cutWords(raw, comments, &line)) {
      if (error) *error = "line " + std::to_string(number) + ": a quoted word is not closed";
      return std::nullopt;
    }
    if (!line.words.empty()) lines.push_back(std::move(line));
  }
  return lines;
}

bool parseNumber(const std::string& text, double min, double max, double* value) {
  char* end = nullptr;
  const double parsed = std::strtod(text.c_str(), &end);
  // Empty text needs its own test, since strtod then stops at the terminator as if all was read.
  if (text.empty() || *end != '\0' || !std::isfinite(parsed) || parsed < min || parsed > max)
    return false;
  *value = parsed;
  return true;
}

bool parseWholeNumber(const std::string& text, long min, long max, long* value) {
  char* end = nullptr;
  // strtol never clears errno, and on overflow it returns a limit of long that could lie in range.
  errno = 0;
  const long parsed = std::strtol(text.c_str(), &end, 10);
  if (text.empty() || *end != '\0' || errno == ERANGE || parsed < min || parsed > max) return false;
  *value = parsed;
  return true;
}

bool parseSize(const std::string& text, long min, long max, long* width, long* height) {
  // Splits at the first x, so 1x2x3 fails on its second side, 2x3.
  const size_t x = text.find('x');
  if (x == std::string::npos) return false;
  long w = 0, h = 0;
  if (!parseWholeNumber(text.substr(0, x), min, max, &w) ||
      !parseWholeNumber(text.substr(x + 1), min, max, &h))
    return false;
  *width = w;
  *height = h;
  return true;
}

bool parseKeyValue(const std::string& word, std::string* key, std::string* value) {
  const size_t eq = word.find('=');
  // Later equals signs belong to the value: a=b=c gives a and b=c.
  if (eq == std::string::npos || eq == 0) return false;
  *key = word.substr(0, eq);
  *value = word.substr(eq + 1);
  return true;
}

}  // namespace line_script
