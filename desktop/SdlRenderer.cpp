/*
 * Turns the engine's draw lists into SDL draw calls, and presents a frame only when its content or
 * the output size has changed. render() releases old images, uploads warmed ones, builds the
 * overlay, compares hashes and then paints; paint() draws without presenting. World positions go
 * through toPixels(), and images, fonts, text lines and layouts come from caches filled on first
 * use. The caches share _frame, which counts painted frames, as their clock. Scratch buffers and
 * the key string are members reused between draws, so a method must finish with them before
 * calling another that fills them.
 */
#include "SdlRenderer.h"

#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "DrawListHash.h"
#include "ImageFile.h"
#include "ImageOpacity.h"
#include "ImageShrink.h"
#include "UprightQuadSplit.h"
#include "engine/base/Log.h"
#include "engine/nodes/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/GLView.h"
#include "engine/text/TextMetrics.h"

namespace {

// Text textures not drawn for this many frames are dropped (a clock's old minutes, old numbers).
constexpr uint64_t kTextKeepFrames = 120;
// Larger text is rendered at this size and stretched the rest of the way, which bounds the size of
// the glyph images.
constexpr int kMaxTextPixelSize = 512;
// Upload time per frame for warmed textures: a frame at 60 Hz keeps most of its 16 ms.
constexpr double kWarmUploadMsPerFrame = 3;

SDL_Color toSdl(const engine::Color4B& color) {
  return SDL_Color{color.r, color.g, color.b, color.a};
}

// `surface` as a texture that blends by its alpha and the alpha mod (SDL leaves an image without
// an alpha channel unblended); null when it cannot be uploaded.
SDL_Texture* uploadBlended(SDL_Renderer* renderer, SDL_Surface* surface) {
  // The surface is only read; the caller still has to free it.
  SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer, surface);
  if (texture) SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
  return texture;
}

// The mode SDL gives new textures (SDL_HINT_RENDER_SCALE_QUALITY; nearest when unset).
SDL_ScaleMode hintedScaleMode() {
  const char* hint = SDL_GetHint(SDL_HINT_RENDER_SCALE_QUALITY);
  if (!hint) return SDL_ScaleModeNearest;
  const std::string quality(hint);
  if (quality == "1" || quality == "linear") return SDL_ScaleModeLinear;
  if (quality == "2" || quality == "best") return SDL_ScaleModeBest;
  return SDL_ScaleModeNearest;
}

// An opaque image needs no blending while it is drawn at full alpha.
SDL_BlendMode blendFor(bool opaque, const engine::Color4B& color) {
  return opaque && color.a == SDL_ALPHA_OPAQUE ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND;
}

// A texture drawn within this many output pixels of its own size is drawn pixel for pixel.
constexpr float kOneToOneSlack = 0.75f;

}  // namespace

SdlRenderer::SdlRenderer(SDL_Renderer* renderer, const engine::GLView* view)
    : _renderer(renderer), _view(view), _scaledSampling(hintedScaleMode()) {
  SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_BLEND);
}

// Must run while the SDL renderer still exists, because destroying that frees its textures too.
// Images and fonts can be cached as null after a failed load, but text entries are stored only
// with a texture.
SdlRenderer::~SdlRenderer() {
  for (auto& entry : _textures)
    if (entry.second.texture) SDL_DestroyTexture(entry.second.texture);
  for (auto& entry : _text)
    SDL_DestroyTexture(entry.second.texture);
  for (auto& entry : _fonts)
    if (entry.second) TTF_CloseFont(entry.second);
}

