// The SDL renderer on an offscreen software surface: where each kind of draw command lands, in
// which colour, through which transform.
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "HostSession.h"
#include "ImageOpacity.h"
#include "ImageShrink.h"
#include "Screenshots.h"
#include "SdlRenderer.h"
#include "TextureWarmer.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/RefPtr.h"
#include "engine/base/Singletons.h"
#include "engine/nodes/Sprite.h"
#include "engine/renderer/DrawList.h"
#include "engine/scene/Director.h"
#include "engine/scene/GLView.h"
#include "engine/scene/Scene.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"
#include "support/TinyPng.h"

namespace {

using engine::AffineTransform;
using engine::Color4B;
using engine::DrawList;
using engine::Size;

constexpr int kWidth = 100;
constexpr int kHeight = 200;

struct Pixel {
  uint8_t r, g, b, a;
};

// A 64 x 32 image whose left half is opaque red and right half blue at `blueAlpha`.
SDL_Surface* twoColourImage(Uint8 blueAlpha = 255) {
  SDL_Surface* image = SDL_CreateRGBSurfaceWithFormat(0, 64, 32, 32, SDL_PIXELFORMAT_RGBA32);
  SDL_Rect left{0, 0, 32, 32}, right{32, 0, 32, 32};
  SDL_FillRect(image, &left, SDL_MapRGBA(image->format, 255, 0, 0, 255));
  SDL_FillRect(image, &right, SDL_MapRGBA(image->format, 0, 0, 255, blueAlpha));
  return image;
}

class SdlRendererTest : public ::testing::Test {
 protected:
  void SetUp() override {
    IMG_Init(IMG_INIT_PNG);
    TTF_Init();
    _surface = SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_RGBA32);
    ASSERT_NE(_surface, nullptr);
    _sdl = SDL_CreateSoftwareRenderer(_surface);
    ASSERT_NE(_sdl, nullptr);
    _view = engine::GLView::createWithFrameSize("test", Size(kWidth, kHeight));
    // Images hold one pixel per design unit (an earlier run of the app may have left another).
    engine::Director::getInstance()->setContentScaleFactor(1);
    _renderer = std::make_unique<SdlRenderer>(_sdl, _view.get());
    _renderer->setDefaultFont(defaultFontPath());
  }
  void TearDown() override {
    engine::Director::getInstance()->setContentScaleFactor(1);
    _renderer.reset();
    _view.reset();
    engine::AutoreleasePool::getInstance().clear();
    SDL_DestroyRenderer(_sdl);
    SDL_FreeSurface(_surface);
    TTF_Quit();
    IMG_Quit();
  }

  // The output pixel at (x, y), origin at the top left.
  Pixel at(int x, int y) const {
    const uint8_t* p = static_cast<const uint8_t*>(_surface->pixels) + y * _surface->pitch + x * 4;
    return Pixel{p[0], p[1], p[2], p[3]};
  }
  int countNonBlack(int x0, int y0, int x1, int y1) const {
    int count = 0;
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x) {
        Pixel p = at(x, y);
        if (p.r + p.g + p.b > 60) ++count;
      }
    return count;
  }
  void render(const DrawList& list) { _renderer->render(list); }

  // A PNG whose left half is red and right half blue.
  std::string writeTwoColourPng(const std::string& name) {
    SDL_Surface* image = twoColourImage();
    std::string path = _dir.file(name);
    EXPECT_EQ(IMG_SavePNG(image, path.c_str()), 0);
    SDL_FreeSurface(image);
    return path;
  }

  testing_support::TempDir _dir;
  SDL_Surface* _surface = nullptr;
  SDL_Renderer* _sdl = nullptr;
  engine::RefPtr<engine::GLView> _view;
  std::unique_ptr<SdlRenderer> _renderer;
};

AffineTransform translation(float x, float y) {
  AffineTransform t;
  t.tx = x;
  t.ty = y;
  return t;
}

TEST_F(SdlRendererTest, RectanglesAreInDesignSpaceWithYUp) {
  DrawList list;
  list.add(engine::RectCommand{translation(10, 20), Size(30, 40), Color4B(0, 255, 0, 255)});
  render(list);
  // World (10..40, 20..60) is output rows 140..180 from the top.
  Pixel inside = at(25, 160);
  EXPECT_EQ(inside.g, 255);
  EXPECT_EQ(inside.r, 0);
  EXPECT_EQ(at(25, 40).g, 0);  // the same height measured from the top: nothing
  EXPECT_EQ(at(5, 160).g, 0);
}

