/*
 * Connects the layout reader to PhoneGameScene: the reader's node request is answered with
 * PhoneGameScene::create().
 */
#include "phone/PhoneGameSceneLoader.h"

#include "phone/PhoneGameScene.h"

PhoneGameSceneLoader* PhoneGameSceneLoader::loader() {
  return engine::createAutoreleased<PhoneGameSceneLoader>();
}

engine::Node* PhoneGameSceneLoader::createNode(engine::Node*, engine::LayoutReader*) {
  return PhoneGameScene::create();
}
