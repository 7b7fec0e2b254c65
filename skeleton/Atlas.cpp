/*
 * Turns atlas text into pages and regions in one forward pass over its lines, then answers
 * look-ups by name and maps image points to page coordinates. The parser appends straight into the
 * atlas's two vectors, and its flags describe whichever region is last there. A region is
 * completed and checked when the next region name, a blank line or the end of the text closes it,
 * so its fields may come in any order. Atlas::parse clears both vectors on an error and fills the
 * name index only after the whole text has passed.
 */
#include "skeleton/Atlas.h"

#include <charconv>

#include "engine/base/Log.h"

namespace skeleton {
namespace {

// 4 << 20 is 4,194,304 bytes; longer text is refused before its first line is read.
constexpr size_t kMaxAtlasBytes = 4 << 20;
constexpr size_t kMaxLineLength = 4096;
constexpr size_t kMaxRegions = 20000;
constexpr size_t kMaxPages = 256;
// Exclusive in both directions, so -65535 to 65535 pass. Sums such as x + width then stay far
// below the limit of int.
constexpr int kMaxDimension = 1 << 16;

// Returns a view into the same text, without copying. A '\r' is cut only at the end, so lines
// ending in "\r\n" read like those ending in "\n".
std::string_view trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t'))
    s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r'))
    s.remove_suffix(1);
  return s;
}

// Splits "key: a, b, c" into the key and up to four trimmed values.
struct Tuple {
  // Key and values are views into the parsed line, so a Tuple must not outlive that text.
  std::string_view key;
  std::string_view values[4];
  int count = 0;
};

// "xy: 2, 4" gives the key "xy", the values "2" and "4", and count 2. A fifth value or an empty
// key fails. Success means count is at least 1, since "key:" yields one empty value, so callers
// may read values[0] unchecked.
bool splitTuple(std::string_view line, Tuple& out) {
  size_t colon = line.find(':');
  if (colon == std::string_view::npos) return false;
  out.key = trim(line.substr(0, colon));
  std::string_view rest = line.substr(colon + 1);
  out.count = 0;
  while (true) {
    size_t comma = rest.find(',');
    if (out.count == 4) return false;
    out.values[out.count++] = trim(rest.substr(0, comma));
    if (comma == std::string_view::npos) break;
    rest.remove_prefix(comma + 1);
  }
  return !out.key.empty();
}

// The whole text must be the number: "12px" fails because from_chars stops before the end. An
// out-of-range number may still have been written to out when this returns false.
bool toInt(std::string_view text, int& out) {
  if (text.empty()) return false;
  const char* end = text.data() + text.size();
  auto result = std::from_chars(text.data(), end, out);
  return result.ec == std::errc() && result.ptr == end && out > -kMaxDimension &&
         out < kMaxDimension;
}

// The count must match exactly. A failure can leave out partly filled, so callers read into a
// local array and copy from it after success.
bool readInts(const Tuple& t, int count, int* out) {
  if (t.count != count) return false;
  for (int i = 0; i < count; ++i) {
    if (!toInt(t.values[i], out[i])) return false;
  }
  return true;
}

bool isPageKey(std::string_view key) {
  return key == "size" || key == "format" || key == "filter" || key == "repeat" || key == "pma" ||
         key == "scale";
}

// Region fields made of integers, and the region members they fill in order.
struct IntField {
  const char* key;
  int count;
  int AtlasRegion::*targets[4];
  bool setsSize;
  bool setsOriginal;
};
// Target order is the order of values in the file: "offsets: 1, 2, 30, 40" sets offsetX 1, offsetY
// 2, originalWidth 30 and originalHeight 40.
const IntField kRegionFields[] = {
    {"xy", 2, {&AtlasRegion::x, &AtlasRegion::y}, false, false},
    {"size", 2, {&AtlasRegion::width, &AtlasRegion::height}, true, false},
    {"bounds",
     4,
     {&AtlasRegion::x, &AtlasRegion::y, &AtlasRegion::width, &AtlasRegion::height},
     true,
     false},
    {"orig", 2, {&AtlasRegion::originalWidth, &AtlasRegion::originalHeight}, false, true},
    {"offset", 2, {&AtlasRegion::offsetX, &AtlasRegion::offsetY}, false, false},
    {"offsets",
     4,
     {&AtlasRegion::offsetX, &AtlasRegion::offsetY, &AtlasRegion::originalWidth,
      &AtlasRegion::originalHeight},
     false,
     true},
    {"index", 1, {&AtlasRegion::index}, false, false},
};

const IntField* intFieldNamed(std::string_view key) {
  for (const IntField& field : kRegionFields)
    if (key == field.key) return &field;
  return nullptr;
}

// Writes into vectors owned by the caller, which must outlive the parser. The state is not reset
// between runs, so use a new parser for each text. After an error the vectors keep what was read
// so far.
class AtlasParser {
 public:
  AtlasParser(std::vector<AtlasPage>& pages, std::vector<AtlasRegion>& regions)
      : _pages(pages), _regions(regions) {}