// Releasing and uploading come before the hash check, so they go on even while an unchanged
// picture is being skipped.
void SdlRenderer::render(const engine::DrawList& list) {
  if (!_drawEveryFrame) return;
  releaseImagesOfGoneScreens();
  if (_warmer) uploadWarmedTextures(kWarmUploadMsPerFrame);
  buildOverlay();
  int width = 0, height = 0;
  SDL_GetRendererOutputSize(_renderer, &width, &height);
  // The output size seeds the hash, 1280 x 720 as 1280 in the upper half and 720 in the lower. The
  // list's hash then seeds the overlay's, so a change in any of the three brings a new frame.
  const uint64_t shown =
      hashDrawList(_overlay, hashDrawList(list, (uint64_t(width) << 32) ^ height));
  // A skipped frame does not advance _frame, so a still screen never ages its own text out of the
  // cache.
  if (_presentedValid && shown == _presentedHash) {
    ++_skippedFrames;
    return;
  }
  paintWithOverlay(list);
  SDL_RenderPresent(_renderer);
  ++_presentedFrames;
  _presentedHash = shown;
  _presentedValid = true;
}

void SdlRenderer::paint(const engine::DrawList& list) {
  buildOverlay();
  paintWithOverlay(list);
  // What is painted now is not what was presented.
  _presentedValid = false;
}

void SdlRenderer::buildOverlay() {
  // Rebuilt from nothing on each call; without the clear the last frame's commands would pile up.
  _overlay.clear();
  if (_overlaySource) _overlaySource(_overlay);
}

void SdlRenderer::paintWithOverlay(const engine::DrawList& list) {
  ++_frame;
  // With a logical size (a window showing a larger frame scaled down) SDL scales for us.
  int outputWidth = 0, outputHeight = 0;
  // SDL reports 0 x 0 when no logical size is set, and the real output size is used then.
  SDL_RenderGetLogicalSize(_renderer, &outputWidth, &outputHeight);
  if (outputWidth <= 0 || outputHeight <= 0)
    SDL_GetRendererOutputSize(_renderer, &outputWidth, &outputHeight);
  const engine::Size& frame = _view->getFrameSize();
  // Output pixels per frame pixel: a frame 1920 wide on an output 960 wide gives 0.5. An empty
  // frame gives 1 instead of a division by zero.
  _outputScaleX = frame.width > 0 ? outputWidth / frame.width : 1;
  _outputScaleY = frame.height > 0 ? outputHeight / frame.height : 1;

  SDL_SetRenderDrawColor(_renderer, 0, 0, 0, 255);
  SDL_RenderClear(_renderer);
  for (const engine::DrawCommand& command : list.commands())
    draw(list, command);
  // Drawn after the list, so the overlay lies on top.
  for (const engine::DrawCommand& command : _overlay.commands())
    draw(_overlay, command);
  if (_frame % 60 == 0) dropUnusedText();
}

// Frees the textures of images that no longer seem needed once a scene has gone. The release is
// put off until another frame has been painted, since only that paint shows which images the new
// scene uses.
void SdlRenderer::releaseImagesOfGoneScreens() {
  const engine::Director* director = engine::Director::getInstance();
  const size_t count = director->getSceneCount();
  const void* running = director->getRunningScene();
  // Fewer scenes means one was popped, and the same number with another running scene means one
  // was replaced. A push raises the count and releases nothing, as the scene below will return.
  const bool gone = count < _sceneCount || (count == _sceneCount && running != _runningScene);
  _sceneCount = count;
  // Kept only to compare addresses, and not dereferenced, as the scene may be gone by the next
  // call.
  _runningScene = running;
  // After the next paint: what the gone scene held has been freed by then, and what the new
  // screen shows has been drawn.
  if (gone) _releaseAtFrame = _frame + 1;
  // Zero means that no release is pending. If the scene changed at _frame 100 the release waits
  // for 101, so it happens in a call after the next paint.
  if (_releaseAtFrame == 0 || _frame < _releaseAtFrame) return;
  _releaseAtFrame = 0;
  const engine::TextureCache* cache = engine::TextureCache::getInstance();
  for (auto it = _textures.begin(); it != _textures.end();) {
    // An entry stays if it was drawn in the latest paint, if its lastFrame is still 0 because it
    // was never drawn, or if the engine's texture for it has more than one reference.
    const ImageEntry& entry = it->second;
    const engine::Texture2D* held = cache->getTextureForKey(it->first.str());
    // An image that cannot be loaded stays known, so it is not reported again.
    const bool inUse = !entry.texture || entry.lastFrame == 0 || entry.lastFrame == _frame ||
                       (held && held->getReferenceCount() > 1);
    if (inUse) {
      ++it;
      continue;
    }
    SDL_DestroyTexture(entry.texture);
    it = _textures.erase(it);
  }
}