TEST_F(SdlRendererTest, DesignResolutionScalesIntoTheFrame) {
  // A design half the frame's size: everything doubles.
  _view->setDesignResolutionSize(50, 100, engine::ResolutionPolicy::NO_BORDER);
  DrawList list;
  list.add(engine::RectCommand{translation(0, 0), Size(25, 50), Color4B(255, 0, 0, 255)});
  render(list);
  EXPECT_EQ(at(45, 105).r, 255);  // inside (0..50, 100..200)
  EXPECT_EQ(at(55, 105).r, 0);    // right of it
  EXPECT_EQ(at(45, 95).r, 0);     // above it
}

TEST_F(SdlRendererTest, QuadsShowTheirTextureFlippedAndTinted) {
  std::string path = writeTwoColourPng("two.png");
  engine::QuadCommand plain;
  plain.transform = translation(0, 100);
  plain.size = Size(100, 100);
  plain.texture = path;
  engine::QuadCommand flipped = plain;
  flipped.transform = translation(0, 0);
  flipped.flippedX = true;
  flipped.color = Color4B(255, 255, 255, 128);
  DrawList list;
  list.add(plain);
  list.add(flipped);
  render(list);

  Pixel topLeft = at(20, 50), topRight = at(80, 50);
  EXPECT_EQ(topLeft.r, 255);
  EXPECT_EQ(topRight.b, 255);
  // Flipped and at half opacity over black: blue on the left, about half as bright.
  Pixel bottomLeft = at(20, 150), bottomRight = at(80, 150);
  EXPECT_NEAR(bottomLeft.b, 128, 3);
  EXPECT_EQ(bottomLeft.r, 0);
  EXPECT_NEAR(bottomRight.r, 128, 3);
}

TEST_F(SdlRendererTest, MirroredAndRotatedNodesShowTheTextureTurnedWithThem) {
  std::string path = writeTwoColourPng("two.png");
  // Mirrored (scale x -1 about x = 100): blue on the left, red on the right.
  engine::QuadCommand mirrored;
  mirrored.transform.a = -1;
  mirrored.transform.tx = 100;
  mirrored.transform.ty = 100;
  mirrored.size = Size(100, 100);
  mirrored.texture = path;
  // Turned a quarter anticlockwise about (100, 0): the texture's left half lies at the bottom.
  engine::QuadCommand turned = mirrored;
  turned.transform = AffineTransform{0, 1, -1, 0, 100, 0};
  DrawList list;
  list.add(mirrored);
  list.add(turned);
  render(list);
  EXPECT_EQ(at(20, 50).b, 255);
  EXPECT_EQ(at(80, 50).r, 255);
  EXPECT_EQ(at(50, 190).r, 255);  // lower half of the turned quad: the texture's left (red)
  EXPECT_EQ(at(50, 110).b, 255);
}

TEST_F(SdlRendererTest, TextureRectShowsOnlyThatPartAndTexturesAreLoadedOnce) {
  std::string path = writeTwoColourPng("two.png");
  engine::QuadCommand right;
  right.transform = translation(0, 0);
  right.size = Size(100, 200);
  right.texture = path;
  right.textureRect = engine::Rect(32, 0, 32, 32);
  DrawList list;
  list.add(right);
  list.add(right);
  render(list);
  render(list);
  EXPECT_EQ(at(10, 100).b, 255);
  EXPECT_EQ(at(10, 100).r, 0);
  EXPECT_EQ(_renderer->cachedTextureCount(), 1u);
}

