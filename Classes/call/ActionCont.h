#pragma once

#include <string>
#include <utility>

// One action button's entry: the action's id and its name, which is both the stem of the
// button's images and the analytics value of the action. A plain value.
class ActionCont {
 public:
  ActionCont() = default;
  ActionCont(int id, std::string name) : actionId(id), actionName(std::move(name)) {}

  int actionId = 0;
  std::string actionName;
};
