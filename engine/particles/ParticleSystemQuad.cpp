/*
 * Connects the particle simulation to the scene graph. A definition comes from the cache or from a
 * file parsed on first use, and initWithDefinition builds the emitter from it, which the other
 * methods need before they can run. While the node is scheduled, update steps the emitter with the
 * node's current world position. draw then turns the live particles into textured quads, placed
 * according to the position type.
 */
#include "engine/particles/ParticleSystemQuad.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <vector>

#include "engine/base/Log.h"
#include "engine/particles/ParticleDefinitionCache.h"
#include "engine/renderer/DrawList.h"
#include "engine/resources/PlistReader.h"
#include "engine/resources/ResourceAccess.h"

namespace engine {
namespace {

// Each system gets its own seed from a counter: runs stay reproducible, and the game's random
// sources are never touched.
uint64_t nextSeed() {
  static std::atomic<uint64_t> counter{0x5eedull};
  return counter.fetch_add(1);
}

}  // namespace

// The default definition has a limit and a rate of 0, so such a system emits nothing until both
// are set.
bool ParticleSystem::init() {
  return initWithDefinition(ParticleDefinition());
}

bool ParticleSystem::initWithDefinition(const ParticleDefinition& definition) {
  if (!Node::init()) return false;
  _emitter = std::make_unique<ParticleEmitter>(definition, nextSeed());
  // Needs a value from 0 to 2, in the order of the enumerators; readParticleDefinition enforces
  // that range for files.
  _positionType = static_cast<PositionType>(definition.positionType);
  _textureFile = definition.textureFileName;
  _texturePath = _textureFile.empty() ? "" : resolveResourcePath(_textureFile);
  _textureKey = _texturePath.empty() ? _textureFile : _texturePath;
  setAnchorPoint(Vec2(0.5f, 0.5f));
  return true;
}

namespace {

// The file's definition, cached; null when the file cannot be read (`readable` false) or parsed
// (`error` says why).
const ParticleDefinition* loadDefinition(const std::string& fullPath, bool& readable,
                                         std::string& error) {
  // Stays true for a cache hit and for a parse failure, so the caller can tell an unreadable file
  // from a malformed one. Failures are not cached: the next request tries the file again.
  readable = true;
  if (const ParticleDefinition* cached = findCachedParticleDefinition(fullPath)) return cached;
  std::vector<unsigned char> bytes;
  if (fullPath.empty() || !readResourceFile(fullPath, bytes)) {
    readable = false;
    return nullptr;
  }
  PlistValue root;
  ParticleDefinition definition;
  if (!parsePlist(reinterpret_cast<const char*>(bytes.data()), bytes.size(), root, error) ||
      !readParticleDefinition(root, definition, error))
    return nullptr;
  return &cacheParticleDefinition(fullPath, definition);
}

}  // namespace

bool ParticleSystem::initWithFile(const std::string& plistFile) {
  bool readable = true;
  std::string error;
  const ParticleDefinition* definition =
      loadDefinition(resolveResourcePath(plistFile), readable, error);
  // The emitter copies the definition, so setters on this system leave the cached one as it was.
  if (definition) return initWithDefinition(*definition);
  if (!readable) {
    logError("ParticleSystem: cannot read %s", plistFile.c_str());
  } else {
    logError("ParticleSystem: %s: %s", plistFile.c_str(), error.c_str());
  }
  return false;
}

bool ParticleSystem::preloadFile(const std::string& plistFile) {
  bool readable = true;
  std::string error;
  const ParticleDefinition* definition =
      loadDefinition(resolveResourcePath(plistFile), readable, error);
  if (!definition) return false;
  // Its texture's folder is listed now too, not by the first system's frame.
  if (!definition->textureFileName.empty()) resolveResourcePath(definition->textureFileName);
  return true;
}

void ParticleSystem::onEnter() {
  Node::onEnter();
  scheduleUpdate();
}

void ParticleSystem::update(float dt) {
  // Taken in every step, so particles from a moving node each record the place where they were
  // emitted.
  _emitter->update(dt, convertToWorldSpace(Vec2()));
  // Removal comes last because the parent may hold the final reference, after which no member may
  // be touched.
  if (_autoRemoveOnFinish && _emitter->isFinished()) {
    unscheduleUpdate();
    removeFromParent();
  }
}

ParticleSystemQuad* ParticleSystemQuad::create(const std::string& plistFile) {
  return createAutoreleasedWith<ParticleSystemQuad>(
      [&](ParticleSystemQuad& system) { return system.initWithFile(plistFile); });
}

ParticleSystemQuad* ParticleSystemQuad::createWithDefinition(const ParticleDefinition& definition) {
  return createAutoreleasedWith<ParticleSystemQuad>(
      [&](ParticleSystemQuad& system) { return system.initWithDefinition(definition); });
}

}  // namespace engine