// A window half the frame's size keeps its images at half size, and a texture rectangle, which
// counts the file's pixels, still shows the part it names.
TEST_F(SdlRendererTest, AWindowSmallerThanItsFrameKeepsSmallerImagesThatShowTheSameParts) {
  std::string path = writeTwoColourPng("two.png");
  SDL_RenderSetLogicalSize(_sdl, 2 * kWidth, 2 * kHeight);
  EXPECT_FLOAT_EQ(shownPixelScale(_sdl), 0.5f);
  _view = engine::GLView::createWithFrameSize("test", Size(2 * kWidth, 2 * kHeight));
  _renderer = std::make_unique<SdlRenderer>(_sdl, _view.get());

  engine::QuadCommand left, right;
  left.transform = translation(0, 200);
  left.size = right.size = Size(200, 200);
  left.texture = right.texture = path;
  left.textureRect = engine::Rect(0, 0, 32, 32);
  right.textureRect = engine::Rect(32, 0, 32, 32);
  DrawList list;
  list.add(left);
  list.add(right);
  render(list);
  EXPECT_EQ(at(50, 50).r, 255);  // the upper half of the output: the red half
  EXPECT_EQ(at(50, 50).b, 0);
  EXPECT_EQ(at(50, 150).b, 255);  // the lower half: the blue half
  EXPECT_EQ(at(50, 150).r, 0);
  EXPECT_EQ(_renderer->cachedTextureSize(path).x, 32);
  EXPECT_EQ(_renderer->cachedTextureSize(path).y, 16);

  // Images made for half a pixel per design unit show at their own size in the same window.
  engine::Director::getInstance()->setContentScaleFactor(0.5f);
  _renderer = std::make_unique<SdlRenderer>(_sdl, _view.get());
  render(list);
  EXPECT_EQ(_renderer->cachedTextureSize(path).x, 64);
  EXPECT_EQ(_renderer->cachedTextureSize(path).y, 32);
  EXPECT_EQ(at(50, 50).r, 255);
  EXPECT_EQ(at(50, 150).b, 255);
}

TEST(ImageShrinkTest, ShrinksInHalvingStepsAndKeepsNearlyWholeImages) {
  SDL_Surface* image = twoColourImage(128);
  EXPECT_EQ(shrinkImage(image, 0.95f), image);  // too little to gain
  EXPECT_EQ(shrinkImage(image, 0), image);

  SDL_Surface* small = shrinkImage(image, 0.2f);  // image is freed
  ASSERT_NE(small, nullptr);
  EXPECT_EQ(small->w, 13);
  EXPECT_EQ(small->h, 6);
  auto pixel = [&](int x, int y) {
    Uint8 r, g, b, a;
    Uint32 value = static_cast<const Uint32*>(small->pixels)[y * small->pitch / 4 + x];
    SDL_GetRGBA(value, small->format, &r, &g, &b, &a);
    return Pixel{r, g, b, a};
  };
  EXPECT_EQ(pixel(1, 3).r, 255);
  EXPECT_EQ(pixel(11, 3).b, 255);
  EXPECT_NEAR(pixel(11, 3).a, 128, 2);  // transparency survives
  SDL_FreeSurface(small);

  // One white column in four, shrunk to a quarter: every column counts, so each pixel is the
  // average of its four, a quarter white (a single linear stretch would skip the white ones).
  SDL_Surface* stripes = SDL_CreateRGBSurfaceWithFormat(0, 64, 8, 32, SDL_PIXELFORMAT_RGBA32);
  SDL_FillRect(stripes, nullptr, SDL_MapRGBA(stripes->format, 0, 0, 0, 255));
  for (int x = 0; x < 64; x += 4) {
    SDL_Rect column{x, 0, 1, 8};
    SDL_FillRect(stripes, &column, SDL_MapRGBA(stripes->format, 255, 255, 255, 255));
  }
  SDL_Surface* quarter = shrinkImage(stripes, 0.25f);
  ASSERT_EQ(quarter->w, 16);
  for (int x = 1; x < 15; ++x) {
    Uint8 r, g, b, a;
    SDL_GetRGBA(static_cast<const Uint32*>(quarter->pixels)[x], quarter->format, &r, &g, &b, &a);
    EXPECT_NEAR(r, 64, 8) << x;
  }
  SDL_FreeSurface(quarter);
}