// Reads what the render target holds at the moment, so the picture must be painted first: after a
// present the contents of a back buffer are undefined.
bool SdlRenderer::saveScreenshot(const std::string& path) {
  int width = 0, height = 0;
  SDL_GetRendererOutputSize(_renderer, &width, &height);
  SDL_Surface* surface =
      SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
  if (!surface) return false;
  bool ok = SDL_RenderReadPixels(_renderer, nullptr, SDL_PIXELFORMAT_RGBA32, surface->pixels,
                                 surface->pitch) == 0 &&
            IMG_SavePNG(surface, path.c_str()) == 0;
  SDL_FreeSurface(surface);
  if (!ok) engine::logError("screenshot: cannot write %s: %s", path.c_str(), SDL_GetError());
  return ok;
}

void SdlRenderer::draw(const engine::DrawList& list, const engine::DrawCommand& command) {
  if (auto* rect = std::get_if<engine::RectCommand>(&command)) return drawRect(*rect);
  if (auto* quad = std::get_if<engine::QuadCommand>(&command)) return drawQuad(*quad);
  if (auto* triangles = std::get_if<engine::TrianglesCommand>(&command))
    return drawTriangles(list, *triangles);
  if (auto* text = std::get_if<engine::TextCommand>(&command)) return drawText(list, *text);
}

// Goes from world to frame through the viewport, flips y, then scales to the output. With a frame
// height of 600, a viewport at 0,0, view scale 2 and output scale 0.5, world (100, 50) becomes
// frame (200, 500) and pixel (100, 250).
SDL_FPoint SdlRenderer::toPixels(const engine::Vec2& world) const {
  const engine::Rect& port = _view->getViewPortRect();
  float x = port.origin.x + world.x * _view->getScaleX();
  float y = _view->getFrameSize().height - (port.origin.y + world.y * _view->getScaleY());
  return SDL_FPoint{x * _outputScaleX, y * _outputScaleY};
}

float SdlRenderer::pixelsPerUnit() const {
  return _view->getScaleY() * _outputScaleY;
}

float SdlRenderer::imageScale() const {
  // An image pixel spans 1 / content scale factor design units; the output shows a design unit
  // as the view's scale times the window's share of the frame.
  const float imagePixelsPerUnit = engine::Director::getInstance()->getContentScaleFactor();
  if (!(imagePixelsPerUnit > 0)) return 1;
  // With a content scale of 2, a view scale of 1 and a window showing half size, an image pixel
  // covers 0.5 * 1 / 2 = 0.25 output pixels, so images are kept at a quarter of their width and
  // height.
  return shownPixelScale(_renderer) * _view->getScaleY() / imagePixelsPerUnit;
}

void SdlRenderer::drawTransformedRect(const engine::AffineTransform& transform,
                                      const engine::Size& size, SDL_Texture* texture, float u0,
                                      float v0, float u1, float v1, const engine::Color4B& color) {
  if (color.a == 0) return;
  if (transform.b == 0 && transform.c == 0) {
    // Not rotated or skewed (nearly every node): SDL's blits are far faster than triangles.
    return drawAxisAlignedRect(transform, size, texture, u0, v0, u1, v1, color);
  }
  // Corners in node space, y up: (0,0) shows the texture's bottom-left (u0, v1).
  const engine::Vec2 corners[4] = {
      {0, 0}, {size.width, 0}, {size.width, size.height}, {0, size.height}};
  const SDL_FPoint uv[4] = {{u0, v1}, {u1, v1}, {u1, v0}, {u0, v0}};
  std::vector<SDL_Vertex>& vertices = _vertexScratch;
  // The scratch vectors keep their capacity, so drawing a quad usually allocates nothing.
  vertices.resize(4);
  for (int i = 0; i < 4; ++i) {
    vertices[i].position = toPixels(transform.apply(corners[i]));
    vertices[i].color = toSdl(color);
    vertices[i].tex_coord = uv[i];
  }
  // Two triangles that share the diagonal from corner 0 to corner 2.
  _indexScratch.assign({0, 1, 2, 2, 3, 0});
  sample(texture, _scaledSampling);
  renderGeometry(texture, vertices, _indexScratch);
}

