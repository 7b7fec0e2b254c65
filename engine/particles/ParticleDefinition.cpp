/*
 * Turns a parsed property list into a ParticleDefinition, checking each value's type and range on
 * the way. readParticleDefinition runs every known key through one FieldReader, which writes into
 * a local definition and stops at the first bad value, leaving its message in the caller's error
 * string. Once all keys have passed, the values that depend on others are settled and the result
 * is copied out.
 */
#include "engine/particles/ParticleDefinition.h"

#include <cmath>
#include <limits>

namespace engine {
namespace {

// Upper bound on particles per emitter; a larger count in a file is refused.
constexpr double kMaxParticleCount = 100000;

// Holds references to the dictionary and the error string, so both must outlive the reader. An
// absent key counts as success and leaves the target alone, which is how the struct's defaults
// survive.
class FieldReader {
 public:
  FieldReader(const PlistValue& dict, std::string& error) : _dict(dict), _error(error) {}

  bool number(const char* key, float& out) {
    const PlistValue* v = _dict.find(key);
    if (!v) return true;
    double d = 0;
    // The range is checked while the value is still a double, because converting one beyond
    // float's range is undefined.
    if (!v->getNumber(d) || std::fabs(d) > std::numeric_limits<float>::max()) {
      return fail(key, "expected a number");
    }
    out = static_cast<float>(d);
    return true;
  }

  bool count(const char* key, int& out) {
    const PlistValue* v = _dict.find(key);
    if (!v) return true;
    double d = 0;
    if (!v->getNumber(d) || d < 0 || d > kMaxParticleCount) {
      return fail(key, "expected a particle count from 0 to 100000");
    }
    // The cast drops a fraction: 12.7 becomes 12.
    out = static_cast<int>(d);
    return true;
  }

  bool integer(const char* key, int& out, int low, int high) {
    const PlistValue* v = _dict.find(key);
    if (!v) return true;
    double d = 0;
    if (!v->getNumber(d) || d < low || d > high) return fail(key, "out of range");
    out = static_cast<int>(d);
    return true;
  }

  // Builds four keys from the prefix, so "startColor" reads startColorRed, startColorGreen,
  // startColorBlue and startColorAlpha. Each channel may be absent by itself and then keeps its
  // default.
  bool colour(const char* prefix, Color4F& out) {
    std::string p(prefix);
    return number((p + "Red").c_str(), out.r) && number((p + "Green").c_str(), out.g) &&
           number((p + "Blue").c_str(), out.b) && number((p + "Alpha").c_str(), out.a);
  }

  bool text(const char* key, std::string& out) {
    const PlistValue* v = _dict.find(key);
    if (!v) return true;
    if (v->type() != PlistValue::Type::String) return fail(key, "expected a string");
    out = v->text();
    return true;
  }

  bool has(const char* key) const { return _dict.find(key) != nullptr; }

 private:
  bool fail(const char* key, const char* what) {
    _error = std::string(key) + ": " + what;
    return false;
  }

  const PlistValue& _dict;
  std::string& _error;
};

}  // namespace

bool readParticleDefinition(const PlistValue& root, ParticleDefinition& out, std::string& error) {
  if (root.type() != PlistValue::Type::Dictionary) {
    error = "top level is not a dictionary";
    return false;
  }
  // Filling a local keeps the caller's definition unchanged when a later key turns out to be bad.
  ParticleDefinition d;
  FieldReader r(root, error);
  int emitter = 0;
  bool ok = r.count("maxParticles", d.maxParticles) && r.number("duration", d.duration) &&
            r.number("particleLifespan", d.particleLifespan) &&
            r.number("particleLifespanVariance", d.particleLifespanVariance) &&
            r.number("emissionRate", d.emissionRate) && r.number("angle", d.angle) &&
            r.number("angleVariance", d.angleVariance) && r.number("speed", d.speed) &&
            r.number("speedVariance", d.speedVariance) && r.number("gravityx", d.gravity.x) &&
            r.number("gravityy", d.gravity.y) &&
            r.number("radialAcceleration", d.radialAcceleration) &&
            r.number("radialAccelVariance", d.radialAccelVariance) &&
            r.number("tangentialAcceleration", d.tangentialAcceleration) &&
            r.number("tangentialAccelVariance", d.tangentialAccelVariance) &&
            r.number("sourcePositionVariancex", d.sourcePositionVariance.x) &&
            r.number("sourcePositionVariancey", d.sourcePositionVariance.y) &&
            r.colour("startColor", d.startColor) &&
            r.colour("startColorVariance", d.startColorVariance) &&
            r.colour("finishColor", d.finishColor) &&
            r.colour("finishColorVariance", d.finishColorVariance) &&
            r.number("startParticleSize", d.startParticleSize) &&
            r.number("startParticleSizeVariance", d.startParticleSizeVariance) &&
            r.number("finishParticleSize", d.finishParticleSize) &&
            r.number("finishParticleSizeVariance", d.finishParticleSizeVariance) &&
            r.number("rotationStart", d.rotationStart) &&
            r.number("rotationStartVariance", d.rotationStartVariance) &&
            r.number("rotationEnd", d.rotationEnd) &&
            r.number("rotationEndVariance", d.rotationEndVariance) &&
            r.integer("emitterType", emitter, 0, 1) && r.number("maxRadius", d.maxRadius) &&
            r.number("maxRadiusVariance", d.maxRadiusVariance) &&
            r.number("minRadius", d.minRadius) && r.number("rotatePerSecond", d.rotatePerSecond) &&
            r.number("rotatePerSecondVariance", d.rotatePerSecondVariance) &&
            r.integer("positionType", d.positionType, 0, 2) &&
            r.text("textureFileName", d.textureFileName);
  if (!ok) return false;
  // The limits given for emitterType leave only 0 or 1, the two enumerators.
  d.emitterType = static_cast<ParticleDefinition::EmitterMode>(emitter);
  if (d.particleLifespan < 0) d.particleLifespan = 0;
  // Asks for the key, not the value, so a file that states a rate of 0 keeps it. Otherwise 200
  // particles with a lifespan of 4 give 50 per second. The lifespan must already be clamped here,
  // and a lifespan of 0 gives rate 0 instead of a division by zero.
  if (!r.has("emissionRate")) {
    d.emissionRate = d.particleLifespan > 0 ? d.maxParticles / d.particleLifespan : 0;
  }
  if (d.emissionRate < 0) d.emissionRate = 0;
  out = d;
  return true;
}

}  // namespace engine
