/*
 * Writes a canvas as an 8-bit RGBA PNG through libpng, creating the target folder first. libpng's
 * errors arrive by longjmp and are turned into C++ exceptions in writePng, which frees the libpng
 * structures on each way out.
 */
#include "PngFile.h"

#include <png.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <vector>

namespace assetgen {

namespace {

// Lets unique_ptr close the file on return and on every throw; it is not called for a null
// pointer.
struct FileCloser {
  void operator()(FILE* f) const { std::fclose(f); }
};

[[noreturn]] void onPngError(png_structp png, png_const_charp message) {
  // libpng must not return from here; it unwinds through the longjmp set up in writePng.
  std::fprintf(stderr, "libpng: %s\n", message);
  png_longjmp(png, 1);
}

}  // namespace

void writePng(const Canvas& canvas, const std::string& path) {
  std::filesystem::create_directories(std::filesystem::path(path).parent_path());
  std::unique_ptr<FILE, FileCloser> file(std::fopen(path.c_str(), "wb"));
  if (!file) throw std::runtime_error("cannot write " + path);

  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, onPngError, nullptr);
  if (!png) throw std::runtime_error("libpng could not start for " + path);
  png_infop info = png_create_info_struct(png);
  if (!info) {
    png_destroy_write_struct(&png, nullptr);
    throw std::runtime_error("libpng could not start for " + path);
  }
  // Built before setjmp, so a jump back does not skip its construction or destruction. The entries
  // point into the canvas's own pixels; the cast only suits libpng's parameter type.
  std::vector<png_bytep> rows(canvas.height());
  for (int y = 0; y < canvas.height(); ++y)
    rows[y] = const_cast<png_bytep>(&canvas.pixels()[static_cast<size_t>(y) * canvas.width() * 4]);

  // setjmp returns 0 at first; a libpng error jumps back here with 1, and the throw then starts
  // from C++ code.
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    throw std::runtime_error("libpng failed writing " + path);
  }
  png_init_io(png, file.get());
  png_set_IHDR(png, info, canvas.width(), canvas.height(), 8, PNG_COLOR_TYPE_RGBA,
               PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_set_compression_level(png, 6);
  png_write_info(png, info);
  png_write_image(png, rows.data());
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  // Flushing here brings out a late write error, such as a full disk, because FileCloser discards
  // the result of fclose.
  if (std::fflush(file.get()) != 0) throw std::runtime_error("cannot write " + path);
}

}  // namespace assetgen
