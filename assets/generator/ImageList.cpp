/*
 * Parses the image list line by line into specs and stops at the first bad entry with an
 * exception. The small parsers report failure by returning false, and readImageList turns that
 * into a message with file and line. Fields are split at white space, so a path cannot contain
 * spaces, while the label takes the rest of the line. Paths are checked before the remaining
 * fields, because they later name output files.
 */
#include "ImageList.h"

#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <stdexcept>

namespace assetgen {

namespace {

// Reads two hex digits, either case: "3f" gives 3 x 16 + 15 = 63. The caller must make sure that
// both characters exist; `out` is untouched on failure.
bool parseHexByte(const std::string& s, size_t at, uint8_t& out) {
  unsigned v = 0;
  for (size_t i = at; i < at + 2; ++i) {
    const char c = s[i];
    v <<= 4;
    if (c >= '0' && c <= '9')
      v |= c - '0';
    else if (c >= 'a' && c <= 'f')
      v |= c - 'a' + 10;
    else if (c >= 'A' && c <= 'F')
      v |= c - 'A' + 10;
    else
      return false;
  }
  out = static_cast<uint8_t>(v);
  return true;
}

bool parseSize(const std::string& s, int& out) {
  // At most five digits, so std::stoi cannot overflow: "99999" still converts and is then refused
  // by the range check.
  if (s.empty() || s.size() > 5) return false;
  for (char c : s)
    if (c < '0' || c > '9') return false;
  out = std::stoi(s);
  return out >= 1 && out <= 4096;
}

const std::map<std::string, Style>& styles() {
  static const std::map<std::string, Style> table = {
      {"box", Style::Box},     {"round", Style::Round},    {"plain", Style::Plain},
      {"frame", Style::Frame}, {"clear", Style::Clear},    {"dot", Style::Dot},
      {"text", Style::Text},   {"windows", Style::Windows}};
  return table;
}

}  // namespace

bool parseColour(const std::string& text, Rgba& out) {
  if (text == "transparent") {
    out = Rgba{0, 0, 0, 0};
    return true;
  }
  if ((text.size() != 7 && text.size() != 9) || text[0] != '#') return false;
  // Alpha starts opaque for the "#rrggbb" form. Parsing into a copy leaves `out` unchanged when a
  // later digit is bad.
  Rgba c{0, 0, 0, 255};
  if (!parseHexByte(text, 1, c.r) || !parseHexByte(text, 3, c.g) || !parseHexByte(text, 5, c.b))
    return false;
  if (text.size() == 9 && !parseHexByte(text, 7, c.a)) return false;
  out = c;
  return true;
}

bool isSafeRelativePath(const std::string& path) {
  // The trailing slash needs its own test, because getline yields no empty part after the last
  // separator.
  if (path.empty() || path.front() == '/' || path.back() == '/') return false;
  std::stringstream parts(path);
  std::string part;
  while (std::getline(parts, part, '/'))
    if (part.empty() || part == "." || part == "..") return false;
  // A backslash separates folders on Windows and would slip past the split at "/".
  return path.find('\\') == std::string::npos;
}

std::vector<ImageSpec> readImageList(const std::string& listPath) {
  std::ifstream in(listPath);
  if (!in) throw std::runtime_error("cannot read " + listPath);
  std::vector<ImageSpec> specs;
  std::set<std::string> seen;
  std::string line;
  for (int lineNo = 1; std::getline(in, line); ++lineNo) {
    const size_t first = line.find_first_not_of(" \t\r");
    // Blank lines and lines starting with "#" are skipped but still counted, so reported line
    // numbers match the file.
    if (first == std::string::npos || line[first] == '#') continue;
    auto fail = [&](const std::string& why) {
      throw std::runtime_error(listPath + ":" + std::to_string(lineNo) + ": " + why);
    };
    std::istringstream fields(line);
    std::string width, height, colour, style;
    ImageSpec spec;
    spec.line = lineNo;
    if (!(fields >> spec.path >> width >> height >> colour >> style))
      fail("expected: path width height colour style [label]");
    if (!isSafeRelativePath(spec.path)) fail("unsafe path '" + spec.path + "'");
    // At least five characters, so a bare ".png" is refused.
    if (spec.path.size() < 5 || spec.path.compare(spec.path.size() - 4, 4, ".png") != 0)
      fail("not a .png path: " + spec.path);
    // insert reports false for a path already present; the comparison is exact, so case matters.
    if (!seen.insert(spec.path).second) fail("listed twice: " + spec.path);
    if (!parseSize(width, spec.width) || !parseSize(height, spec.height)) fail("bad size");
    if (!parseColour(colour, spec.colour)) fail("bad colour '" + colour + "'");
    const auto found = styles().find(style);
    if (found == styles().end()) fail("unknown style '" + style + "'");
    spec.style = found->second;
    std::getline(fields, spec.label);
    const size_t start = spec.label.find_first_not_of(" \t");
    const size_t end = spec.label.find_last_not_of(" \t\r");
    // Trims both ends, including the "\r" of Windows line endings, and keeps inner spaces. A
    // missing label becomes an empty string.
    spec.label = start == std::string::npos ? "" : spec.label.substr(start, end - start + 1);
    specs.push_back(std::move(spec));
  }
  return specs;
}

}  // namespace assetgen
