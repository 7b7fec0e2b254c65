#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/base/Types.h"
#include "grownups/PopupLayer.h"

namespace engine {
class LayerColor;
class Node;
class Sprite;
}  // namespace engine

// What the language chooser tells its owner.
enum LanguagePopupEvents {
  LANGUAGE_CHANGED = 0,       // another language was chosen and stored; the closing follows
  LANGUAGE_POPUP_CLOSED = 1,  // the closing animation has ended; the owner removes the popup
};

// The language chooser: twenty languages in two columns, each a flag and a name, with a marker
// behind the chosen one. A choice is stored as "theme-language"; it picks the language theme's
// digit sounds and the status bar's flag, nothing else.
class LanguagePopup : public PopupLayer {
 public:
  using Listener = std::function<void(LanguagePopupEvents)>;

  static LanguagePopup* createPopup();
  static LanguagePopup* create();

  LanguagePopup();
  bool init() override;

  // The twenty languages offered, in the grid's order: the folder names of all known languages
  // but Vietnamese, Thai and Chinese-Traditional.
  static std::vector<std::string> offeredLanguages();

  // Replaces the listener. Without one the popup reports to nobody.
  virtual void addEventListener(const Listener& listener);

  // The nine-part card of that size, with its transparent button.
  engine::Node* createBg(const engine::Size& size);
  // One item: flag, name and a transparent button over the whole item.
  engine::Node* createItem(const engine::Size& size, const std::string& language);
  void buttonPressed(std::string language);
  void closePopup();

  // Read-outs for the screens and tests.
  const std::vector<std::string>& getLanguages() const { return languages; }
  const std::vector<engine::Node*>& getItems() const { return items; }
  const std::vector<engine::ui::Button*>& getControls() const { return controls; }
  engine::Node* getCard() const { return card; }
  engine::Sprite* getMarker() const { return marker; }
  engine::LayerColor* getDimLayer() const { return dimLayer; }
  engine::Vec2 getCardRestPosition() const { return cardRestPosition; }
  engine::Vec2 getCardOutPosition() const { return cardOutPosition; }

 private:
  // The steps of init(), in their order.
  engine::Size cardSizeFor(const engine::Size& itemSize) const;
  void addCard(const engine::Size& cardSize);
  void addCloseButton(const engine::Size& cardSize);
  void addItems(const engine::Size& itemSize, const engine::Size& cardSize);

  // Names the marker after `language` and puts it behind that language's item, if shown.
  void markLanguage(const std::string& language);
  void onLanguageItemTouched(const std::string& language);
  void onLanguageCloseTouched();
  void onLanguageOutsideTouched();
  void reportLanguagePopupClosed();
  void report(LanguagePopupEvents event);

  Listener listener;
  engine::LayerColor* dimLayer = nullptr;
  engine::Node* card = nullptr;
  engine::Vec2 cardRestPosition;
  engine::Vec2 cardOutPosition;
  engine::Sprite* marker = nullptr;
  std::vector<engine::Node*> items;
  std::vector<std::string> languages;
};