  // Returns an error message, or an empty string when the text is well formed.
  std::string run(std::string_view text) {
    if (text.size() > kMaxAtlasBytes) return "file too large";
    int lineNumber = 0;
    bool pageOpen = false;
    while (!text.empty()) {
      size_t newline = text.find('\n');
      std::string_view raw = text.substr(0, newline);
      text.remove_prefix(newline == std::string_view::npos ? text.size() : newline + 1);
      ++lineNumber;
      if (raw.size() > kMaxLineLength) return lineError(lineNumber, "line too long");
      std::string_view line = trim(raw);
      // A blank line ends the page, and the next non-blank line is taken as a new page's name.
      // Further blank lines change nothing.
      if (line.empty()) {
        if (pageOpen && !finishRegion()) return lineError(lineNumber, _error);
        pageOpen = false;
        continue;
      }
      // Reading raw.front() needs a non-empty raw, which the blank-line test above guarantees.
      bool indented = raw.front() == ' ' || raw.front() == '\t';
      if (!pageOpen) {
        if (!openPage(line)) return lineError(lineNumber, _error);
        pageOpen = true;
      } else if (!indented && !_regionOpen && _regionsInPage == 0 && isPageField(line)) {
        // "size" is a key of both pages and regions. It counts as the page's only before the first
        // region; afterwards _regionsInPage is above 0 and the same line goes to the open region.
        if (!readPageField(line)) return lineError(lineNumber, _error);
      } else if (!indented && line.find(':') == std::string_view::npos) {
        // The previous region must be finished first, because finishRegion works on
        // _regions.back() and openRegion appends a new one.
        if (!finishRegion() || !openRegion(line)) return lineError(lineNumber, _error);
      } else if (!readRegionField(line)) {
        return lineError(lineNumber, _error);
      }
    }
    // Text may end without a blank line, so the last region is closed here.
    if (pageOpen && !finishRegion()) return lineError(lineNumber, _error);
    if (!finishPage()) return _error;
    return {};
  }

 private:
  static std::string lineError(int line, const std::string& message) {
    return "line " + std::to_string(line) + ": " + message;
  }

  bool fail(const char* message) {
    _error = message;
    return false;
  }

  bool openPage(std::string_view name) {
    // Checks the previous page while it is still _pages.back(); a missing size is thus reported at
    // the line naming the next page.
    if (!finishPage()) return false;
    if (_pages.size() >= kMaxPages) return fail("too many pages");
    if (name.find(':') != std::string_view::npos) return fail("expected a page image name");
    _pages.push_back({});
    _pages.back().name = std::string(name);
    _regionsInPage = 0;
    return true;
  }

  bool finishPage() {
    if (_pages.empty()) return true;
    AtlasPage& page = _pages.back();
    if (page.width <= 0 || page.height <= 0) return fail("page without a size");
    return true;
  }

  static bool isPageField(std::string_view line) {
    Tuple t;
    return splitTuple(line, t) && isPageKey(t.key);
  }

  bool readPageField(std::string_view line) {
    Tuple t;
    // The result needs no test: run calls this only after isPageField has split the same line
    // successfully.
    splitTuple(line, t);
    AtlasPage& page = _pages.back();
    if (t.key == "size") {
      int v[2];
      if (!readInts(t, 2, v) || v[0] <= 0 || v[1] <= 0) return fail("bad page size");
      page.width = v[0];
      page.height = v[1];
    } else if (t.key == "format") {
      page.format = std::string(t.values[0]);
    } else if (t.key == "filter") {
      if (t.count != 2) return fail("bad filter");
      page.minFilter = std::string(t.values[0]);
      page.magFilter = std::string(t.values[1]);
    } else if (t.key == "repeat") {
      page.repeat = std::string(t.values[0]);
    } else if (t.key == "pma") {
      page.premultipliedAlpha = t.values[0] == "true";
    }
    return true;
  }

  bool openRegion(std::string_view name) {
    // finishRegion checks against the page's size and divides by it, so the size has to be known
    // before any region opens.
    if (_pages.back().width <= 0) return fail("region before the page's size");
    if (_regions.size() >= kMaxRegions) return fail("too many regions");
    _regions.push_back({});
    _regions.back().name = std::string(name);
    // An index rather than a pointer, since _pages can reallocate as it grows.
    _regions.back().page = static_cast<int>(_pages.size()) - 1;
    _regionOpen = true;
    _regionHasSize = false;
    _regionHasOrig = false;
    ++_regionsInPage;
    return true;
  }

