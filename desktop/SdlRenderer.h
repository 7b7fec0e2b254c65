#pragma once

#include <SDL.h>
#include <SDL_ttf.h>

#include <functional>
#include <map>
#include <string>
#include <unordered_map>
#include <vector>

#include "TextureWarmer.h"
#include "engine/base/Types.h"
#include "engine/renderer/DrawList.h"
#include "engine/renderer/Renderer.h"
#include "engine/text/TextMetrics.h"

namespace engine {
class GLView;
}

// Draws the engine's draw lists with an SDL renderer: a window's, or a software renderer on a
// surface when headless. Every command becomes SDL geometry (two triangles per quad), so any
// node transform shows as it should. Textures are loaded once per path and kept until the
// screens that drew them have gone; text is rendered with SDL_ttf, one texture per line, font and
// pixel size, kept while it is in use. Images are kept at the size the output shows them (a
// window smaller than its frame keeps smaller copies).
class SdlRenderer : public engine::Renderer {
 public:
  // `renderer` is not owned and must outlive this object. `view` maps design space to the
  // renderer's output.
  SdlRenderer(SDL_Renderer* renderer, const engine::GLView* view);
  ~SdlRenderer() override;
  SdlRenderer(const SdlRenderer&) = delete;
  SdlRenderer& operator=(const SdlRenderer&) = delete;

  // Paints the frame's list and presents it; without drawing every frame (headless), nothing:
  // the host paints the director's last list when it needs pixels. A frame that would show
  // exactly what the last presented one shows (same list, overlay and output size) is skipped:
  // the window keeps its pixels, and software GL spends nothing on it.
  void render(const engine::DrawList& list) override;
  // The next render paints and presents whatever it gets (the window was exposed or resized).
  void invalidate() { _presentedValid = false; }
  uint64_t skippedFrames() const { return _skippedFrames; }
  uint64_t presentedFrames() const { return _presentedFrames; }
  // Clears, draws the list and then the overlay (the platform's own views).
  void paint(const engine::DrawList& list);
  void setDrawEveryFrame(bool every) { _drawEveryFrame = every; }
  bool drawsEveryFrame() const { return _drawEveryFrame; }
  // Called every frame for the commands drawn over the list (the platform's own views).
  void setOverlaySource(std::function<void(engine::DrawList&)> source) {
    _overlaySource = std::move(source);
  }
  // The font for system font names and for overlay texts.
  void setDefaultFont(const std::string& path) { _defaultFont = path; }

  // Reads what the renderer shows and writes it as PNG. Headless this is the last frame.
  bool saveScreenshot(const std::string& path);

  size_t cachedTextureCount() const { return _textures.size(); }
  // The pixel size of the texture kept for `path` (after shrinking); 0 x 0 when none is.
  SDL_Point cachedTextureSize(const std::string& path) const;
  // Decodes the images below `folders` on a worker thread; each presented or skipped frame then
  // uploads a few of them (a bounded time), so that a screen built later finds its textures.
  void warmTextures(std::vector<std::string> folders);
  // Uploads what the warmer decoded, for up to `budgetMs` (at least one image).
  void uploadWarmedTextures(double budgetMs);
  bool isWarming() const { return _warmer != nullptr; }

 private:
  struct TextEntry {
    SDL_Texture* texture = nullptr;
    int width = 0, height = 0;
    uint64_t lastFrame = 0;
  };

  // Works out the output scale, then clears and draws the list and the overlay built for it.
  void paintWithOverlay(const engine::DrawList& list);
  void buildOverlay();
  void draw(const engine::DrawList& list, const engine::DrawCommand& command);
  void drawRect(const engine::RectCommand& command);
  void drawQuad(const engine::QuadCommand& command);
  void drawTriangles(const engine::DrawList& list, const engine::TrianglesCommand& command);
  void drawText(const engine::DrawList& list, const engine::TextCommand& command);
  // A node-space rectangle (0, 0, size) through `transform`, with per-corner uv.
  void drawTransformedRect(const engine::AffineTransform& transform, const engine::Size& size,
                           SDL_Texture* texture, float u0, float v0, float u1, float v1,
                           const engine::Color4B& color);

