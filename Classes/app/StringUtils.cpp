#include "app/StringUtils.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sstream>

#include "engine/base/Random.h"

namespace {

bool isAsciiLetterOrDigit(unsigned char c) {
  return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

// The value hextodec gives one character: digits as themselves, lower-case letters from 10
// ('a'), every other byte its unsigned code minus 55 (so 'A' is 10 and 'G' 16).
int32_t hexDigitValue(unsigned char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'z') return c - 87;
  return static_cast<int32_t>(c) - 55;
}

std::string decimalCharacterReference(unsigned char c) {
  return "&#" + std::to_string(static_cast<unsigned>(c)) + ";";
}

}  // namespace

bool isintstr(const char* text) {
  if (text == nullptr || *text == '\0') return false;
  char* end = nullptr;
  std::strtol(text, &end, 0);
  return *end == '\0';
}

bool isdblstr(const char* text) {
  if (text == nullptr || *text == '\0') return false;
  char* end = nullptr;
  std::strtod(text, &end);
  return *end == '\0';
}

std::string inttostr(long long value) {
  return std::to_string(value);
}

std::string dbltostr(double value, int digits) {
  // Measure first, so any value and any number of digits fits.
  int length = std::snprintf(nullptr, 0, "%.*f", digits, value);
  if (length <= 0) return "";
  std::string text(static_cast<size_t>(length) + 1, '\0');
  std::snprintf(&text[0], text.size(), "%.*f", digits, value);
  text.resize(static_cast<size_t>(length));
  return text;
}

std::string dectohex(unsigned long value, unsigned short width) {
  static const char kDigits[] = "0123456789ABCDEF";
  std::string reversed;
  do {
    reversed.push_back(kDigits[value & 0xF]);
    value >>= 4;
  } while (value != 0);
  while (reversed.size() < width)
    reversed.push_back('0');
  return std::string(reversed.rbegin(), reversed.rend());
}

long hextodec(const char* text) {
  if (text == nullptr) return 0;
  // Unsigned arithmetic wraps where the signed 32-bit sum would overflow; the final cast gives
  // the two's-complement reading ("80000000" -> -2147483648).
  uint32_t sum = 0;
  for (const char* p = text; *p != '\0'; ++p) {
    sum = sum * 16u + static_cast<uint32_t>(hexDigitValue(static_cast<unsigned char>(*p)));
  }
  return static_cast<long>(static_cast<int32_t>(sum));
}

std::string html_entity_encode(std::string text) {
  std::string out;
  out.reserve(text.size());
  for (char ch : text) {
    unsigned char c = static_cast<unsigned char>(ch);
    if (isAsciiLetterOrDigit(c)) {
      out.push_back(ch);
    } else {
      out.push_back('%');
      out += dectohex(c, 2);
    }
  }
  return out;
}

std::string html_entity_decode(std::string text) {
  if (text.size() < 3) return text;
  // Walking backwards from the third-last byte keeps every "%" followed by two bytes; a byte
  // produced by a replacement is read again only as a digit of a "%" further left.
  for (size_t i = text.size() - 2; i-- > 0;) {
    if (text[i] == '%') {
      std::string digits = text.substr(i + 1, 2);
      long value = hextodec(digits.c_str());
      text.replace(i, 3, 1, static_cast<char>(static_cast<unsigned char>(value & 0xFF)));
    } else if (text[i] == '+') {
      text[i] = ' ';
    }
  }
  return text;
}

std::string htmlspecialchars(std::string text) {
  std::string out;
  out.reserve(text.size());
  for (char ch : text) {
    unsigned char c = static_cast<unsigned char>(ch);
    switch (c) {
      case 0:
      case ' ':
      case '"':
      case '&':
      case '\'':
      case '<':
      case '>':
        out += decimalCharacterReference(c);
        break;
      default:
        out.push_back(ch);
    }
  }
  return out;
}

std::string quote_string(std::string text) {
  static const char kSpecial[] = ".\\+*?[^]($)'\"";
  std::string out;
  out.reserve(text.size());
  for (char ch : text) {
    // strchr would also match the terminator, so NUL is tested on its own.
    if (ch == '\0' || std::strchr(kSpecial, ch) != nullptr) out.push_back('\\');
    out.push_back(ch);
  }
  return out;
}

std::string ReplaceString(std::string text, std::string from, std::string to, bool all) {
  if (from.empty()) return text;
  std::string out;
  out.reserve(text.size());
  size_t pos = 0;
  while (pos < text.size()) {
    size_t found = text.find(from, pos);
    if (found == std::string::npos) break;
    out.append(text, pos, found - pos);
    out += to;
    pos = found + from.size();
    if (!all) break;
  }
  out.append(text, pos, std::string::npos);
  return out;
}

std::string trim(std::string text) {
  auto isControl = [](char ch) { return static_cast<unsigned char>(ch) < 32; };
  size_t begin = 0;
  size_t end = text.size();
  while (begin < end && isControl(text[begin]))
    ++begin;
  while (end > begin && isControl(text[end - 1]))
    --end;
  return text.substr(begin, end - begin);
}

std::string toupper(std::string text) {
  for (char& ch : text) {
    if (ch >= 'a' && ch <= 'z') ch = static_cast<char>(ch - 'a' + 'A');
  }
  return text;
}

std::string tolower(std::string text) {
  for (char& ch : text) {
    if (ch >= 'A' && ch <= 'Z') ch = static_cast<char>(ch - 'A' + 'a');
  }
  return text;
}

std::string replace_escape_sequences(std::string text) {
  text = ReplaceString(text, "\\\\", "\\", true);
  text = ReplaceString(text, "\\b", "\b", true);
  text = ReplaceString(text, "\\n", "\n", true);
  text = ReplaceString(text, "\\t", "\t", true);
  text = ReplaceString(text, "\\v", "\v", true);
  return text;
}

double round_prec(double value, unsigned short digits) {
  // 10^18 is the largest power that a 64-bit integer holds; beyond it the power is a double.
  double p = 1;
  if (digits <= 18) {
    int64_t power = 1;
    for (unsigned short i = 0; i < digits; ++i)
      power *= 10;
    p = static_cast<double>(power);
  } else {
    p = std::pow(10.0, digits);
  }
  return std::round(value * p) / p;
}

std::string merge_strings(std::vector<std::string> parts, char separator) {
  std::string out;
  out.reserve(parts.size() * 20);
  for (size_t i = 0; i < parts.size(); ++i) {
    if (i > 0) out.push_back(separator);
    out += parts[i];
  }
  return out;
}

std::vector<std::string>& split_string(const std::string& text, char separator,
                                       std::vector<std::string>& out) {
  std::istringstream stream(text);
  std::string piece;
  while (std::getline(stream, piece, separator))
    out.push_back(piece);
  return out;
}

std::vector<std::string> split_string(const std::string& text, char separator) {
  std::vector<std::string> out;
  split_string(text, separator, out);
  return out;
}

std::string random_token(unsigned short length) {
  static const char kAlphabet[] = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
  std::string token;
  token.reserve(length);
  for (unsigned short i = 0; i < length; ++i)
    token.push_back(kAlphabet[engine::arc4random() % 62]);
  return token;
}
