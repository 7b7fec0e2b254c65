/*
 * Turns a UTF-8 label into code points, finds the largest pixel size at which its line fits the
 * box, then renders glyph by glyph and blends the coverage onto the canvas. One FreeType face
 * serves both passes, so the size the fitting loop leaves set on it is the size the drawing uses.
 */
#include "TextPainter.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <stdexcept>
#include <vector>

namespace assetgen {

struct TextPainter::Impl {
  FT_Library library = nullptr;
  FT_Face face = nullptr;
};

namespace {

// Decodes UTF-8; a malformed byte becomes U+FFFD rather than stopping the label.
std::vector<char32_t> decodeUtf8(const std::string& s) {
  std::vector<char32_t> out;
  for (size_t i = 0; i < s.size();) {
    const unsigned char c = static_cast<unsigned char>(s[i]);
    int extra = c < 0x80           ? 0
                : (c >> 5) == 0x6  ? 1
                : (c >> 4) == 0xE  ? 2
                : (c >> 3) == 0x1E ? 3
                                   : -1;
    // Covers a stray continuation byte and a sequence cut off by the end of the string. Only one
    // byte is consumed, so decoding resumes at the very next one.
    if (extra < 0 || i + extra >= s.size()) {
      out.push_back(0xFFFD);
      ++i;
      continue;
    }
    // The mask strips the lead byte's length bits: C3 A9 gives 3, then 3 << 6 | 0x29 = U+00E9.
    char32_t cp = extra == 0 ? c : (c & (0x3F >> extra));
    bool ok = true;
    for (int k = 1; k <= extra; ++k) {
      const unsigned char cc = static_cast<unsigned char>(s[i + k]);
      if ((cc & 0xC0) != 0x80) ok = false;
      cp = (cp << 6) | (cc & 0x3F);
    }
    out.push_back(ok ? cp : 0xFFFD);
    i += ok ? extra + 1 : 1;
  }
  return out;
}

}  // namespace

TextPainter::TextPainter(const std::string& fontPath) : impl_(new Impl) {
  if (FT_Init_FreeType(&impl_->library) != 0) {
    delete impl_;
    throw std::runtime_error("FreeType could not be initialised");
  }
  // The destructor does not run when a constructor throws, so each failure path releases what
  // exists so far.
  if (FT_New_Face(impl_->library, fontPath.c_str(), 0, &impl_->face) != 0) {
    FT_Done_FreeType(impl_->library);
    delete impl_;
    throw std::runtime_error("cannot load font " + fontPath);
  }
}

TextPainter::~TextPainter() {
  // The face goes first because closing the library also destroys its faces.
  FT_Done_Face(impl_->face);
  FT_Done_FreeType(impl_->library);
  delete impl_;
}

void TextPainter::drawCentred(Canvas& canvas, const std::string& text, int boxX, int boxY, int boxW,
                              int boxH, Rgba ink, int maxPixels) {
  const std::vector<char32_t> glyphs = decodeUtf8(text);
  if (glyphs.empty() || boxW < 4 || boxH < 4) return;
  FT_Face face = impl_->face;

  // Start from the box height and shrink until the line fits the width with a small margin.
  int size = std::min(maxPixels, static_cast<int>(boxH * 0.62f));
  long advance = 0;
  // A box 100 high tries 62, 55, 49 and so on; the break keeps `advance` for centring.
  for (; size >= 6; size = size * 9 / 10) {
    FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(size));
    advance = 0;
    for (char32_t cp : glyphs) {
      if (FT_Load_Char(face, cp, FT_LOAD_DEFAULT) == 0) advance += face->glyph->advance.x >> 6;
    }
    if (advance <= boxW * 0.9f) break;
  }
  if (size < 6) return;  // too small to read: leave the box unlabelled

  const int ascender = static_cast<int>(face->size->metrics.ascender >> 6);
  const int descender = static_cast<int>(face->size->metrics.descender >> 6);
  // The descender is normally negative: box height 100, ascender 50 and descender -12 put the
  // baseline 69 down, leaving 19 above and below.
  const int baseline = boxY + (boxH + ascender + descender) / 2;  // canvas y grows downwards
  int penX = boxX + static_cast<int>((boxW - advance) / 2);
  for (char32_t cp : glyphs) {
    if (FT_Load_Char(face, cp, FT_LOAD_RENDER) != 0) continue;
    const FT_GlyphSlot g = face->glyph;
    const FT_Bitmap& bm = g->bitmap;
    for (unsigned row = 0; row < bm.rows; ++row) {
      for (unsigned col = 0; col < bm.width; ++col) {
        // Rows are `pitch` bytes apart, which can exceed the width.
        const unsigned char cov = bm.buffer[row * bm.pitch + col];
        if (cov != 0)
          canvas.blend(penX + g->bitmap_left + static_cast<int>(col),
                       baseline - g->bitmap_top + static_cast<int>(row), ink, cov / 255.0f);
      }
    }
    penX += static_cast<int>(g->advance.x >> 6);
  }
}

}  // namespace assetgen
