/*
 * Runs one skeleton as a scene node: update advances the tracks and rebuilds the pose, and draw
 * turns the posed slots into coloured, textured triangles. Both ways of creating the node end in
 * initWithData, which builds the skeleton and the animation state over the same shared data, so
 * the setters, update and draw need it to have run. Page numbers join the parts: an attachment's
 * region gives a page, which indexes both the texture paths kept here and the atlas's pages. For
 * each slot it shows, draw poses the vertices into one scratch buffer and addAttachment reads them
 * back, so the two calls must stay paired.
 */
#include "skeleton/SkeletonAnimation.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/base/RefPtr.h"
#include "engine/platform/FileUtils.h"
#include "engine/renderer/DrawList.h"
#include "skeleton/Atlas.h"
#include "skeleton/SkeletonFile.h"

namespace skeleton {
namespace {

// Keeps the trailing slash so that a page name can be appended directly: "ui/hero.atlas" gives
// "ui/", and a path without a slash gives an empty string.
std::string folderOf(const std::string& path) {
  size_t slash = path.rfind('/');
  return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

// 65535 vertices use indices 0 to 65534, which fit an unsigned short.
constexpr size_t kMaxBatchVertices = 65535;

// Clamping first keeps the cast in range when tints multiply past 1; adding 0.5 rounds to the
// nearest step, so 0.5 becomes 128 and 1 becomes 255.
uint8_t toByte(float channel) {
  return static_cast<uint8_t>(std::clamp(channel, 0.0f, 1.0f) * 255.0f + 0.5f);
}

// The one place the node finds its files.
std::string findFile(const std::string& name) {
  std::string full = engine::FileUtils::getInstance()->fullPathForFilename(name);
  if (full.empty()) engine::logError("skeleton: file not found: %s", name.c_str());
  return full;
}

}  // namespace

SkeletonAnimation* SkeletonAnimation::createWithJsonFile(const std::string& jsonFile,
                                                         const std::string& atlasFile,
                                                         float scale) {
  return engine::createAutoreleasedWith<SkeletonAnimation>(
      [&](SkeletonAnimation& node) { return node.initWithJsonFile(jsonFile, atlasFile, scale); });
}

SkeletonAnimation* SkeletonAnimation::createWithData(std::shared_ptr<const SkeletonData> data,
                                                     std::vector<std::string> pageTextures) {
  // The lambda moves out of parameters it captured by reference, so it can hand them over only
  // once.
  return engine::createAutoreleasedWith<SkeletonAnimation>([&](SkeletonAnimation& node) {
    return node.initWithData(std::move(data), std::move(pageTextures));
  });
}

bool SkeletonAnimation::initWithJsonFile(const std::string& jsonFile, const std::string& atlasFile,
                                         float scale) {
  // Both look-ups run before either result is tested, so two missing files are both logged.
  std::string jsonPath = findFile(jsonFile);
  std::string atlasPath = findFile(atlasFile);
  std::shared_ptr<SkeletonData> data;
  if (jsonPath.empty() || atlasPath.empty()) {
    // The empty data has no atlas, so the page loop below is passed over and the node is set up by
    // the usual route.
    data = std::make_shared<SkeletonData>();
    data->name = jsonFile;
  } else {
    data = loadSkeletonFiles(jsonPath, atlasPath, scale);
  }
  std::vector<std::string> pages;
  // Page order must be kept, because draw indexes this list with the region's page. An atlas at
  // "res/hero.atlas" with page "hero.png" gives "res/hero.png".
  if (data->atlas) {
    for (const AtlasPage& page : data->atlas->pages())
      pages.push_back(folderOf(atlasPath) + page.name);
  }
  return initWithData(std::move(data), std::move(pages));
}

bool SkeletonAnimation::initWithData(std::shared_ptr<const SkeletonData> data,
                                     std::vector<std::string> pageTextures) {
  if (!Node::init()) return false;
  // Replacing null here means that _skeleton and _state are built on real data, which the
  // accessors rely on when they dereference without a check.
  if (!data) data = std::make_shared<SkeletonData>();
  _skeleton = std::make_unique<Skeleton>(data);
  _state = std::make_unique<AnimationState>(data);
  _pageTextures.assign(pageTextures.begin(), pageTextures.end());
  // Two floats per vertex of the largest attachment. draw passes the bare pointer on without a
  // size, so the buffer has to come from the same data as the skeleton.
  _worldVertices.resize(static_cast<size_t>(data->maxVertexCount()) * 2);
  scheduleUpdate();
  return true;
}

bool SkeletonAnimation::setSkin(const std::string& skinName) {
  return _skeleton->setSkin(skinName);
}

bool SkeletonAnimation::setMix(const std::string& fromAnimation, const std::string& toAnimation,
                               float duration) {
  return _state->setMix(fromAnimation, toAnimation, duration);
}

TrackEntry* SkeletonAnimation::setAnimation(int trackIndex, const std::string& name, bool loop) {
  return _state->setAnimation(trackIndex, name, loop);
}

TrackEntry* SkeletonAnimation::addAnimation(int trackIndex, const std::string& name, bool loop,
                                            float delay) {
  return _state->addAnimation(trackIndex, name, loop, delay);
}

TrackEntry* SkeletonAnimation::getCurrent(int trackIndex) const {
  return _state->getCurrent(trackIndex);
}

void SkeletonAnimation::clearTracks() {
  _state->clearTracks();
}
void SkeletonAnimation::clearTrack(int trackIndex) {
  _state->clearTrack(trackIndex);
}

void SkeletonAnimation::setStartListener(TrackListener listener) {
  _state->setStartListener(std::move(listener));
}
void SkeletonAnimation::setInterruptListener(TrackListener listener) {
  _state->setInterruptListener(std::move(listener));
}
void SkeletonAnimation::setCompleteListener(TrackListener listener) {
  _state->setCompleteListener(std::move(listener));
}
void SkeletonAnimation::setEndListener(TrackListener listener) {
  _state->setEndListener(std::move(listener));
}
void SkeletonAnimation::setEventListener(EventListener listener) {
  _state->setEventListener(std::move(listener));
}

void SkeletonAnimation::update(float dt) {
  // A listener may remove this node from its parent; stay alive until the frame's work is done.
  engine::RefPtr<SkeletonAnimation> keepAlive(this);
  // Time moves before the pose is built, so the pose belongs to the new time. A time scale of 0
  // gives a step of 0, and setTimeScale turns negative scales into 0.
  _state->update(dt * _timeScale);
  refreshPose();
}

// The order matters: the reset stops values from the last frame lingering where no track sets
// them, the tracks then write over the setup pose, and the world transforms come last because
// vertices and bounds are computed from them.
void SkeletonAnimation::refreshPose() {
  _skeleton->setToSetupPose();
  _state->apply(*_skeleton);
  _skeleton->updateWorldTransform();
}

// Gives false without an atlas or for a page past its end. A negative page is not tested here;
// draw has already ruled it out.
bool SkeletonAnimation::premultiplied(int page) const {
  const Atlas* atlas = _skeleton->data().atlas.get();
  return atlas && page < static_cast<int>(atlas->pages().size()) &&
         atlas->pages()[page].premultipliedAlpha;
}

void SkeletonAnimation::draw(engine::DrawList& list, const engine::AffineTransform& nodeToWorld) {
  const engine::Color3B& tint = getDisplayedColor();
  const float opacity = getDisplayedOpacity() / 255.0f;
  const engine::Color4F& skeletonColor = _skeleton->color;
  // Attachments on one page go out as one command, in the list's arenas.
  int batchPage = -1;
  // Slots go out in list order and are not regrouped by page, so pages 0, 0, 1, 0 make three
  // commands.
  for (const Slot& slot : _skeleton->slots()) {
    const Attachment* attachment = slot.attachment;
    if (!attachment || !attachment->region || attachment->vertexCount <= 0 || slot.color.a <= 0)
      continue;
    const int page = attachment->region->page;
    // A node made by createWithData without page textures stops here for each slot and draws
    // nothing.
    if (page < 0 || page >= static_cast<int>(_pageTextures.size())) continue;
    float a = skeletonColor.a * slot.color.a * attachment->color.a * opacity;
    // Tested before a command is opened, so a fully transparent attachment does not split a batch.
    if (a <= 0) continue;
    // Indices are 16 bits: a batch that would outgrow them starts over.
    if (page != batchPage ||
        list.openVertexCount() + static_cast<size_t>(attachment->vertexCount) > kMaxBatchVertices) {
      // Reached by the first attachment drawn, since batchPage starts at -1, by a change of page,
      // and by a full batch: 65000 open vertices plus 600 new ones would pass 65535.
      list.beginTriangles(_pageTextures[page]);
      batchPage = page;
    }
    float r = tint.r / 255.0f * skeletonColor.r * slot.color.r * attachment->color.r;
    float g = tint.g / 255.0f * skeletonColor.g * slot.color.g * attachment->color.g;
    float b = tint.b / 255.0f * skeletonColor.b * slot.color.b * attachment->color.b;
    // Texels already multiplied by their alpha need a tint multiplied the same way, or faded parts
    // look too bright: red 1 at alpha 0.5 goes out as 128, not 255.
    if (premultiplied(page)) {
      r *= a;
      g *= a;
      b *= a;
    }
    const engine::Color4B color(toByte(r), toByte(g), toByte(b), toByte(a));
    _skeleton->computeWorldVertices(slot, _worldVertices.data());
    addAttachment(list, *attachment, nodeToWorld, color);
  }
}

void SkeletonAnimation::addAttachment(engine::DrawList& list, const Attachment& attachment,
                                      const engine::AffineTransform& transform,
                                      engine::Color4B color) const {
  // Read through locals: a vertex written to the list could alias anything read through a
  // pointer (its colour is bytes), which would reload every input once a vertex.
  const engine::AffineTransform t = transform;
  const float* world = _worldVertices.data();
  const float* uvs = attachment.uvs.data();
  const int count = attachment.vertexCount;
  // Must be read before appendVertices adds to the count. With 4 vertices already open, a quad's
  // indices 0, 1, 2 become 4, 5, 6.
  const auto first = static_cast<unsigned short>(list.openVertexCount());
  engine::TexturedVertex* vertex = list.appendVertices(static_cast<size_t>(count));
  // Leaving before the indices are added keeps the command free of triangles that refer to
  // vertices it does not have.
  if (!vertex) return;
  for (int i = 0; i < count; ++i) {
    const float x = world[2 * i], y = world[2 * i + 1];
    vertex[i] = {
        {t.a * x + t.c * y + t.tx, t.b * x + t.d * y + t.ty}, {uvs[2 * i], uvs[2 * i + 1]}, color};
  }
  const size_t indexCount = attachment.triangles.size();
  const unsigned short* from = attachment.triangles.data();
  unsigned short* to = list.appendIndices(indexCount);
  for (size_t i = 0; i < indexCount; ++i)
    to[i] = static_cast<unsigned short>(first + from[i]);
}

engine::Rect SkeletonAnimation::getBoundingBox() const {
  // Measures the pose as last built, so an animation set since then does not change the box until
  // the next update.
  return getNodeToParentAffineTransform().apply(_skeleton->getBounds());
}

}  // namespace skeleton
