#include "call/ActionButtonLayout.h"

#include <algorithm>

ActionButtonRows actionButtonRows(float stripHeight, float buttonBackgroundHeight) {
  return stripHeight > 3 * buttonBackgroundHeight ? ActionButtonRows::THREE : ActionButtonRows::TWO;
}

std::vector<ActionCont> threeRowOrder(const std::vector<ActionCont>& actions) {
  static const int kOrder[] = {1, 2, 3, 7, 6, 11, 4, 5, 8, 9, 10, 12};
  std::vector<ActionCont> ordered;
  for (int id : kOrder) {
    auto found = std::find_if(actions.begin(), actions.end(),
                              [id](const ActionCont& a) { return a.actionId == id; });
    if (found != actions.end()) ordered.push_back(*found);
  }
  for (const auto& action : actions) {
    if (std::find(std::begin(kOrder), std::end(kOrder), action.actionId) == std::end(kOrder)) {
      ordered.push_back(action);
    }
  }
  return ordered;
}

float twoRowTopOffset(const engine::Size& button) {
  return 0.48f * button.width;
}

engine::Vec2 actionButtonOffset(ActionButtonRows rows, int index, const engine::Size& strip,
                                const engine::Size& button, float endHalfWidth) {
  const float bw = button.width;
  const float bh = button.height;
  const float i = static_cast<float>(index);
  if (rows == ActionButtonRows::THREE) {
    const float gap = (0.8f * strip.width - 4 * bw) / 7;
    const float rowDistance = (strip.height - 3 * bh) / 6;
    if (index < 4) return engine::Vec2((i - 1) * (bw + gap) - endHalfWidth, bh + rowDistance);
    if (index < 8) return engine::Vec2((i - 5) * (bw + gap) - bw / 2 - endHalfWidth, 0);
    return engine::Vec2((i - 9) * (bw + gap) - endHalfWidth, -(bh + rowDistance));
  }
  if (index < 6) return engine::Vec2((i - 2) * 1.07f * bw - bw, twoRowTopOffset(button));
  return engine::Vec2((i - 8) * 1.07f * bw - 0.5f * bw, -0.48f * bh);
}