void SdlRenderer::renderGeometry(SDL_Texture* texture, std::vector<SDL_Vertex>& vertices,
                                 const std::vector<int>& indices) {
  // What gets drawn is the index list written to _splitScratch. It is a buffer of its own because
  // callers pass _indexScratch as `indices`.
  splitUprightQuads(vertices, indices, _splitScratch);
  if (_splitScratch.empty()) return;
  SDL_RenderGeometry(_renderer, texture, vertices.data(), static_cast<int>(vertices.size()),
                     _splitScratch.data(), static_cast<int>(_splitScratch.size()));
}

void SdlRenderer::drawAxisAlignedRect(const engine::AffineTransform& transform,
                                      const engine::Size& size, SDL_Texture* texture, float u0,
                                      float v0, float u1, float v1, const engine::Color4B& color) {
  // Without rotation or skew two opposite corners fix the whole rectangle.
  SDL_FPoint a = toPixels(transform.apply(engine::Vec2(0, 0)));
  SDL_FPoint b = toPixels(transform.apply(engine::Vec2(size.width, size.height)));
  // A negative scale mirrors the node; the pixel rectangle itself is always upright.
  bool mirrorX = b.x < a.x;
  bool mirrorY = b.y > a.y;  // node space's y up is the output's y down
  SDL_FRect destination{std::min(a.x, b.x), std::min(a.y, b.y), std::fabs(b.x - a.x),
                        std::fabs(b.y - a.y)};
  if (destination.w <= 0 || destination.h <= 0) return;
  if (!texture) {
    SDL_SetRenderDrawColor(_renderer, color.r, color.g, color.b, color.a);
    SDL_SetRenderDrawBlendMode(_renderer, blendFor(true, color));
    SDL_RenderFillRectF(_renderer, &destination);
    // Other draws expect blending to be on, as the constructor set it, so the mode goes back after
    // an opaque fill.
    SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_BLEND);
    return;
  }
  int width = 0, height = 0;
  SDL_QueryTexture(texture, nullptr, nullptr, &width, &height);
  // drawQuad() passes a flipped image as a reversed range, but a source rectangle needs a positive
  // width. The range is put in order and the flip toggled, so a flipped image on a mirrored node
  // comes out the right way round.
  if (u1 < u0) {
    std::swap(u0, u1);
    mirrorX = !mirrorX;
  }
  if (v1 < v0) {
    std::swap(v0, v1);
    mirrorY = !mirrorY;
  }
  // Fractions are taken of the texture as kept, which may be smaller than the file: 0.25 to 0.5 of
  // a texture 200 wide is x 50, width 50.
  SDL_Rect source{static_cast<int>(std::lround(u0 * width)),
                  static_cast<int>(std::lround(v0 * height)),
                  static_cast<int>(std::lround((u1 - u0) * width)),
                  static_cast<int>(std::lround((v1 - v0) * height))};
  if (source.w <= 0 || source.h <= 0) return;
  // Kept images are the size they are shown at, so at a node scale of 1 they map pixel for pixel;
  // on whole output pixels, nearest sampling then shows exactly the image.
  float scaleX = 1, scaleY = 1;
  SDL_RenderGetScale(_renderer, &scaleX, &scaleY);
  // Compared in real output pixels, after SDL's render scale: 100.5 against a source of 100 still
  // counts as one to one, while 101 does not.
  const bool oneToOne = scaleX > 0 && scaleY > 0 &&
                        std::fabs(destination.w * scaleX - source.w) <= kOneToOneSlack &&
                        std::fabs(destination.h * scaleY - source.h) <= kOneToOneSlack;
  if (oneToOne) {
    // Rounds in output pixels and divides back, because SDL will multiply by the scale again. At
    // scale 0.5, x 101 becomes 50.5, rounds to 51 and is passed as 102; a source 40 wide is passed
    // as 80.
    destination = SDL_FRect{std::round(destination.x * scaleX) / scaleX,
                            std::round(destination.y * scaleY) / scaleY, source.w / scaleX,
                            source.h / scaleY};
  }
  sample(texture, oneToOne ? SDL_ScaleModeNearest : _scaledSampling);
  int flip = (mirrorX ? SDL_FLIP_HORIZONTAL : 0) | (mirrorY ? SDL_FLIP_VERTICAL : 0);
  // These stay set on the texture, which other commands share, so they are set for each copy,
  // white and full alpha included.
  SDL_SetTextureColorMod(texture, color.r, color.g, color.b);
  SDL_SetTextureAlphaMod(texture, color.a);
  SDL_RenderCopyExF(_renderer, texture, &source, &destination, 0, nullptr,
                    static_cast<SDL_RendererFlip>(flip));
}

