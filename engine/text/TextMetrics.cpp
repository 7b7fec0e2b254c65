/*
 * Breaks text into lines and measures them with FreeType, or with fixed proportions of the font
 * size when no face can be used. layoutText decodes the text to code points, splits it at newlines
 * and hands each paragraph to wrapParagraph, which appends lines and widths to the layout.
 * Advances come from a Measurer built for that one call, on a face that FontLibrary keeps open by
 * path. Faces are shared and carry their current size, so two Measurers of different sizes must
 * not be used in turns on one path.
 */
#include "engine/text/TextMetrics.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <cmath>
#include <map>
#include <memory>

#include "engine/base/Log.h"
#include "engine/base/Singletons.h"
#include "engine/platform/SharedLibrary.h"

namespace engine {
namespace {

constexpr float kFallbackAdvance = 0.5f;
constexpr float kFallbackLineHeight = 1.25f;

// Decodes UTF-8 into code points; a malformed byte becomes U+FFFD so measuring never stops.
std::vector<char32_t> decodeUtf8(const std::string& text) {
  std::vector<char32_t> out;
  const size_t n = text.size();
  size_t i = 0;
  while (i < n) {
    unsigned char c = static_cast<unsigned char>(text[i]);
    // The lead byte gives the number of continuation bytes and the top bits: C3 A9 starts with cp
    // = 3 and ends as (3 << 6) | 0x29 = U+00E9.
    size_t extra = 0;
    char32_t cp = c;
    if (c >= 0x80) {
      if ((c & 0xe0) == 0xc0) {
        extra = 1, cp = c & 0x1f;
      } else if ((c & 0xf0) == 0xe0) {
        extra = 2, cp = c & 0x0f;
      } else if ((c & 0xf8) == 0xf0) {
        extra = 3, cp = c & 0x07;
      } else {
        // i + n is never below n, so the length test that follows fails and the byte counts as
        // malformed.
        extra = n;  // not a lead byte
      }
    }
    bool ok = i + extra < n;
    for (size_t k = 1; ok && k <= extra; ++k) {
      unsigned char cc = static_cast<unsigned char>(text[i + k]);
      ok = (cc & 0xc0) == 0x80;
      cp = (cp << 6) | (cc & 0x3f);
    }
    if (!ok) {
      out.push_back(0xfffd);
      // Only one byte is skipped and decoding resumes at the next: a text that ends in the cut-off
      // pair E2 82 gives two U+FFFD.
      ++i;
      continue;
    }
    out.push_back(cp);
    i += extra + 1;
  }
  return out;
}

// FreeType is loaded when text is first measured, not with the process (the launch measures no
// text).
struct FreeType {
  // decltype takes only the type from the FreeType header, so the process needs no link to the
  // library.
  decltype(&FT_Init_FreeType) initFreeType = nullptr;
  decltype(&FT_Done_FreeType) doneFreeType = nullptr;
  decltype(&FT_New_Face) newFace = nullptr;
  decltype(&FT_Done_Face) doneFace = nullptr;
  decltype(&FT_Set_Char_Size) setCharSize = nullptr;
  decltype(&FT_Load_Char) loadChar = nullptr;
};

// Null when FreeType cannot be loaded. Loaded once, whichever thread asks first.
const FreeType* loadedFreeType() {
  // The static initialiser runs once, so a failed load is remembered too and not tried again.
  static const FreeType* const loaded = []() -> const FreeType* {
    void* library = openSharedLibrary("libfreetype.so.6");
    if (!library) return nullptr;
    static FreeType table;
    // One missing symbol rejects the whole table, so callers never meet a null function pointer in
    // it.
    if (!bindSymbol(library, "FT_Init_FreeType", table.initFreeType) ||
        !bindSymbol(library, "FT_Done_FreeType", table.doneFreeType) ||
        !bindSymbol(library, "FT_New_Face", table.newFace) ||
        !bindSymbol(library, "FT_Done_Face", table.doneFace) ||
        !bindSymbol(library, "FT_Set_Char_Size", table.setCharSize) ||
        !bindSymbol(library, "FT_Load_Char", table.loadChar))
      return nullptr;
    return &table;
  }();
  return loaded;
}

// Opened faces by path; FreeType faces are not shared between sizes, so the size is set per use.
class FontLibrary {
 public:
  static FontLibrary& instance() {
    static FontLibrary* library = nullptr;
    if (!library) {
      library = new FontLibrary();
      registerSingletonReset([] {
        delete library;
        // Clearing the pointer lets the next instance() call build a new library with an empty
        // face cache.
        library = nullptr;
      });
    }
    return *library;
  }