TEST(ImageOpacityTest, OnlyImagesWhosePixelsAreAllOpaqueCount) {
  auto rgb = [] { return SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 24, SDL_PIXELFORMAT_RGB24); };
  auto keyed = [&] {
    SDL_Surface* image = rgb();
    SDL_SetColorKey(image, SDL_TRUE, 0);
    return image;
  };
  auto palette = [](Uint8 alpha) {
    return [alpha] {
      SDL_Surface* image = SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 8, SDL_PIXELFORMAT_INDEX8);
      SDL_Color colours[2] = {{255, 0, 0, 255}, {0, 0, 255, alpha}};
      SDL_SetPaletteColors(image->format->palette, colours, 0, 2);
      return image;
    };
  };
  const struct {
    const char* what;
    std::function<SDL_Surface*()> make;
    bool opaque;
  } kCases[] = {
      {"RGBA, all opaque", [] { return twoColourImage(255); }, true},
      {"RGBA, half its pixels at 254", [] { return twoColourImage(254); }, false},
      {"no alpha channel", rgb, true},
      {"a colour key", keyed, false},
      {"an opaque palette", palette(255), true},
      {"a palette with a clear entry", palette(0), false},
  };
  for (const auto& c : kCases) {
    SDL_Surface* image = c.make();
    ASSERT_NE(image, nullptr) << c.what;
    EXPECT_EQ(isOpaque(image), c.opaque) << c.what;
    SDL_FreeSurface(image);
  }
  EXPECT_FALSE(isOpaque(nullptr));
}

// Opaque images and colours are drawn without blending, which must not show: they still blend
// when tinted transparent, and transparent images always do.
TEST_F(SdlRendererTest, OpaqueImagesReplaceWhatIsUnderThemUnlessDrawnTransparent) {
  std::string opaque = writeTwoColourPng("opaque.png");
  SDL_Surface* clear = twoColourImage(128);
  std::string transparent = _dir.file("transparent.png");
  ASSERT_EQ(IMG_SavePNG(clear, transparent.c_str()), 0);
  SDL_FreeSurface(clear);

  auto quad = [](const std::string& path, float y, Uint8 alpha) {
    engine::QuadCommand command;
    command.transform = translation(0, y);
    command.size = Size(100, 40);
    command.texture = path;
    command.color = Color4B(255, 255, 255, alpha);
    return command;
  };
  DrawList list;
  list.add(engine::RectCommand{translation(0, 0), Size(100, 200), Color4B(0, 255, 0, 255)});
  list.add(quad(opaque, 160, 255));
  list.add(quad(opaque, 120, 128));
  list.add(quad(transparent, 80, 255));
  list.add(quad(opaque, 40, 255));  // the same image at full alpha again, after the blended one
  list.add(engine::RectCommand{translation(0, 0), Size(100, 40), Color4B(255, 255, 255, 128)});
  render(list);

  const struct {
    int y;
    Pixel left, right;  // red half, blue half
  } kRows[] = {
      {20, {255, 0, 0, 255}, {0, 0, 255, 255}},           // opaque at full alpha: the image alone
      {60, {128, 127, 0, 255}, {0, 127, 128, 255}},       // opaque at half alpha: over the green
      {100, {255, 0, 0, 255}, {0, 127, 128, 255}},        // transparent blue half: over the green
      {140, {255, 0, 0, 255}, {0, 0, 255, 255}},          // opaque again
      {180, {128, 255, 128, 255}, {128, 255, 128, 255}},  // a half-white fill over the green
  };
  for (const auto& row : kRows) {
    for (const auto& [x, want] : {std::pair{25, row.left}, std::pair{75, row.right}}) {
      Pixel got = at(x, row.y);
      EXPECT_NEAR(got.r, want.r, 3) << x << "," << row.y;
      EXPECT_NEAR(got.g, want.g, 3) << x << "," << row.y;
      EXPECT_NEAR(got.b, want.b, 3) << x << "," << row.y;
    }
  }
}