void SdlRenderer::drawRect(const engine::RectCommand& command) {
  drawTransformedRect(command.transform, command.size, nullptr, 0, 0, 1, 1, command.color);
}

// Turns a rectangle in file pixels into fractions of the image. Dividing by the file's size rather
// than the texture's keeps it right after a shrink: x 100 and width 200 in a file 400 wide give
// 0.25 to 0.75 whatever size was kept.
void SdlRenderer::drawQuad(const engine::QuadCommand& command) {
  const ImageEntry& entry = image(command.texture);
  if (!entry.texture) return;
  const float width = static_cast<float>(entry.fileWidth);
  const float height = static_cast<float>(entry.fileHeight);
  if (width <= 0 || height <= 0) return;
  float u0 = 0, v0 = 0, u1 = 1, v1 = 1;
  const engine::Rect& rect = command.textureRect;
  // An empty rectangle stands for the whole image.
  if (rect.size.width > 0 && rect.size.height > 0) {
    u0 = rect.origin.x / width;
    v0 = rect.origin.y / height;
    u1 = (rect.origin.x + rect.size.width) / width;
    v1 = (rect.origin.y + rect.size.height) / height;
  }
  if (command.flippedX) std::swap(u0, u1);
  if (command.flippedY) std::swap(v0, v1);
  // Set for each quad, since triangles or a translucent quad may have left the shared texture in
  // the other mode.
  SDL_SetTextureBlendMode(entry.texture, blendFor(entry.opaque, command.color));
  drawTransformedRect(command.transform, command.size, entry.texture, u0, v0, u1, v1,
                      command.color);
}

void SdlRenderer::sample(SDL_Texture* texture, SDL_ScaleMode mode) {
  SDL_ScaleMode current = mode;
  // Leaves early when the mode is already right, as a flush on each draw would break up SDL's
  // batches.
  if (!texture || SDL_GetTextureScaleMode(texture, &current) != 0 || current == mode) return;
  // SDL applies a texture's sampling at once, not in the order of the queued draws: the draws
  // queued so far must go out with the old one.
  SDL_RenderFlush(_renderer);
  SDL_SetTextureScaleMode(texture, mode);
}

