#pragma once

#include <SDL.h>
#include <SDL_ttf.h>

#include <functional>
#include <map>
#include <string>
#include <unordered_map>

#include "engine/base/Types.h"
#include "engine/renderer/DrawList.h"
#include "engine/renderer/Renderer.h"

namespace engine {
class GLView;
}

// Draws the engine's draw lists with an SDL renderer: a window's, or a software renderer on a
// surface when headless. Every command becomes SDL geometry (two triangles per quad), so any
// node transform shows as it should. Textures are loaded once per path; text is rendered with
// SDL_ttf, one texture per line, font and pixel size, kept while it is in use.
class SdlRenderer : public engine::Renderer {
 public:
  // `renderer` is not owned and must outlive this object. `view` maps design space to the
  // renderer's output.
  SdlRenderer(SDL_Renderer* renderer, const engine::GLView* view);
  ~SdlRenderer() override;
  SdlRenderer(const SdlRenderer&) = delete;
  SdlRenderer& operator=(const SdlRenderer&) = delete;

  // Paints the frame's list and presents it; without drawing every frame (headless), nothing:
  // the host paints the director's last list when it needs pixels.
  void render(const engine::DrawList& list) override;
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

 private:
  struct TextEntry {
    SDL_Texture* texture = nullptr;
    int width = 0, height = 0;
    uint64_t lastFrame = 0;
  };

  void draw(const engine::DrawCommand& command);
  void drawRect(const engine::RectCommand& command);
  void drawQuad(const engine::QuadCommand& command);
  void drawTriangles(const engine::TrianglesCommand& command);
  void drawText(const engine::TextCommand& command);
  // A node-space rectangle (0, 0, size) through `transform`, with per-corner uv.
  void drawTransformedRect(const engine::AffineTransform& transform, const engine::Size& size,
                           SDL_Texture* texture, float u0, float v0, float u1, float v1,
                           const engine::Color4B& color);

  SDL_FPoint toPixels(const engine::Vec2& world) const;
  // How many output pixels one world unit spans (for text sizes).
  float pixelsPerUnit() const;
  SDL_Texture* texture(const std::string& path);
  TTF_Font* font(const std::string& file, int pixelSize);
  TextEntry* textLine(const std::string& line, const std::string& fontPath, int pixelSize);
  void dropUnusedText();

  SDL_Renderer* _renderer;
  const engine::GLView* _view;
  std::function<void(engine::DrawList&)> _overlaySource;
  engine::DrawList _overlay;
  std::string _defaultFont;
  bool _drawEveryFrame = true;
  uint64_t _frame = 0;
  // Output pixels per frame pixel (a high-density window draws more pixels than its size).
  float _outputScaleX = 1, _outputScaleY = 1;
  std::unordered_map<std::string, SDL_Texture*> _textures;  // null: cannot be loaded
  std::map<std::pair<std::string, int>, TTF_Font*> _fonts;  // null: cannot be opened
  std::unordered_map<std::string, TextEntry> _text;
};
