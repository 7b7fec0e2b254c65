/*
 * Builds the visual effects that accompany a character's action: a flying kiss, two boomboxes with
 * note bursts, mixture bursts, rain and snow. The public functions take the effects layer and its
 * size, hang sprites and particle systems on that layer and run the delayed steps on it. Particle
 * effects go through groupedParticles, which loads the definition, sets how particles move and
 * optionally thins them out. Nothing is kept here between calls; the layer owns the nodes, and the
 * caller ends an effect by stopping the layer's actions and removing its children.
 */
#include "call/ActionEffects.h"

#include "engine/actions/Actions.h"
#include "engine/base/Log.h"
#include "engine/nodes/Sprite.h"
#include "engine/particles/ParticleSystemQuad.h"

using engine::CallFunc;
using engine::Color4F;
using engine::DelayTime;
using engine::Node;
using engine::ParticleSystem;
using engine::ParticleSystemQuad;
using engine::Size;
using engine::Sprite;
using engine::Vec2;

namespace action_effects {

namespace {

// A colour given as bytes, with the alpha as a fraction.
Color4F bytes(int red, int green, int blue, float alpha) {
  return Color4F(red / 255.0f, green / 255.0f, blue / 255.0f, alpha);
}

// One timed note burst: delay is in seconds from the start of the effect, and the colour channels
// are bytes from 0 to 255.
struct Burst {
  float delay;
  int red, green, blue;
};

// A burst of notes from the middle of a boombox; the right one's notes are mirrored.
void burstNotes(Node* boombox, const Color4F& colour, bool mirrored) {
  ParticleSystemQuad* notes = groupedParticles(kTunesParticles, false);
  if (!notes) return;
  // Start and end colour are the same, so a note keeps its colour for its whole life.
  notes->setStartColor(colour);
  notes->setEndColor(colour);
  if (mirrored) notes->setRotationSkewY(180);
  const Size box = boombox->getBoundingBox().size;
  boombox->addChild(notes, 100);
  notes->setPosition(box.width / 2, box.height / 2);
}

// A speaker that pumps forever.
void addSpeaker(Node* boombox, const char* file, float yFraction) {
  Sprite* speaker = Sprite::create(file);
  if (!speaker) return;
  const Size size = boombox->getContentSize();
  speaker->setPosition(0.5f * size.width, yFraction * size.height);
  boombox->addChild(speaker);
  // One pump takes 0.3 s: 0.1 s up to 1.1, 0.1 s back to 1.0 and 0.1 s of rest. It runs on the
  // speaker itself and so ends when the boombox is removed.
  speaker->runAction(engine::RepeatForever::create(
      engine::Sequence::create(engine::ScaleTo::create(0.1f, 1.1f),
                               engine::ScaleTo::create(0.1f, 1.0f), DelayTime::create(0.1f))));
}

// A boombox standing on the background's edge at x, centred in height; null when its image is
// missing.
Sprite* addBoombox(Node* layer, const Size& background, float x) {
  Sprite* boombox = Sprite::create("Boombox_1.png");
  if (!boombox) return nullptr;
  const float h = boombox->getContentSize().height;
  // The anchor is at the foot, so the later turn pivots there and y has to be the lower edge. With
  // a background 1000 high and a boombox 400 high, y is 300 and the box spans 300 to 700.
  boombox->setAnchorPoint(Vec2(0.5f, 0));
  boombox->setPosition(x, background.height / 2 - h / 2);
  layer->addChild(boombox);
  addSpeaker(boombox, "Boombox_2.png", 0.61f);
  addSpeaker(boombox, "Boombox_3.png", 0.246f);
  return boombox;
}

// The delays run side by side on the layer, not one after another. The callbacks hold the boombox
// as a bare pointer, so removing the boombox without stopping the layer's actions would let a
// later burst use a dead node.
void scheduleBursts(Node* layer, Node* boombox, const Burst (&bursts)[3], bool mirrored) {
  if (!boombox) return;
  for (const Burst& burst : bursts) {
    const Color4F colour = bytes(burst.red, burst.green, burst.blue, 1.0f);
    layer->runAction(engine::Sequence::create(
        DelayTime::create(burst.delay),
        CallFunc::create([boombox, colour, mirrored] { burstNotes(boombox, colour, mirrored); })));
  }
}

void mixtureBurst(Node* layer, const Size& background, int red, int green, int blue) {
  ParticleSystemQuad* burst = groupedParticles(kMixtureParticles, true);
  if (!burst) return;
  burst->setStartColor(bytes(red, green, blue, 0.5f));
  burst->setEndColor(bytes(red, green, blue, 0.7f));
  layer->addChild(burst, 100);
  burst->setPosition(background.width / 2, background.height / 4);
}

void addWeather(Node* layer, const std::string& file, bool halved, const Vec2& at, float scale) {
  ParticleSystemQuad* weather = groupedParticles(file, halved);
  if (!weather) return;
  layer->addChild(weather, 100);
  weather->setPosition(at);
  weather->setScale(scale);
}

}  // namespace

// Halving uses integer division, so a definition with 25 particles keeps 12.
ParticleSystemQuad* groupedParticles(const std::string& file, bool halved) {
  ParticleSystemQuad* particles = ParticleSystemQuad::create(file);
  if (!particles) {
    engine::logError("Calling page: no particle system from %s", file.c_str());
    return nullptr;
  }
  particles->setPositionType(ParticleSystem::PositionType::GROUPED);
  if (halved) particles->setTotalParticles(particles->getTotalParticles() / 2);
  return particles;
}

void addFlyingKiss(Node* layer, const Size& background) {
  Sprite* kiss = Sprite::create("kiss.png");
  if (!kiss) return;
  kiss->setScale(0.8f);
  kiss->setPosition(background.width / 2, background.height / 2);
  layer->addChild(kiss);
  // Growing for 0.2 s and shrinking for 0.8 s add up to the 1 s of the move and the fade, so the
  // three end together.
  auto* grow = engine::EaseSineInOut::create(engine::ScaleTo::create(0.2f, 1.2f));
  auto* shrink = engine::EaseSineInOut::create(engine::ScaleTo::create(0.8f, 0.2f));
  auto* flight = engine::Spawn::create(
      engine::Sequence::create(grow, shrink),
      engine::MoveTo::create(1.0f, Vec2(0.6f * background.width, 0.4f * background.height)),
      engine::FadeOut::create(1.0f));
  // The flight runs on the layer through a TargetedAction, so stopping the layer's actions also
  // stops the kiss. Its sprite is removed only once the flight is over.
  layer->runAction(
      engine::Sequence::create(engine::TargetedAction::create(kiss, flight),
                               CallFunc::create([kiss] { kiss->removeFromParent(); })));
}

void addBoomboxes(Node* layer, const Size& background) {
  // The delays interleave: left at 0, 1.2 and 2.4 s, right at 0.6, 1.8 and 3.0 s.
  static const Burst kLeft[3] = {{0, 254, 66, 124}, {1.2f, 1, 197, 226}, {2.4f, 252, 81, 81}};
  static const Burst kRight[3] = {{0.6f, 5, 199, 153}, {1.8f, 132, 199, 3}, {3.0f, 255, 210, 0}};
  Sprite* left = addBoombox(layer, background, 0);
  scheduleBursts(layer, left, kLeft, false);
  Sprite* right = addBoombox(layer, background, background.width);
  scheduleBursts(layer, right, kRight, true);
  if (left) left->runAction(engine::RotateTo::create(0.5f, 20));
  if (right) right->runAction(engine::RotateTo::create(0.5f, -20));
}

void scheduleMixtureBursts(Node* layer, const Size& background) {
  // Both delays count from this call because they are separate sequences; chained into one, the
  // second burst would come at 12.5 s. The size is captured by value since the caller's reference
  // may be gone by then.
  layer->runAction(engine::Sequence::create(
      DelayTime::create(3.5f),
      CallFunc::create([layer, background] { mixtureBurst(layer, background, 53, 150, 59); })));
  layer->runAction(engine::Sequence::create(
      DelayTime::create(9.0f),
      CallFunc::create([layer, background] { mixtureBurst(layer, background, 255, 123, 208); })));
}

void addRain(Node* layer, const Size& background, float scale) {
  addWeather(layer, kRainParticles, true, Vec2(background.width / 2, background.height), scale);
}

void addSnow(Node* layer, const Size& background, float scale) {
  addWeather(layer, kSnowStormParticles, true, Vec2(background.width / 2, background.height),
             scale);
  addWeather(layer, kSnowWindParticles, false, Vec2(background.width, background.height / 2),
             scale);
}

}  // namespace action_effects