// The vertices are taken as world positions already, so only toPixels() is applied and the command
// needs no transform.
void SdlRenderer::drawTriangles(const engine::DrawList& list,
                                const engine::TrianglesCommand& command) {
  const engine::ArenaSpan<engine::TexturedVertex> source = list.vertices(command);
  const engine::ArenaSpan<unsigned short> sourceIndices = list.indices(command);
  if (source.empty()) return;
  SDL_Texture* image = command.texture.empty() ? nullptr : this->image(command.texture).texture;
  // A named image that failed to load draws nothing; carrying on with null would fill the shape
  // with plain colour.
  if (!command.texture.empty() && !image) return;
  if (image) {
    // Vertex colours may be transparent, and a quad may have drawn this image unblended.
    SDL_SetTextureBlendMode(image, SDL_BLENDMODE_BLEND);
    sample(image, _scaledSampling);
  }
  std::vector<SDL_Vertex>& vertices = _vertexScratch;
  vertices.resize(source.size());
  for (size_t i = 0; i < vertices.size(); ++i) {
    const engine::TexturedVertex& v = source[i];
    vertices[i].position = toPixels(v.position);
    vertices[i].color = toSdl(v.color);
    // These are already fractions of the image, so a shrunk texture needs no correction.
    vertices[i].tex_coord = SDL_FPoint{v.uv.x, v.uv.y};
  }
  std::vector<int>& indices = _indexScratch;
  indices.clear();
  for (unsigned short index : sourceIndices) {
    // A bad index would make SDL refuse the whole batch; skip it with its triangle instead.
    if (index >= vertices.size()) {
      indices.resize(indices.size() - indices.size() % 3);
      continue;
    }
    indices.push_back(index);
  }
  // SDL accepts only whole triangles: a list of 7 indices is cut to 6.
  indices.resize(indices.size() - indices.size() % 3);
  // Without indices the vertices themselves are the list, and one or two left over at the end are
  // dropped.
  if (sourceIndices.empty()) {
    // Taken three by three.
    indices.resize(vertices.size() - vertices.size() % 3);
    for (size_t i = 0; i < indices.size(); ++i)
      indices[i] = static_cast<int>(i);
  }
  renderGeometry(image, vertices, indices);
}

// Splits the text into lines with layout(), gets a texture for each from textLine(), and places
// them in the box from the top down in node space, where y points up.
void SdlRenderer::drawText(const engine::DrawList& list, const engine::TextCommand& command) {
  const std::string_view text = list.text(command);
  if (text.empty() || command.color.a == 0) return;
  const engine::AffineTransform& t = command.transform;
  // The text is rendered at the size it appears on screen, then mapped back into node space.
  float nodeScale = std::sqrt(t.c * t.c + t.d * t.d);
  // The node's scale is the length of its transformed y axis, so rotating the node does not change
  // the font size. Stretching in x alone is left to the transform.
  float scale = nodeScale * pixelsPerUnit();
  if (!(scale > 0) || !(command.fontSize > 0)) return;
  int pixelSize =
      std::clamp(static_cast<int>(std::lround(command.fontSize * scale)), 1, kMaxTextPixelSize);
  float unitsPerPixel = command.fontSize / pixelSize;

  const std::string& fontPath =
      engine::canLoadFont(command.fontFile.str()) ? command.fontFile.str() : _defaultFont;
  const engine::TextLayout& layout = this->layout(command, text);
  const engine::Size box = command.dimensions;
  float lineHeight = layout.lineHeight > 0 ? layout.lineHeight : command.fontSize * 1.25f;
  float blockHeight = lineHeight * layout.lines.size();
  // The upper edge of the first line. For a box 100 high and two lines of 20, top alignment gives
  // 100, centre 100 - 60 / 2 = 70 and bottom 40.
  float top = box.height;
  if (command.vAlignment == engine::TextVAlignment::CENTER)
    top = box.height - (box.height - blockHeight) / 2;
  else if (command.vAlignment == engine::TextVAlignment::BOTTOM)
    top = blockHeight;

  for (size_t i = 0; i < layout.lines.size(); ++i) {
    const std::string& line = layout.lines[i];
    float lineTop = top - lineHeight * i;
    // A blank line draws nothing but still takes up its height, since lineTop comes from the
    // index.
    if (line.empty()) continue;
    TextEntry* entry = textLine(line, fontPath, pixelSize);
    if (!entry) continue;
    engine::Size size(entry->width * unitsPerPixel, entry->height * unitsPerPixel);
    float x = 0;
    if (command.hAlignment == engine::TextHAlignment::CENTER)
      x = (box.width - size.width) / 2;
    else if (command.hAlignment == engine::TextHAlignment::RIGHT)
      x = box.width - size.width;
    // Centres the glyph image in its line: with lineTop 70, a line height of 20 and an image 16
    // high, y is 52, which leaves 2 units above and below.
    float y = lineTop - (lineHeight + size.height) / 2;
    drawTransformedRect(t.translate(x, y), size, entry->texture, 0, 0, 1, 1, command.color);
  }
}

