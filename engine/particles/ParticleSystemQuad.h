#pragma once

#include <memory>
#include <string>

#include "engine/base/InternedString.h"
#include "engine/particles/ParticleEmitter.h"
#include "engine/renderer/DrawList.h"
#include "engine/scene/Node.h"

namespace engine {

// A particle system node made from a particle definition file (an XML property list found
// through the search paths). It simulates in its own update and draws one textured quad per
// particle. Finished systems stay in the tree unless auto-removal is on.
class ParticleSystem : public Node {
 public:
  enum class PositionType { FREE, RELATIVE, GROUPED };

  bool init() override;
  bool initWithFile(const std::string& plistFile);
  bool initWithDefinition(const ParticleDefinition& definition);
  // Reads and keeps the file's definition (and finds its texture) ahead of its first system, so
  // that frame neither parses nor looks up. Silent: a missing or broken file is reported by the
  // system that asks for it.
  static bool preloadFile(const std::string& plistFile);

  void onEnter() override;
  void update(float dt) override;

  void setStartColor(const Color4F& color) { _emitter->definition().startColor = color; }
  const Color4F& getStartColor() const { return _emitter->definition().startColor; }
  void setEndColor(const Color4F& color) { _emitter->definition().finishColor = color; }
  const Color4F& getEndColor() const { return _emitter->definition().finishColor; }
  void setTotalParticles(int total) { _emitter->setTotalParticles(total); }
  int getTotalParticles() const { return _emitter->getTotalParticles(); }
  void setDuration(float duration) { _emitter->definition().duration = duration; }
  float getDuration() const { return _emitter->definition().duration; }
  void setEmissionRate(float rate) { _emitter->definition().emissionRate = rate; }
  float getEmissionRate() const { return _emitter->definition().emissionRate; }
  void setPositionType(PositionType type) { _positionType = type; }
  PositionType getPositionType() const { return _positionType; }
  void setAutoRemoveOnFinish(bool autoRemove) { _autoRemoveOnFinish = autoRemove; }
  bool isAutoRemoveOnFinish() const { return _autoRemoveOnFinish; }
  const std::string& getTextureFileName() const { return _textureFile; }

  void stopSystem() { _emitter->stop(); }
  void resetSystem() { _emitter->reset(); }
  bool isActive() const { return _emitter->isActive(); }
  size_t getParticleCount() const { return _emitter->particles().size(); }
  const ParticleEmitter& getEmitter() const { return *_emitter; }

 protected:
  std::unique_ptr<ParticleEmitter> _emitter;
  PositionType _positionType = PositionType::FREE;
  bool _autoRemoveOnFinish = false;
  std::string _textureFile;
  std::string _texturePath;
  InternedString _textureKey;  // the path, or the file name when unresolved
};

class ParticleSystemQuad : public ParticleSystem {
 public:
  // Null, with a logged error, for a missing or malformed definition file.
  static ParticleSystemQuad* create(const std::string& plistFile);
  static ParticleSystemQuad* createWithDefinition(const ParticleDefinition& definition);

  void draw(DrawList& list, const AffineTransform& transform) override;

 private:
  // Four vertices a particle, in the order they are drawn.
  void makeCorners(const Particle* particles, size_t count, const AffineTransform& nodeToWorld,
                   TexturedVertex* out) const;
};

}  // namespace engine