  ~FontLibrary() {
    // Faces are closed before the library they belong to, because FT_Done_FreeType also destroys
    // its remaining faces. Null entries stand for files that failed to open.
    for (auto& entry : _faces) {
      if (entry.second) _freeType->doneFace(entry.second);
    }
    if (_library) _freeType->doneFreeType(_library);
  }

  const FreeType* freeType() const { return _freeType; }

  // Null when the file cannot be opened as a font; the failure is remembered and logged once.
  FT_Face face(const std::string& path) {
    if (path.empty() || !_library) return nullptr;
    auto found = _faces.find(path);
    if (found != _faces.end()) return found->second;
    FT_Face face = nullptr;
    if (_freeType->newFace(_library, path.c_str(), 0, &face) != 0) {
      logError("Font: cannot load %s, using fixed metrics", path.c_str());
      face = nullptr;
    }
    // A failure is stored as null, so later calls for this path return from the lookup above
    // without opening the file again.
    _faces[path] = face;
    return face;
  }

 private:
  FontLibrary() : _freeType(loadedFreeType()) {
    if (!_freeType) {
      logError("Font: cannot load FreeType, using fixed metrics");
    } else if (_freeType->initFreeType(&_library) != 0) {
      // A null library makes face() return null for every path, which leads to the fixed metrics.
      _library = nullptr;
    }
  }

  const FreeType* _freeType;
  FT_Library _library = nullptr;
  std::map<std::string, FT_Face> _faces;
};

// Per-code-point advances for one font at one size.
class Measurer {
 public:
  Measurer(const std::string& fontPath, float fontSize) : _fontSize(fontSize) {
    FontLibrary& fonts = FontLibrary::instance();
    _face = fonts.face(fontPath);
    _freeType = fonts.freeType();
    // FreeType takes sizes in 1/64 point: 12.5 becomes 800. At 72 dpi a point equals a pixel, so
    // results are in points. A refused size drops the face and selects the fixed metrics.
    if (_face && _freeType->setCharSize(
                     _face, 0, static_cast<FT_F26Dot6>(std::lround(fontSize * 64)), 72, 72) != 0) {
      _face = nullptr;
    }
  }

  float lineHeight() const {
    if (!_face) return kFallbackLineHeight * _fontSize;
    return static_cast<float>(_face->size->metrics.height) / 64.0f;
  }

  float advance(char32_t cp) const {
    if (!_face) return kFallbackAdvance * _fontSize;
    // A glyph that fails to load adds no width, but its code point stays in the line.
    if (_freeType->loadChar(_face, cp, FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP) != 0) return 0;
    // The advance is also in 1/64 units: 416 gives 6.5 points.
    return static_cast<float>(_face->glyph->advance.x) / 64.0f;
  }

  // Sums plain advances over [from, to) without kerning.
  float width(const std::vector<char32_t>& cps, size_t from, size_t to) const {
    float w = 0;
    for (size_t i = from; i < to; ++i)
      w += advance(cps[i]);
    return w;
  }