// Caches line breaking by font, size, box width and text. Colour, alignment and box height are not
// in the key because drawText() applies them afterwards.
const engine::TextLayout& SdlRenderer::layout(const engine::TextCommand& command,
                                              std::string_view text) {
  _key.assign(command.fontFile.str());
  _key += '\n';
  // The raw bytes of the floats are appended, which keeps sizes exact and spares formatting
  // numbers on each draw.
  _key.append(reinterpret_cast<const char*>(&command.fontSize), sizeof command.fontSize);
  _key.append(reinterpret_cast<const char*>(&command.dimensions.width),
              sizeof command.dimensions.width);
  _key += '\n';
  _key.append(text);
  auto cached = _layouts.find(_key);
  if (cached == _layouts.end()) {
    LayoutEntry entry;
    entry.layout = engine::layoutText(command.fontFile.str(), command.fontSize, std::string(text),
                                      command.dimensions.width);
    cached = _layouts.emplace(_key, std::move(entry)).first;
  }
  // Marks the entry as used in this frame, without which dropUnusedText() would discard a layout
  // still on screen.
  cached->second.lastFrame = _frame;
  return cached->second.layout;
}

void SdlRenderer::warmTextures(std::vector<std::string> folders) {
  // Ends the old warmer first; assigning alone would build the new one while the old still
  // existed. The scale is fixed here for the whole run.
  _warmer.reset();
  _warmer = std::make_unique<TextureWarmer>(std::move(folders), imageScale());
}

// Asks for one image at a time and looks at the clock after each, so a call can overrun its budget
// by the upload in progress but makes at least one attempt.
void SdlRenderer::uploadWarmedTextures(double budgetMs) {
  if (!_warmer) return;
  const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
  const Uint64 start = SDL_GetPerformanceCounter();
  do {
    _warmer->take(1, _warmed);
    for (TextureWarmer::Image& warmed : _warmed) {
      // The image may have been drawn, and so loaded by image(), before its turn came. That entry
      // is kept and the warmed surface is only freed.
      auto slot = _textures.try_emplace(engine::InternedString(warmed.path));
      if (slot.second) {
        SDL_Texture* uploaded = uploadBlended(_renderer, warmed.surface);
        // Not cached when the upload fails: drawing it later tries again and logs why.
        if (uploaded)
          slot.first->second =
              ImageEntry{uploaded, warmed.fileWidth, warmed.fileHeight, warmed.opaque};
        else
          _textures.erase(slot.first);
      }
      SDL_FreeSurface(warmed.surface);
    }
    // Nothing was handed over, so the frame goes on without waiting for the warmer.
    if (_warmed.empty()) break;
  } while ((SDL_GetPerformanceCounter() - start) * 1000.0 / frequency < budgetMs);
  if (_warmer->finished()) _warmer.reset();
}

