#pragma once

#include "engine/layout/NodeLoader.h"

// Creates the home screen for the layout files' root class "PhoneGameScene".
class PhoneGameSceneLoader : public engine::LayerLoader {
 public:
  static PhoneGameSceneLoader* loader();

 protected:
  engine::Node* createNode(engine::Node* parent, engine::LayoutReader* reader) override;
};