// With filtering asked for, an image drawn larger than its kept size is filtered, also after
// the same image was drawn pixel for pixel (which samples it nearest) in the same frame.
TEST_F(SdlRendererTest, ScaledDrawsStayFilteredBesideDrawsPixelForPixel) {
  std::string path = writeTwoColourPng("two.png");
  const char* hint = SDL_GetHint(SDL_HINT_RENDER_SCALE_QUALITY);
  const std::string saved = hint ? hint : "";
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
  _renderer = std::make_unique<SdlRenderer>(_sdl, _view.get());

  engine::QuadCommand same;
  same.transform = translation(0, 168);
  same.size = Size(64, 32);
  same.texture = path;
  engine::QuadCommand larger = same;
  larger.transform = translation(0, 0);
  larger.size = Size(96, 48);
  DrawList list;
  list.add(same);
  list.add(larger);
  list.add(same);
  render(list);
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, saved.empty() ? nullptr : saved.c_str());

  // Pixel for pixel: the halves meet between columns 31 and 32.
  EXPECT_EQ(at(31, 16).r, 255);
  EXPECT_EQ(at(31, 16).b, 0);
  EXPECT_EQ(at(32, 16).b, 255);
  EXPECT_EQ(at(32, 16).r, 0);
  // One and a half times larger, filtered: where the halves meet, red and blue mix.
  int mixed = 0;
  for (int x = 44; x < 52; ++x) {
    Pixel p = at(x, 176);
    if (p.r > 20 && p.b > 20) ++mixed;
  }
  EXPECT_GE(mixed, 1);
}

// A file that declares 16000 x 16000 pixels is refused from its header, before the decoder
// allocates a gigabyte for it.
TEST_F(SdlRendererTest, MissingUnreadableAndOversizedTexturesAreSkippedWithOneError) {
  std::vector<unsigned char> bomb = testing_support::makePngHeader(16000, 16000);
  _dir.write("bomb.png", std::string(bomb.begin(), bomb.end()));
  _dir.write("text.png", "not an image");
  const struct {
    const char* file;
    const char* why;
  } cases[] = {{"missing.png", "cannot open"},
               {"bomb.png", "16000x16000 pixels, over the bound"},
               {"text.png", "not a PNG"}};
  for (const auto& c : cases) {
    testing_support::LogCapture log;
    engine::QuadCommand quad;
    quad.size = Size(100, 200);
    quad.texture = _dir.file(c.file);
    DrawList list;
    list.add(quad);
    list.add(quad);
    render(list);
    EXPECT_EQ(log.errorCount(), 1u) << c.file;
    EXPECT_TRUE(log.contains(c.why)) << c.file;
    EXPECT_EQ(countNonBlack(0, 0, kWidth, kHeight), 0) << c.file;
  }
}

TEST_F(SdlRendererTest, TrianglesUseWorldPositionsAndSkipBadIndices) {
  DrawList list;
  // One good triangle and one naming a vertex that does not exist.
  list.addTriangles({},
                    {{{0, 0}, {0, 0}, Color4B(255, 255, 0, 255)},
                     {{100, 0}, {0, 0}, Color4B(255, 255, 0, 255)},
                     {{0, 100}, {0, 0}, Color4B(255, 255, 0, 255)}},
                    {0, 1, 2, 0, 1, 9});
  render(list);
  Pixel lowerLeft = at(10, 190);
  EXPECT_EQ(lowerLeft.r, 255);
  EXPECT_EQ(lowerLeft.g, 255);
  EXPECT_EQ(at(90, 110).r, 0);  // beyond the hypotenuse
}

