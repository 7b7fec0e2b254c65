/*
 * Builds, but does not run, the action sequences for touched background objects. Every builder
 * collects its steps, moves or squashes an optional partner through TargetedAction in the same
 * step, and appends the caller's done callback last. Turns are relative while moves and scales are
 * absolute, so the angles of a sequence have to add up to zero for the object to end as it began.
 * The caller must not start a second reaction on an object before done has run.
 */
#include "call/BgObjectReactions.h"

#include <vector>

#include "engine/actions/Actions.h"

using engine::CallFunc;
using engine::FiniteTimeAction;
using engine::MoveTo;
using engine::RotateBy;
using engine::ScaleTo;
using engine::Sequence;
using engine::Spawn;
using engine::TargetedAction;
using engine::Vec2;

namespace {

// Runs the members together, or the only one alone.
FiniteTimeAction* together(const std::vector<FiniteTimeAction*>& members) {
  // The list must not be empty, as front() needs a member.
  return members.size() == 1 ? members.front() : Spawn::create(members);
}

// A sequence of turns by the given angles, each lasting `seconds`.
void appendTurns(std::vector<FiniteTimeAction*>& steps, float seconds,
                 std::initializer_list<float> angles) {
  for (float angle : angles)
    steps.push_back(RotateBy::create(seconds, angle));
}

}  // namespace

// Each bounce is two steps, up to its peak and down to rest. With rest.y 100, height 200, factor
// 0.1 and bounces 1 and 0.75, the hop height is 20, the peaks lie at 120 and 115, and the second
// bounce's moves take 0.3 * 115 / 120 = 0.2875 s for a base duration of 0.3 s.
FiniteTimeAction* hopAction(const HopSpec& spec, const Vec2& rest, float height,
                            engine::Node* partner, const std::function<void()>& done) {
  const float hopHeight = spec.heightFactor * (spec.heightFromY ? rest.y : height);
  std::vector<FiniteTimeAction*> steps;
  for (size_t i = 0; i < spec.bounces.size(); ++i) {
    const float peak = rest.y + spec.bounces[i] * hopHeight;
    float seconds = spec.duration;
    if (i > 0) {
      const float reference = spec.timedAgainstPrevious ? spec.bounces[i - 1] : spec.bounces[0];
      // The ratio compares the peaks' y positions, not the heights above rest, so an object
      // standing high up speeds up only a little. The base duration is scaled each time, not the
      // previous bounce's shortened one.
      seconds = spec.duration * peak / (rest.y + reference * hopHeight);
    }
    for (int down = 0; down < 2; ++down) {
      std::vector<FiniteTimeAction*> members;
      members.push_back(MoveTo::create(seconds, down ? rest : Vec2(rest.x, peak)));
      // Steps count up and down separately: bounce index 1 on its way down is step 3. Turn and
      // squash keep the base duration even where the move is shorter.
      const size_t step = 2 * i + down;
      if (step < spec.rotations.size()) {
        members.push_back(RotateBy::create(spec.duration, spec.rotations[step]));
      }
      if (partner && i < spec.partnerScales.size()) {
        const float scale = down ? 1.0f : spec.partnerScales[i];
        members.push_back(TargetedAction::create(partner, ScaleTo::create(spec.duration, scale)));
      }
      steps.push_back(together(members));
    }
  }
  steps.push_back(CallFunc::create(done));
  return Sequence::create(steps);
}

FiniteTimeAction* wobbleAction(const std::function<void()>& done) {
  std::vector<FiniteTimeAction*> steps;
  // The angle runs 15, 0, -12, 0, 12, 0, -10, 0, 10, 0, -8, 0, so the swing dies down and ends
  // where it started. Changing one value means balancing another.
  appendTurns(steps, 0.1f, {15, -15, -12, 12, 12, -12, -10, 10, 10, -10, -8, 8});
  steps.push_back(CallFunc::create(done));
  return Sequence::create(steps);
}

// Both nodes move by the object's width: from x 500 with a width of 80 it goes to 420 and back.
// The turns of -190 and 190 cancel out. The partner's rest is read only when there is a partner.
FiniteTimeAction* rollAction(const Vec2& rest, float width, engine::Node* partner,
                             const Vec2& partnerRest, const std::function<void()>& done) {
  std::vector<FiniteTimeAction*> away = {MoveTo::create(0.9f, Vec2(rest.x - width, rest.y)),
                                         RotateBy::create(0.9f, -190)};
  std::vector<FiniteTimeAction*> back = {MoveTo::create(0.9f, rest), RotateBy::create(0.9f, 190)};
  if (partner) {
    away.push_back(TargetedAction::create(
        partner, MoveTo::create(0.9f, Vec2(partnerRest.x - width, partnerRest.y))));
    back.push_back(TargetedAction::create(partner, MoveTo::create(0.9f, partnerRest)));
  }
  return Sequence::create(together(away), together(back), CallFunc::create(done));
}

FiniteTimeAction* swayAction(engine::Node* partner, const std::function<void()>& done) {
  struct Swing {
    float seconds;
    float angle;
    float partnerScale;
  };
  // The angles cancel in pairs, and each second swing returns the partner to scale 1.0.
  static const Swing kSwings[] = {
      {0.9f, -15, 0.9f}, {0.9f, 15, 1.0f}, {0.6f, -10, 0.9f}, {0.6f, 10, 1.0f}};
  std::vector<FiniteTimeAction*> steps;
  for (const Swing& swing : kSwings) {
    std::vector<FiniteTimeAction*> members = {RotateBy::create(swing.seconds, swing.angle)};
    if (partner) {
      members.push_back(
          TargetedAction::create(partner, ScaleTo::create(swing.seconds, swing.partnerScale)));
    }
    steps.push_back(together(members));
  }
  steps.push_back(CallFunc::create(done));
  return Sequence::create(steps);
}

FiniteTimeAction* plantWobbleAction(int direction, const std::function<void()>& done) {
  // The direction multiplies each angle, so its sign picks the first side. For 1 the plant passes
  // through 10, 0, -10, 0, then 5, 0, -5, 0 at twice the pace.
  const int d = direction;
  std::vector<FiniteTimeAction*> steps;
  for (int angle : {10 * d, -10 * d, -10 * d, 10 * d}) {
    steps.push_back(RotateBy::create(0.16f, static_cast<float>(angle)));
  }
  for (int angle : {5 * d, -5 * d, -5 * d, 5 * d}) {
    steps.push_back(RotateBy::create(0.08f, static_cast<float>(angle)));
  }
  steps.push_back(CallFunc::create(done));
  return Sequence::create(steps);
}
