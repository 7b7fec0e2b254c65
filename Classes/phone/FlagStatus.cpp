/*
 * Shows one flag sprite, loaded from the folder of the current language. The language is read only
 * while a flag is being added, so a later change shows once updateFlag is called.
 */
#include "phone/FlagStatus.h"

#include "app/LocalizationManager.h"
#include "app/ThemeManager.h"
#include "engine/base/Log.h"
#include "engine/nodes/Sprite.h"

FlagStatus* FlagStatus::create() {
  return engine::createAutoreleased<FlagStatus>();
}

FlagStatus* FlagStatus::createFlagStatus() {
  return create();
}

FlagStatus::~FlagStatus() = default;

bool FlagStatus::init() {
  if (!Node::init()) {
    return false;
  }
  addCurrentFlag();
  return true;
}

void FlagStatus::updateFlag() {
  // Null after a failed load; otherwise the old flag leaves first, so two never overlap.
  if (flagSprite) {
    flagSprite->removeFromParent();
    flagSprite = nullptr;
  }
  addCurrentFlag();
}

void FlagStatus::addCurrentFlag() {
  const std::string folder =
      LocalizationManager::getLocalizableFolderName(ThemeManager::getCurrentLanguage());
  const std::string file = "localization/" + folder + "/Flag.png";
  flagSprite = engine::Sprite::create(file);
  if (!flagSprite) {
    // The bar stays usable without a flag.
    engine::logError("FlagStatus: no flag image %s", file.c_str());
    return;
  }
  addChild(flagSprite);
}