// A skeleton region is two triangles on a shared diagonal. Turned by an exact quarter, its
// corners are an upright rectangle again: SDL's software renderer must still turn its texture,
// not blit it transposed. The four quarters of the image tell every orientation apart.
TEST_F(SdlRendererTest, TriangleQuadsShowTheirTextureTurnedAtEveryQuarter) {
  const Pixel red{255, 0, 0, 255}, green{0, 255, 0, 255}, blue{0, 0, 255, 255},
      white{255, 255, 255, 255};
  SDL_Surface* image = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_RGBA32);
  const SDL_Rect quarters[4] = {{0, 0, 32, 32}, {32, 0, 32, 32}, {32, 32, 32, 32}, {0, 32, 32, 32}};
  const Pixel colours[4] = {red, green, white, blue};  // clockwise from the top left
  for (int i = 0; i < 4; ++i)
    SDL_FillRect(image, &quarters[i],
                 SDL_MapRGBA(image->format, colours[i].r, colours[i].g, colours[i].b, 255));
  const std::string path = _dir.file("quarters.png");
  ASSERT_EQ(IMG_SavePNG(image, path.c_str()), 0);
  SDL_FreeSurface(image);

  struct Turn {
    int degrees, cos, sin;  // clockwise
  };
  for (const Turn turn : {Turn{0, 1, 0}, Turn{90, 0, 1}, Turn{180, -1, 0}, Turn{270, 0, -1}}) {
    SCOPED_TRACE(std::to_string(turn.degrees) + " degrees");
    // An 80 x 80 quad about (50, 100), corners as a region has them: uv v down, y up.
    const float corners[4][2] = {{-40, -40}, {40, -40}, {40, 40}, {-40, 40}};
    const float uvs[4][2] = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};
    std::vector<engine::TexturedVertex> vertices;
    for (int i = 0; i < 4; ++i) {
      const float x = corners[i][0], y = corners[i][1];
      vertices.push_back({{50 + x * turn.cos + y * turn.sin, 100 - x * turn.sin + y * turn.cos},
                          {uvs[i][0], uvs[i][1]}});
    }
    DrawList list;
    list.addTriangles(path, vertices, {0, 1, 2, 2, 3, 0});
    render(list);
    const std::string shotPath = _dir.file("turned.png");
    ASSERT_TRUE(_renderer->saveScreenshot(shotPath));
    const Screenshot shot = Screenshot::load(shotPath);
    ASSERT_TRUE(shot.valid());
    // The screen's quarters of the quad, clockwise from the top left, show the image's
    // quarters moved on by one per quarter turn.
    const int probes[4][2] = {{30, 80}, {70, 80}, {70, 120}, {30, 120}};
    for (int i = 0; i < 4; ++i) {
      const Pixel expected = colours[(i - turn.degrees / 90 + 4) % 4];
      const uint8_t* p = &shot.rgba[(probes[i][1] * shot.width + probes[i][0]) * 4];
      EXPECT_EQ(p[0], expected.r) << "quarter " << i;
      EXPECT_EQ(p[1], expected.g) << "quarter " << i;
      EXPECT_EQ(p[2], expected.b) << "quarter " << i;
    }
  }
}

TEST_F(SdlRendererTest, TextIsDrawnInsideItsBoxInItsColour) {
  engine::TextCommand text;
  text.transform = translation(0, 150);
  text.fontFile = defaultFontPath();
  text.fontSize = 20;
  text.color = Color4B(255, 0, 0, 255);
  text.hAlignment = engine::TextHAlignment::CENTER;
  text.vAlignment = engine::TextVAlignment::CENTER;
  text.dimensions = Size(100, 50);
  DrawList list;
  list.addText(text, "Hello");
  render(list);
  // The box is rows 0..50 from the top; nothing outside it.
  EXPECT_GT(countNonBlack(0, 0, kWidth, 50), 30);
  EXPECT_EQ(countNonBlack(0, 50, kWidth, kHeight), 0);
  bool allRed = true;
  for (int y = 0; y < 50; ++y)
    for (int x = 0; x < kWidth; ++x)
      if (at(x, y).g > 0 || at(x, y).b > 0) allRed = false;
  EXPECT_TRUE(allRed);
}

TEST_F(SdlRendererTest, SystemFontNamesFallBackToTheDefaultFont) {
  engine::TextCommand text;
  text.fontFile = "Arial";
  text.fontSize = 24;
  text.dimensions = Size(100, 40);
  DrawList list;
  list.addText(text, "12:30");
  render(list);
  EXPECT_GT(countNonBlack(0, 160, kWidth, kHeight), 30);
}

TEST_F(SdlRendererTest, OverlaysAreDrawnOverTheListAndScreenshotsAreReadable) {
  _renderer->setOverlaySource([](DrawList& overlay) {
    overlay.add(engine::RectCommand{translation(0, 0), Size(100, 200), Color4B(0, 0, 255, 255)});
  });
  DrawList list;
  list.add(engine::RectCommand{translation(0, 0), Size(100, 200), Color4B(255, 0, 0, 255)});
  render(list);
  EXPECT_EQ(at(50, 100).b, 255);
  EXPECT_EQ(at(50, 100).r, 0);

  std::string shot = _dir.file("shot.png");
  ASSERT_TRUE(_renderer->saveScreenshot(shot));
  SDL_Surface* read = IMG_Load(shot.c_str());
  ASSERT_NE(read, nullptr);
  EXPECT_EQ(read->w, kWidth);
  EXPECT_EQ(read->h, kHeight);
  SDL_FreeSurface(read);
  EXPECT_FALSE(_renderer->saveScreenshot(_dir.file("no/such/folder/shot.png")));
}

}  // namespace