 private:
  float _fontSize;
  FT_Face _face = nullptr;
  const FreeType* _freeType = nullptr;  // set whenever _face is
};

std::string encodeUtf8(const std::vector<char32_t>& cps, size_t from, size_t to) {
  std::string out;
  for (size_t i = from; i < to; ++i) {
    char32_t c = cps[i];
    if (c < 0x80) {
      out += static_cast<char>(c);
    } else if (c < 0x800) {
      out += static_cast<char>(0xc0 | (c >> 6));
      out += static_cast<char>(0x80 | (c & 0x3f));
    } else if (c < 0x10000) {
      out += static_cast<char>(0xe0 | (c >> 12));
      out += static_cast<char>(0x80 | ((c >> 6) & 0x3f));
      out += static_cast<char>(0x80 | (c & 0x3f));
    } else {
      out += static_cast<char>(0xf0 | (c >> 18));
      out += static_cast<char>(0x80 | ((c >> 12) & 0x3f));
      out += static_cast<char>(0x80 | ((c >> 6) & 0x3f));
      out += static_cast<char>(0x80 | (c & 0x3f));
    }
  }
  return out;
}

void addLine(TextLayout& layout, const Measurer& measurer, const std::vector<char32_t>& cps,
             size_t from, size_t to) {
  // Both vectors grow together, so lineWidths[i] belongs to lines[i].
  layout.lines.push_back(encodeUtf8(cps, from, to));
  layout.lineWidths.push_back(measurer.width(cps, from, to));
}

// Greedy wrapping of one paragraph [from, to) at spaces, then between characters.
void wrapParagraph(TextLayout& layout, const Measurer& measurer, const std::vector<char32_t>& cps,
                   size_t from, size_t to, float maxWidth) {
  size_t lineStart = from;
  while (true) {
    // An empty paragraph has width 0 and ends here as an empty line, which keeps blank lines in
    // the text.
    if (maxWidth <= 0 || measurer.width(cps, lineStart, to) <= maxWidth) {
      addLine(layout, measurer, cps, lineStart, to);
      return;
    }
    size_t lastBreak = lineStart;
    float w = 0;
    size_t i = lineStart;
    for (; i < to; ++i) {
      float a = measurer.advance(cps[i]);
      // The first character is taken even when it is wider than maxWidth; otherwise the line would
      // be empty and the loop would never advance.
      if (w + a > maxWidth && i > lineStart) break;
      w += a;
      if (cps[i] == U' ') lastBreak = i;
    }
    // With advances of 5 and maxWidth 22, "ab cd ef" overflows at the 'd' (25), so the line ends
    // at the space at index 2 and holds "ab". Without a space after the line's start, it ends
    // before the character that overflowed.
    size_t end = lastBreak > lineStart ? lastBreak : i;
    addLine(layout, measurer, cps, lineStart, end);
    lineStart = end;
    // Spaces at the break belong to neither line. If nothing else is left, no empty line is added.
    while (lineStart < to && cps[lineStart] == U' ')
      ++lineStart;
    if (lineStart >= to) return;
  }
}

}  // namespace

bool canLoadFont(const std::string& fontPath) {
  // Uses the same cache as layoutText, so the first call opens the file and its result holds for
  // later ones.
  return FontLibrary::instance().face(fontPath) != nullptr;
}

TextLayout layoutText(const std::string& fontPath, float fontSize, const std::string& text,
                      float maxWidth) {
  TextLayout layout;
  // Written as a negation so that NaN is turned away along with zero and negative sizes.
  if (!(fontSize > 0) || !std::isfinite(fontSize)) return layout;
  Measurer measurer(fontPath, fontSize);
  layout.lineHeight = measurer.lineHeight();
  std::vector<char32_t> cps = decodeUtf8(text);
  // Empty text still reports a line height, but has no lines.
  if (cps.empty()) return layout;
  size_t start = 0;
  // i runs one past the last code point to close the final paragraph. "a\n" therefore gives two
  // lines, the second empty.
  for (size_t i = 0; i <= cps.size(); ++i) {
    if (i == cps.size() || cps[i] == U'\n') {
      wrapParagraph(layout, measurer, cps, start, i, maxWidth);
      start = i + 1;
    }
  }
  float widest = 0;
  for (float w : layout.lineWidths)
    widest = std::max(widest, w);
  layout.size = Size(widest, layout.lineHeight * static_cast<float>(layout.lines.size()));
  return layout;
}

}  // namespace engine