  // Hands a triangle batch to SDL through splitUprightQuads, so that no quad of it is taken for
  // an upright blit. `vertices` may grow.
  void renderGeometry(SDL_Texture* texture, std::vector<SDL_Vertex>& vertices,
                      const std::vector<int>& indices);

  // The same without rotation or skew, as one blit (or fill).
  void drawAxisAlignedRect(const engine::AffineTransform& transform, const engine::Size& size,
                           SDL_Texture* texture, float u0, float v0, float u1, float v1,
                           const engine::Color4B& color);

  // Textures drawn pixel for pixel are sampled nearest (no filtering to pay for); any other
  // draw samples them as they were made (`_scaledSampling`, the hint's mode).
  void sample(SDL_Texture* texture, SDL_ScaleMode mode);

  SDL_FPoint toPixels(const engine::Vec2& world) const;
  // How many output pixels one world unit spans (for text sizes).
  float pixelsPerUnit() const;
  // The share of an image's pixels the output shows at a node scale of 1 (kept images shrink to
  // it).
  float imageScale() const;
  // The text's lines, laid out once per text, font, size and box width.
  const engine::TextLayout& layout(const engine::TextCommand& command, std::string_view text);
  TTF_Font* font(const std::string& file, int pixelSize);
  TextEntry* textLine(const std::string& line, const std::string& fontPath, int pixelSize);
  void dropUnusedText();

  SDL_Renderer* _renderer;
  const engine::GLView* _view;
  std::function<void(engine::DrawList&)> _overlaySource;
  engine::DrawList _overlay;
  std::string _defaultFont;
  bool _drawEveryFrame = true;
  SDL_ScaleMode _scaledSampling = SDL_ScaleModeNearest;
  uint64_t _frame = 0;
  uint64_t _presentedHash = 0;  // what the last presented frame showed
  bool _presentedValid = false;
  uint64_t _skippedFrames = 0;
  uint64_t _presentedFrames = 0;
  // The scene stack as the last paint saw it (compared, never dereferenced).
  size_t _sceneCount = 0;
  const void* _runningScene = nullptr;
  uint64_t _releaseAtFrame = 0;  // 0: nothing to release
  // Output pixels per frame pixel (a high-density window draws more pixels than its size).
  float _outputScaleX = 1, _outputScaleY = 1;
  // An image as uploaded: possibly smaller than its file (shrinkImage), so texture rectangles,
  // which count the file's pixels, are mapped through the file's size.
  struct ImageEntry {
    SDL_Texture* texture = nullptr;  // null: cannot be loaded
    int fileWidth = 0, fileHeight = 0;
    bool opaque = false;     // drawn without blending unless tinted transparent
    uint64_t lastFrame = 0;  // the paint that last drew it; 0: never (warmed ahead)
  };
  const ImageEntry& image(engine::InternedString path);
  // Once a scene has gone (popped or replaced) and the next frame has been painted, the images
  // that screens drew and that neither that frame nor any live node (through the engine's texture
  // cache) uses are released. Images warmed ahead and not drawn yet stay for the screens still to
  // come. Runs at every frame the window renders, painted or skipped.
  void releaseImagesOfGoneScreens();
  std::unordered_map<engine::InternedString, ImageEntry> _textures;
  std::map<std::pair<std::string, int>, TTF_Font*> _fonts;  // null: cannot be opened
  std::unordered_map<std::string, TextEntry> _text;
  struct LayoutEntry {
    engine::TextLayout layout;
    uint64_t lastFrame = 0;
  };
  std::unordered_map<std::string, LayoutEntry> _layouts;
  // Reused every frame, so that drawing a known frame allocates nothing.
  std::string _key;
  std::unique_ptr<TextureWarmer> _warmer;
  std::vector<TextureWarmer::Image> _warmed;
  std::vector<SDL_Vertex> _vertexScratch;
  std::vector<int> _indexScratch;
  std::vector<int> _splitScratch;
};