namespace {

// A frame like the last presented one is not painted again: the surface is wiped behind the
// renderer's back, so only a real paint brings the red back.
TEST_F(SdlRendererTest, UnchangedFramesAreSkippedAndAnyChangeIsDrawn) {
  const std::vector<engine::TexturedVertex> triangle = {
      {{0, 0}, {0, 0}, Color4B(255, 0, 0, 255)},
      {{100, 0}, {0, 0}, Color4B(255, 0, 0, 255)},
      {{0, 100}, {0, 0}, Color4B(255, 0, 0, 255)}};
  auto frame = [&](Color4B corner, const char* text, float textSize) {
    DrawList list;
    list.add(engine::RectCommand{translation(0, 100), Size(100, 100), Color4B(255, 0, 0, 255)});
    std::vector<engine::TexturedVertex> vertices = triangle;
    vertices[2].color = corner;
    list.addTriangles({}, vertices);
    engine::TextCommand label;
    label.fontFile = defaultFontPath();
    label.fontSize = textSize;
    list.addText(label, text);
    return list;
  };
  auto wipe = [&] { SDL_FillRect(_surface, nullptr, SDL_MapRGBA(_surface->format, 0, 0, 0, 255)); };
  auto painted = [&] { return at(50, 20).r == 255; };

  render(frame(Color4B(255, 0, 0, 255), "1", 10));
  ASSERT_TRUE(painted());
  wipe();
  render(frame(Color4B(255, 0, 0, 255), "1", 10));
  EXPECT_FALSE(painted()) << "an identical frame was painted again";
  EXPECT_EQ(_renderer->skippedFrames(), 1u);

  struct Change {
    const char* what;
    Color4B corner;
    const char* text;
    float textSize;
  };
  for (const Change& c : {Change{"a vertex colour", Color4B(255, 0, 0, 254), "1", 10},
                          Change{"a text", Color4B(255, 0, 0, 254), "2", 10},
                          Change{"a font size", Color4B(255, 0, 0, 254), "2", 11}}) {
    wipe();
    render(frame(c.corner, c.text, c.textSize));
    EXPECT_TRUE(painted()) << c.what;
  }

  wipe();
  _renderer->invalidate();
  render(frame(Color4B(255, 0, 0, 254), "2", 11));
  EXPECT_TRUE(painted()) << "after invalidate";

  // The overlay counts too.
  Color4B overlayColour(0, 0, 255, 255);
  _renderer->setOverlaySource([&](DrawList& overlay) {
    overlay.add(engine::RectCommand{translation(0, 0), Size(10, 10), overlayColour});
  });
  render(frame(Color4B(255, 0, 0, 254), "2", 11));
  wipe();
  overlayColour = Color4B(0, 0, 254, 255);
  render(frame(Color4B(255, 0, 0, 254), "2", 11));
  EXPECT_TRUE(painted()) << "an overlay change";
}

}  // namespace