  bool readRegionField(std::string_view line) {
    if (!_regionOpen) return fail("field outside a region");
    Tuple t;
    if (!splitTuple(line, t)) return fail("expected key: value");
    AtlasRegion& r = _regions.back();
    if (t.key == "rotate") {
      if (t.values[0] == "true" || t.values[0] == "90") {
        r.rotated = true;
      } else if (t.values[0] == "false" || t.values[0] == "0") {
        r.rotated = false;
      } else {
        return fail("bad rotate");
      }
    } else if (const IntField* field = intFieldNamed(t.key)) {
      int v[4];
      if (!readInts(t, field->count, v)) return fail("bad region numbers");
      for (int i = 0; i < field->count; ++i)
        r.*field->targets[i] = v[i];
      // Or-ing keeps an earlier true: an "xy" line after "size" must not clear the flag.
      _regionHasSize |= field->setsSize;
      _regionHasOrig |= field->setsOriginal;
    } else {
      // Nine-patch splits, pads and unknown fields do not affect skeleton drawing.
      AtlasField other{std::string(t.key), {}};
      // The values are copied into strings because the views die with the atlas text.
      for (int i = 0; i < t.count; ++i)
        other.values.emplace_back(t.values[i]);
      r.otherFields.push_back(std::move(other));
    }
    return true;
  }

  bool finishRegion() {
    if (!_regionOpen) return true;
    // Cleared before the checks, so a second call finds nothing open and returns true.
    _regionOpen = false;
    AtlasRegion& r = _regions.back();
    const AtlasPage& page = _pages[r.page];
    if (!_regionHasSize) return fail("region without a size");
    // Without an original size nothing was stripped, so the packed size stands in. A non-zero
    // offset then fails the offset check below.
    if (!_regionHasOrig) {
      r.originalWidth = r.width;
      r.originalHeight = r.height;
    }
    // width and height describe the unturned image: a rotated 30 by 10 image covers a box 10 wide
    // and 30 high on the page.
    int boxWidth = r.rotated ? r.height : r.width;
    int boxHeight = r.rotated ? r.width : r.height;
    if (r.x < 0 || r.y < 0 || boxWidth < 0 || boxHeight < 0 || r.x + boxWidth > page.width ||
        r.y + boxHeight > page.height) {
      return fail("region outside its page");
    }
    if (r.originalWidth < r.width || r.originalHeight < r.height || r.offsetX < 0 ||
        r.offsetY < 0 || r.offsetX + r.width > r.originalWidth ||
        r.offsetY + r.height > r.originalHeight) {
      return fail("region offsets outside its original size");
    }
    // The cast comes before the division to avoid integer division: x = 64 on a page 256 wide
    // gives u = 0.25.
    r.u = static_cast<float>(r.x) / page.width;
    r.v = static_cast<float>(r.y) / page.height;
    r.u2 = static_cast<float>(r.x + boxWidth) / page.width;
    r.v2 = static_cast<float>(r.y + boxHeight) / page.height;
    return true;
  }

  std::vector<AtlasPage>& _pages;
  std::vector<AtlasRegion>& _regions;
  std::string _error;
  bool _regionOpen = false;
  bool _regionHasSize = false;
  bool _regionHasOrig = false;
  int _regionsInPage = 0;
};

}  // namespace

// Interpolates inside the packed box. When rotated, s runs down the page and t runs from right to
// left, so image corner (0, 0) lands at (u2, v) and (1, 0) at (u2, v2).
void AtlasRegion::mapUV(float s, float t, float& outU, float& outV) const {
  if (rotated) {
    // Turned clockwise: the image's left edge lies along the top of the packed box.
    outU = u + (1 - t) * (u2 - u);
    outV = v + s * (v2 - v);
  } else {
    outU = u + s * (u2 - u);
    outV = v + t * (v2 - v);
  }
}

bool Atlas::parse(std::string_view text, const std::string& sourceName) {
  _pages.clear();
  _regions.clear();
  _regionIndex = engine::NameIndex();
  AtlasParser parser(_pages, _regions);
  std::string error = parser.run(text);
  if (error.empty() && _regions.empty()) error = "no regions";
  if (!error.empty()) {
    engine::logError("atlas %s: %s", sourceName.c_str(), error.c_str());
    _pages.clear();
    _regions.clear();
    return false;
  }
  // The index stores positions in _regions, so it is built once that vector is final.
  for (size_t i = 0; i < _regions.size(); ++i)
    _regionIndex.add(_regions[i].name, i);
  return true;
}

// The pointer refers into _regions and is valid only until the next parse or the atlas's
// destruction.
const AtlasRegion* Atlas::findRegion(std::string_view name) const {
  size_t found = _regionIndex.find(std::string(name));
  return found == engine::NameIndex::npos ? nullptr : &_regions[found];
}

}  // namespace skeleton