namespace engine {

void ParticleSystemQuad::draw(DrawList& list, const AffineTransform& nodeToWorld) {
  const auto& particles = _emitter->particles();
  if (particles.empty()) return;
  list.beginTriangles(_textureKey);
  // Indices are 16 bits: a larger system goes out in several commands. Each command's corners
  // are written into room the list hands out for them all at once.
  constexpr size_t kQuadsPerCommand = 65000 / 4;
  // One command holds 16250 quads, or 65000 vertices, so its highest index is 64999 and fits in 16
  // bits. 20000 particles go out as 16250 and then 3750.
  for (size_t done = 0; done < particles.size();) {
    if (done > 0) list.beginTriangles(_textureKey);
    const size_t quads = std::min(kQuadsPerCommand, particles.size() - done);
    // The room requested must match the four vertices per particle that makeCorners writes, as it
    // does no bounds check.
    makeCorners(particles.data() + done, quads, nodeToWorld, list.appendVertices(4 * quads));
    unsigned short* index = list.appendIndices(6 * quads);
    for (size_t q = 0; q < quads; ++q, index += 6) {
      // Indices restart at 0 in each command. Quad 2 has base 8 and gives the triangles 8, 9, 10
      // and 8, 10, 11.
      const auto base = static_cast<unsigned short>(4 * q);
      const unsigned short corners[6] = {0, 1, 2, 0, 2, 3};
      for (int k = 0; k < 6; ++k)
        index[k] = static_cast<unsigned short>(base + corners[k]);
    }
    done += quads;
  }
}

void ParticleSystemQuad::makeCorners(const Particle* particles, size_t count,
                                     const AffineTransform& nodeToWorld,
                                     TexturedVertex* out) const {
  const AffineTransform transform = nodeToWorld;
  const PositionType positionType = _positionType;
  // The node's scale, for particles drawn in world space.
  const float scale = Vec2(transform.a, transform.b).length();
  const Vec2 emitterWorld = transform.apply(Vec2());
  const uint8_t opacity = getDisplayedOpacity();
  for (const Particle* end = particles + count; particles != end; ++particles) {
    const Particle& p = *particles;
    // GROUPED particles follow the whole node transform, rotation included. FREE ones stay where
    // they were emitted, and for RELATIVE the start position cancels out, leaving the node's
    // present position plus the scaled offset. Emitted at (100, 0) with offset (5, 0) and scale 2,
    // a particle whose node is now at (150, 0) is drawn at (110, 0) when FREE and at (160, 0) when
    // RELATIVE.
    const Vec2 centre =
        positionType == PositionType::GROUPED
            ? transform.apply(p.position)
            : p.startPosition + p.position * scale +
                  (positionType == PositionType::RELATIVE ? emitterWorld - p.startPosition
                                                          : Vec2());
    const float half = p.size * scale / 2;
    // The casts truncate: a channel of 0.5 gives 127. Alpha is multiplied by the node's opacity
    // instead of 255, so 0.5 at opacity 200 gives 100.
    const Color4B colour(
        static_cast<uint8_t>(p.color.r * 255), static_cast<uint8_t>(p.color.g * 255),
        static_cast<uint8_t>(p.color.b * 255), static_cast<uint8_t>(p.color.a * opacity));
    // Unrotated particles (most definitions) are the square itself: no sine, cosine or turn.
    Vec2 corners[4] = {centre + Vec2(-half, -half), centre + Vec2(half, -half),
                       centre + Vec2(half, half), centre + Vec2(-half, half)};
    if (p.rotation != 0) {
      // The angle is negated so that a positive rotation turns clockwise where y points up.
      const float c = std::cos(-p.rotation * 3.14159265f / 180);
      const float s = std::sin(-p.rotation * 3.14159265f / 180);
      auto corner = [&](float x, float y) { return centre + Vec2(x * c - y * s, x * s + y * c); };
      corners[0] = corner(-half, -half);
      corners[1] = corner(half, -half);
      corners[2] = corner(half, half);
      corners[3] = corner(-half, half);
    }
    *out++ = {corners[0], Vec2(0, 1), colour};
    *out++ = {corners[1], Vec2(1, 1), colour};
    *out++ = {corners[2], Vec2(1, 0), colour};
    *out++ = {corners[3], Vec2(0, 0), colour};
  }
}

}  // namespace engine