// Loads an image on first use and marks it as drawn in this frame on each later one. A failed load
// is stored with a null texture, so callers must check for that.
const SdlRenderer::ImageEntry& SdlRenderer::image(engine::InternedString path) {
  auto cached = _textures.find(path);
  if (cached != _textures.end()) {
    cached->second.lastFrame = _frame;
    return cached->second;
  }
  ImageEntry entry;
  entry.lastFrame = _frame;
  std::string error;
  if (SDL_Surface* decoded = loadImageFile(path.str(), error)) {
    // Taken before the shrink, because commands give their rectangles in file pixels.
    entry.fileWidth = decoded->w;
    entry.fileHeight = decoded->h;
    // Ownership passes through here: shrinkImage() either returns `decoded` or frees it and
    // returns a copy, so only `kept` may be used and freed from now on.
    SDL_Surface* kept = shrinkImage(decoded, imageScale());
    entry.texture = uploadBlended(_renderer, kept);
    entry.opaque = isOpaque(kept);
    SDL_FreeSurface(kept);
    if (!entry.texture) error = SDL_GetError();
  }
  if (!entry.texture)
    engine::logError("renderer: cannot load image %s: %s", path.c_str(), error.c_str());
  return _textures.emplace(path, entry).first->second;
}

// Gives the size of the texture as kept, not of the file, or 0 x 0 if none is cached. It neither
// loads the image nor marks it as used.
SDL_Point SdlRenderer::cachedTextureSize(const std::string& path) const {
  SDL_Point size{0, 0};
  auto cached = _textures.find(engine::InternedString(path));
  if (cached != _textures.end() && cached->second.texture)
    SDL_QueryTexture(cached->second.texture, nullptr, nullptr, &size.x, &size.y);
  return size;
}

// A font is opened once for each file and pixel size. A failed open is remembered as null, so it
// is logged once and not tried on each draw.
TTF_Font* SdlRenderer::font(const std::string& file, int pixelSize) {
  auto key = std::make_pair(file, pixelSize);
  auto cached = _fonts.find(key);
  if (cached != _fonts.end()) return cached->second;
  TTF_Font* opened = file.empty() ? nullptr : TTF_OpenFont(file.c_str(), pixelSize);
  if (!opened) engine::logError("renderer: cannot open font %s", file.c_str());
  _fonts.emplace(key, opened);
  return opened;
}

// Returns the texture of one line at one pixel size. The pointer leads into the cache and holds
// until the entry is dropped, so it must not be kept past the draw.
SdlRenderer::TextEntry* SdlRenderer::textLine(const std::string& line, const std::string& fontPath,
                                              int pixelSize) {
  std::string& key = _key;
  key.assign(fontPath);
  key += '\n';
  key.append(reinterpret_cast<const char*>(&pixelSize), sizeof pixelSize);
  key += '\n';
  key.append(line);
  auto cached = _text.find(key);
  if (cached != _text.end()) {
    cached->second.lastFrame = _frame;
    return &cached->second;
  }
  TTF_Font* face = font(fontPath, pixelSize);
  if (!face) return nullptr;
  // White glyphs: the command's colour tints them through the vertex colours.
  SDL_Surface* surface = TTF_RenderUTF8_Blended(face, line.c_str(), SDL_Color{255, 255, 255, 255});
  if (!surface) return nullptr;
  TextEntry entry;
  entry.texture = uploadBlended(_renderer, surface);
  entry.width = surface->w;
  entry.height = surface->h;
  entry.lastFrame = _frame;
  SDL_FreeSurface(surface);
  // Failures are not cached, so the line is tried again the next time it is drawn.
  if (!entry.texture) return nullptr;
  return &_text.emplace(key, entry).first->second;
}

// Runs every 60 painted frames, so entries can outlive the limit a little. One last drawn in frame
// 100 is 80 old at 180 and stays, then 140 old at 240 and goes. Fonts are kept until the
// destructor.
void SdlRenderer::dropUnusedText() {
  for (auto it = _text.begin(); it != _text.end();) {
    if (_frame - it->second.lastFrame > kTextKeepFrames) {
      SDL_DestroyTexture(it->second.texture);
      it = _text.erase(it);
    } else {
      ++it;
    }
  }
  // Layouts age separately from the lines' textures, as the same layout can serve several pixel
  // sizes.
  for (auto it = _layouts.begin(); it != _layouts.end();) {
    if (_frame - it->second.lastFrame > kTextKeepFrames)
      it = _layouts.erase(it);
    else
      ++it;
  }
}