namespace {

// Images warmed while nothing shows them are drawn later without reading their files again.
TEST_F(SdlRendererTest, WarmedTexturesAreUploadedAheadAndDrawnWithoutTheirFiles) {
  std::filesystem::create_directories(_dir.file("sd/theme4"));
  const std::string top = writeTwoColourPng("sd/Bg.png");
  const std::string themed = writeTwoColourPng("sd/theme4/Call_norm.png");
  writeTwoColourPng("sd/theme4/Bg.png");
  std::ofstream(_dir.file("sd/notes.txt")) << "not an image";
  std::ofstream(_dir.file("sd/broken.png")) << "not a PNG either";

  EXPECT_EQ(TextureWarmer::imagesUnder({_dir.file("sd")}),
            (std::vector<std::string>{top, _dir.file("sd/broken.png"),
                                      _dir.file("sd/theme4/Bg.png"), themed}));

  _renderer->warmTextures({_dir.file("sd")});
  for (int i = 0; i < 500 && _renderer->isWarming(); ++i) {
    render(DrawList());
    SDL_Delay(2);
  }
  ASSERT_FALSE(_renderer->isWarming());
  EXPECT_EQ(_renderer->cachedTextureCount(), 3u);  // the broken file is left out

  std::filesystem::remove(themed);
  testing_support::LogCapture log;
  engine::QuadCommand quad;
  quad.size = Size(100, 200);
  quad.texture = themed;
  DrawList list;
  list.add(quad);
  render(list);
  EXPECT_EQ(log.errorCount(), 0u);
  EXPECT_EQ(at(10, 100).r, 255);
}

// A screen that goes takes its images with it; the screen it uncovers keeps its own (its sprites
// hold them), and so do images warmed ahead that no screen has shown yet.
TEST_F(SdlRendererTest, ImagesOfGoneScreensAreReleased) {
  engine::resetSingletons();
  std::filesystem::create_directories(_dir.file("ahead"));
  const std::string ahead = writeTwoColourPng("ahead/later.png");
  const std::string under = writeTwoColourPng("under.png");
  const std::string over = writeTwoColourPng("over.png");
  const std::string listed = writeTwoColourPng("listed.png");
  _renderer->warmTextures({_dir.file("ahead")});
  for (int i = 0; i < 500 && _renderer->isWarming(); ++i) {
    render(DrawList());
    SDL_Delay(2);
  }
  ASSERT_FALSE(_renderer->isWarming());

  auto showing = [](const std::string& path) {
    engine::Scene* scene = engine::Scene::create();
    engine::Sprite* sprite = engine::Sprite::create(path);
    sprite->setPosition(50, 100);
    scene->addChild(sprite);
    return scene;
  };
  engine::Director* director = engine::Director::getInstance();
  director->setRenderer(_renderer.get());
  auto frames = [&](int count) {
    for (int i = 0; i < count; ++i)
      director->mainLoop(1.0f / 64);
  };
  director->runWithScene(showing(under));
  frames(2);
  director->pushScene(showing(over));
  frames(2);
  // Drawn straight from a list (as skeletons and particles are), with no node holding it.
  DrawList skeleton;
  engine::QuadCommand quad;
  quad.size = Size(10, 10);
  quad.texture = listed;
  skeleton.add(quad);
  render(skeleton);
  EXPECT_EQ(_renderer->cachedTextureCount(), 4u);

  director->popScene();
  frames(3);  // the frames after the pop are alike: painted once, then skipped
  EXPECT_EQ(_renderer->cachedTextureSize(over).x, 0);
  EXPECT_EQ(_renderer->cachedTextureSize(listed).x, 0);
  EXPECT_EQ(_renderer->cachedTextureSize(under).x, 64);
  EXPECT_EQ(_renderer->cachedTextureSize(ahead).x, 64);
  EXPECT_EQ(_renderer->cachedTextureCount(), 2u);

  director->setRenderer(nullptr);
  engine::resetSingletons();
  engine::AutoreleasePool::getInstance().clear();
}

// A warmer dropped half way frees what it decoded and stops its worker.
TEST(TextureWarmerTest, StopsWithImagesStillWaiting) {
  testing_support::TempDir dir;
  SDL_Surface* image = SDL_CreateRGBSurfaceWithFormat(0, 4, 4, 32, SDL_PIXELFORMAT_RGBA32);
  for (int i = 0; i < 40; ++i)
    ASSERT_EQ(IMG_SavePNG(image, dir.file("image" + std::to_string(i) + ".png").c_str()), 0);
  SDL_FreeSurface(image);
  auto warmer = std::make_unique<TextureWarmer>(std::vector<std::string>{dir.path()});
  std::vector<TextureWarmer::Image> taken;
  for (int i = 0; i < 500 && taken.empty(); ++i) {
    warmer->take(2, taken);
    SDL_Delay(1);
  }
  ASSERT_FALSE(taken.empty());
  EXPECT_LE(taken.size(), 2u);
  for (TextureWarmer::Image& warmed : taken)
    SDL_FreeSurface(warmed.surface);
  EXPECT_FALSE(warmer->finished());  // 40 images, at most 16 waiting: the worker is held back
  warmer.reset();
}

}  // namespace
