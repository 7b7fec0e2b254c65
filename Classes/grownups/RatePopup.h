#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/base/Types.h"
#include "engine/input/EventListenerTouch.h"
#include "engine/scene/Layer.h"
#include "grownups/LockType.h"

namespace engine {
class LayerColor;
class Node;
class Sprite;
namespace ui {
class Button;
}
}  // namespace engine

class CalcPopup;

// What the rating popup reports first; the second int is always 1.
enum RatePopupResult {
  RATE_RESULT_CLOSED = 0,    // closed, or the parental gate was not passed
  RATE_RESULT_REVIEW = 1,    // gate passed, the store page is opened
  RATE_RESULT_FEEDBACK = 2,  // gate passed, the feedback mail is opened
};

// The star-rating popup. The child lights one to five stars by touching or sliding over the row
// and confirms with OK; one to three stars offer a feedback mail, four or five a store review.
// Either offer passes the parental gate first. The popup reports through one listener and never
// removes itself.
class RatePopup : public engine::Layer {
 public:
  using Listener = std::function<void(int, int)>;

  static RatePopup* createPopup(bool);
  static RatePopup* create();

  RatePopup();
  ~RatePopup() override;
  bool init() override;

  // Replaces the listener. It is called with (result, 1) and may remove the popup.
  virtual void addEventListener(const Listener& listener);

  bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
  void onTouchMoved(engine::Touch* touch, engine::Event* event) override;
  void onTouchEnded(engine::Touch* touch, engine::Event* event) override;
  void onTouchCancelled(engine::Touch* touch, engine::Event* event) override;

  // The star under a point in the card's coordinates, or -1. A point on the border of two fifths
  // belongs to the left one; the area's left edge belongs to none.
  int getCurrentStartSelected(const engine::Vec2& point) const;
  static void setStarActive(engine::Node* star, bool active);
  void setTouchEnable(bool enable);

  void okButtonClicked();
  void reviewButtonClicked();
  void feedbackButtonPressed();
  void onSwipe1(LockType lockType, std::string payload);
  // Work from constants, the device language and the platform only: the popup may be gone.
  static void rateGame();
  static void sendEMail();
  static std::string convertToUrlString(std::string text);
  static std::string feedbackMailUrl();

  // Rule operations over the popup's own keys; the running app uses RateManager instead.
  void setStars(int n);
  void starClicked(int i);
  static int getLevelsScore();
  static void incrementLevelsScore();
  static bool shouldAutoPopup();
  static bool shouldShowRateButton();
  static bool popupWasShown();
  static void setPopupWasShown();
  static bool isRated();
  static void setIsRated(bool rated);
  static void setShouldShowRateButton(bool show);
  static std::string getMail();
  static std::string getSubject();
  // The subject for one language value; "Feedback" outside the table.
  static std::string subjectFor(int languageType);

  static constexpr int kCardTag = 100;
  static constexpr const char* kStoreUrl = "market://details?id=com.kelmora.phone";
  static constexpr const char* kBrandLine = "Kel Mora Kids Corner";

  // Read-outs for the screens and tests.
  engine::Sprite* getCard() const;
  const std::vector<engine::Node*>& getStars() const { return stars; }
  engine::LayerColor* getStarsArea() const { return starsArea; }
  engine::LayerColor* getDimLayer() const { return dimLayer; }
  CalcPopup* getCalcPopup() const { return calcPopup; }
  int getCurrentStarId() const { return currentStarId; }
  engine::ui::Button* getOkButton() const { return okButton; }
  engine::ui::Button* getReviewButton() const { return reviewButton; }
  engine::ui::Button* getFeedbackButton() const { return feedbackButton; }
  engine::Sprite* getRateText() const { return rateText; }
  engine::Sprite* getReviewText() const { return reviewText; }
  engine::Sprite* getFeedbackText() const { return feedbackText; }
  bool hasTouchListener() const { return touchListener != nullptr; }

 private:
  // The steps of init(), in their order.
  void addDimLayer();
  engine::Sprite* addCard();
  void addStars(engine::Sprite* card);
  void addStarsArea(engine::Sprite* card);
  void addTexts(engine::Sprite* card);
  void addOfferButtons(engine::Sprite* card);

  void onRateCloseTouched();
  void onRateOkTouched();
  void onRateReviewTouched();
  void onRateFeedbackTouched();
  // Hides the card and opens the gate for `lockType` on top of the popup.
  void openGate(LockType lockType);
  // Lights stars 0..k (k = -1: none) and takes k as the chosen star.
  void selectUpTo(int k);
  int starUnder(engine::Touch* touch) const;
  void showOkButton();
  void report(int result);

  std::vector<engine::Node*> stars;
  engine::LayerColor* starsArea = nullptr;
  engine::RefPtr<engine::EventListenerTouchOneByOne> touchListener;
  Listener listener;
  engine::LayerColor* dimLayer = nullptr;
  CalcPopup* calcPopup = nullptr;
  int currentStarId = -1;
  engine::ui::Button* okButton = nullptr;
  engine::ui::Button* reviewButton = nullptr;
  engine::ui::Button* feedbackButton = nullptr;
  engine::Sprite* rateText = nullptr;
  engine::Sprite* reviewText = nullptr;
  engine::Sprite* feedbackText = nullptr;
};
