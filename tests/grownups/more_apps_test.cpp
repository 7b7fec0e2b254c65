/*
 * Runs the page of app banners against two local servers, one for the shelf and one for
 * statistics, and checks banner layout, icon loading, taps, closing and reports. A test usually
 * calls storeShelf, then startLoad, then openShelf: the stored files and server replies must exist
 * before the load starts, and the number of icons must be known before the page lays out its
 * banners. Taps end in a fake Java openApplication that fills `opened`, while reports arrive at
 * the statistics server in the background and have to be waited for.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/JavaClasses.h"
#include "app/ServerSettings.h"
#include "engine/network/HttpClient.h"
#include "engine/nodes/Sprite.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/JavaBridge.h"
#include "engine/scene/Director.h"
#include "engine/scene/GLView.h"
#include "engine/scene/Scene.h"
#include "engine/ui/ScrollView.h"
#include "grownups/Md5Digest.h"
#include "grownups/MoreApps.h"
#include "grownups/ShelfManager.h"
#include "support/EngineTest.h"
#include "support/LogCapture.h"
#include "support/LoopbackServer.h"
#include "support/MainThreadPump.h"
#include "support/MediaFixtures.h"
#include "support/RecordingServer.h"
#include "support/TempDir.h"
#include "support/TestApplication.h"
#include "support/TinyPng.h"
#include "support/WorkSteps.h"

namespace {

using engine::JavaBridge;

// Keeps zero bytes, so the same PNG bytes can be stored, served and hashed as a string.
std::string bytes(const std::vector<unsigned char>& data) {
  return std::string(data.begin(), data.end());
}

std::string md5Of(const std::string& data) {
  return md5Hex(data.data(), data.size());
}

// A phone-shaped screen (1080 x 1920), the page's images in a temporary resource root, and a
// shelf of three apps already stored in the writable folder, so that loading it costs only the
// descriptor request. The last icon is fetched from the shelf server when `fetchLastIcon`.
class MoreAppsTest : public testing_support::EngineTest {
 protected:
  // The height given to moreApps-top.png in SetUp. The expected positions start below it, so the
  // image and this value must agree.
  static constexpr float kHeader = 100;
  // The index here is the banner's index. storeShelf spells the same names out again in its JSON,
  // so a change has to be made in both places.
  const std::vector<std::string> apps = {"com.kelmora.zoo", "com.kelmora.farm", "com.kelmora.sea"};

  void SetUp() override {
    EngineTest::SetUp();
    ServerSettings::set("TOYPHONE_SHELF_URL", shelfServer.baseUrl());
    ServerSettings::set("TOYPHONE_STATISTICS_URL", statistics.baseUrl());
    // Matches the "en" in the badge and icon file names that storeShelf writes.
    app.setLanguage("en");
    testing_support::writePng(assets.file("moreApps-top.png"), 540, kHeader);
    testing_support::writePng(assets.file("moreApps-close.png"), 80, 80);
    testing_support::writePng(assets.file("moreApps-close-selected.png"), 80, 80);
    testing_support::writePng(assets.file("moreApps-logo.png"), 160, 60);
    // The placeholder's size sets the banner scale, so the portrait numbers in the tests follow
    // from 400 x 200.
    testing_support::writePng(assets.file("moreApps-Banner_2.png"), 400, 200);
    assets.write("click.mp3", testing_support::makeMp3(10));
    engine::FileUtils::getInstance()->setDefaultResourceRootPath(assets.path());
    engine::FileUtils::getInstance()->setWritablePath(storage.path());
    JavaBridge::registerStaticMethod(
        kBaseActivityClass, "openApplication", "(Ljava/lang/String;Ljava/lang/String;)V",
        [this](const std::vector<JavaBridge::Arg>& args) {
          // One entry per call, package and link joined by a space. An app without a link leaves a
          // trailing space, as in "com.kelmora.zoo ".
          opened.push_back(std::get<std::string>(args[0]) + " " + std::get<std::string>(args[1]));
          return JavaBridge::Result();
        });
  }

  // Stores the shelf; `lastIcon` is the last app's icon bytes as the server sends them.
  void storeShelf(bool fetchLastIcon, const std::string& lastIcon) {
    std::string files;
    // Every file is listed with its digest, whether or not it is stored. One that is listed but
    // not stored is what the load has to fetch. The first entry gets no leading comma:
    // "a":"..","b":"..".
    auto addFile = [&](const std::string& name, const std::string& content, bool stored) {
      if (stored) storage.write(name, content);
      files += (files.empty() ? "\"" : ",\"") + name + "\":\"" + md5Of(content) + "\"";
    };
    addFile("com.kelmora.zoo-badge-en-medium.png", bytes(testing_support::makePng(30, 2)), true);
    for (size_t i = 0; i < apps.size(); ++i) {
      bool last = i + 1 == apps.size();
      std::string content = last ? lastIcon : bytes(testing_support::makePng(400, 200));
      std::string name = apps[i] + "-icon-en-medium.png";
      // The digest is taken from the bytes the server will send, so even "not a png" matches its
      // listed digest and fails only when it is decoded.
      addFile(name, content, !(last && fetchLastIcon));
      if (last) shelfServer.setReply("/files/" + name, {200, content});
    }
    // Only the farm app has a link, which lets the tests cover opening with and without one.
    std::string json =
        "{\"promotedApp\":\"com.kelmora.zoo\",\"appsOrder\":[\"com.kelmora.zoo\","
        "\"com.kelmora.farm\",\"com.kelmora.sea\"],\"links\":{\"com.kelmora.farm\":"
        "{\"android\":\"market://details?id=com.kelmora.farm\"}},\"files\":{" +
        files + "}}";
    storage.write("shelf.json", json);
    // jsonMD5 is the digest of exactly the text stored as shelf.json, so the stored list counts as
    // current. "root" is the address under which the replies for the icons were set.
    shelfServer.setReply("/shelf/android",
                         {200, "{\"root\":\"" + shelfServer.baseUrl() + "/files\",\"jsonMD5\":\"" +
                                   md5Of(json) + "\"}"});
  }
  // Starts the load and runs frames until the queue is built.
  void startLoad() {
    ShelfManager::getInstance()->startLoad();
    // Three icons means the queue is built, not that the files are there: with fetchLastIcon the
    // shelf is not loaded yet at this point. A failed ASSERT here leaves only this helper, and the
    // test goes on.
    ASSERT_TRUE(testing_support::pumpUntil([] { return ShelfManager::_numberOfIcons == 3; }));
  }
  // A root scene, then the shelf scene pushed on it.
  MoreApps* openShelf() {
    // The root scene gives the close button something to return to.
    runEmptyScene();
    director()->pushScene(MoreApps::createScene());
    // The pushed scene becomes the running one only once a frame has run; the page is its first
    // child.
    stepFrames(1);
    return static_cast<MoreApps*>(runningScene()->getChildren().front());
  }
  engine::Sprite* banner(MoreApps* page, int i) const {
    // Gives nullptr when no child has the tag, which the tests use to check that there are no
    // further banners.
    return static_cast<engine::Sprite*>(
        page->scrollView->getChildByTag(MoreApps::kFirstBannerTag + i));
  }
  // The events the statistics server received, sorted: each report travels on its own
  // connection, so reports sent close together may arrive in either order.
  std::vector<std::string> statisticsEvents() const {
    std::vector<std::string> events;
    for (const auto& request : statistics.requests()) {
      std::string body = request.body;
      // 7 is the length of "&event=", so what is kept starts with the event's name, as in
      // "openApp&deviceOs=android...".
      events.push_back(body.substr(body.find("&event=") + 7));
    }
    std::sort(events.begin(), events.end());
    return events;
  }
  size_t javaCalls(const std::string& method) const {
    size_t count = 0;
    for (const auto& call : JavaBridge::getCallLog())
      count += call.methodName == method;
    return count;
  }

  testing_support::TestApplication app;
  testing_support::TempDir assets;
  testing_support::TempDir storage;
  testing_support::RecordingServer shelfServer;
  // Separate from the shelf server, so that its request count covers reports alone and not
  // descriptor or icon requests.
  testing_support::RecordingServer statistics;
  std::vector<std::string> opened;
};

TEST_F(MoreAppsTest, PortraitBannersFormOneColumnBelowTheHeader) {
  storeShelf(false, bytes(testing_support::makePng(400, 200)));
  startLoad();
  MoreApps* page = openShelf();
  // 1.2 x 400 fits 1080 - 0.24 x 200: scale 1.2, banner height 240, gap 24.
  for (int i = 0; i < 3; ++i) {
    engine::Sprite* b = banner(page, i);
    ASSERT_NE(b, nullptr);
    EXPECT_FLOAT_EQ(b->getScaleX(), 1.2f);
    EXPECT_FLOAT_EQ(b->getPosition().x, 540);
    // The tops of the banners are at 1796, 1532 and 1268; one step is the height 240 plus the gap
    // 24.
    EXPECT_FLOAT_EQ(b->getPosition().y, 1920 - 24 - kHeader - i * 264);
  }
  EXPECT_EQ(banner(page, 3), nullptr);
  // The last banner ends at 1268 - 240 = 1028, still on the screen, so the container stays one
  // screen high.
  EXPECT_FLOAT_EQ(page->scrollView->getInnerContainerSize().height, 1920);
}

TEST_F(MoreAppsTest, PlaceholdersTurnIntoIconsOnceTheShelfIsLoaded) {
  storeShelf(true, bytes(testing_support::makePng(400, 200)));
  startLoad();
  ASSERT_FALSE(ShelfManager::getInstance()->isLoaded());
  MoreApps* page = openShelf();
  engine::Texture2D* placeholder = banner(page, 0)->getTexture();
  // Banner 0 shows the placeholder although its icon is already stored: no icon appears until the
  // whole shelf is loaded.
  EXPECT_EQ(banner(page, 2)->getTexture(), placeholder);
  EXPECT_FALSE(page->iconsShown);

  ASSERT_TRUE(testing_support::pumpUntil([] { return ShelfManager::getInstance()->isLoaded(); }));
  // The page swaps the textures in a frame of its own after the load is done.
  stepFrames(1);
  EXPECT_TRUE(page->iconsShown);
  for (int i = 0; i < 3; ++i)
    EXPECT_NE(banner(page, i)->getTexture(), placeholder) << i;
  EXPECT_FLOAT_EQ(banner(page, 2)->getScaleX(), 1.2f);
}

TEST_F(MoreAppsTest, AnIconThatCannotBeDecodedKeepsItsPlaceholder) {
  storeShelf(true, "not a png");
  startLoad();
  MoreApps* page = openShelf();
  engine::Texture2D* placeholder = banner(page, 2)->getTexture();
  ASSERT_TRUE(testing_support::pumpUntil([] { return ShelfManager::getInstance()->isLoaded(); }));
  stepFrames(1);
  // One bad icon does not hold up the page: the swap counts as done and the other banners get
  // their icons.
  EXPECT_TRUE(page->iconsShown);
  EXPECT_EQ(banner(page, 2)->getTexture(), placeholder);
  EXPECT_NE(banner(page, 1)->getTexture(), placeholder);
}

TEST_F(MoreAppsTest, TapsOpenTheAppButDragsAndCancelledTouchesDoNot) {
  storeShelf(false, bytes(testing_support::makePng(400, 200)));
  startLoad();
  openShelf();
  // Both opening reports must have arrived before the taps, so that the later count of four means
  // exactly two more.
  ASSERT_TRUE(testing_support::pumpUntil([&] { return statistics.requestCount() == 2; }));
  EXPECT_EQ(statisticsEvents(),
            (std::vector<std::string>{"openApp&deviceOs=android&appName=com.kelmora.phone",
                                      "openBoard&deviceOs=android&appName=com.kelmora.phone"}));

  // y = 1432, between banner 1's top at 1532 and its bottom at 1292.
  engine::Vec2 second(540, 1920 - 24 - kHeader - 264 - 100);  // inside banner 1
  // 3% of the screen height, 57.6 here, is how far a finger may stray and still tap.
  float far = 0.03f * 1920;
  // A drag that goes far and comes back, and a cancelled touch: no tap.
  touchBegan(0, second);
  // 58.6 is just past the limit. The finger then returns to its start, so it is the farthest
  // distance that decides, not the one at release.
  touchMoved(0, second + engine::Vec2(0, far + 1));
  touchMoved(0, second);
  touchEnded(0, second);
  touchBegan(0, second);
  touchCancelled(0, second);
  EXPECT_TRUE(opened.empty());

  // A short drag is still a tap.
  touchBegan(0, second);
  // 47.6 stays under the limit, and x = 587.6 is still inside the banner, which spans 300 to 780.
  touchMoved(0, second + engine::Vec2(far - 10, 0));
  touchEnded(0, second + engine::Vec2(far - 10, 0));
  EXPECT_EQ(opened,
            std::vector<std::string>{"com.kelmora.farm market://details?id=com.kelmora.farm"});
  tap(engine::Vec2(540, 1920 - 24 - kHeader - 50));  // banner 0: no link listed
  EXPECT_EQ(opened.back(), "com.kelmora.zoo ");
  // One event for each of the two taps; the drag and the cancelled touch logged none.
  EXPECT_EQ(javaCalls("firebase_logEvent"), 2u);
  ASSERT_TRUE(testing_support::pumpUntil([&] { return statistics.requestCount() == 4; }));
  EXPECT_EQ(statisticsEvents(),
            (std::vector<std::string>{"clickAppInBoard&deviceOs=android&appName=com.kelmora.phone&"
                                      "targetAppName=com.kelmora.farm",
                                      "clickAppInBoard&deviceOs=android&appName=com.kelmora.phone&"
                                      "targetAppName=com.kelmora.zoo",
                                      "openApp&deviceOs=android&appName=com.kelmora.phone",
                                      "openBoard&deviceOs=android&appName=com.kelmora.phone"}));
}

// A shelf of 20000 apps: a tap reaches each banner directly, not by a search of the scroll
// view's children for every one of them.
TEST_F(MoreAppsTest, ATapOnALongShelfCostsStepsInProportion) {
  constexpr int kBanners = 20000;
  ShelfManager::getInstance();
  // Written straight into the static count, so the page builds 20000 placeholder banners without
  // any descriptor or files.
  ShelfManager::_numberOfIcons = kBanners;
  MoreApps* page = openShelf();
  // Makes sure the page really is that long before the tap is measured.
  ASSERT_NE(banner(page, kBanners - 1), nullptr);
  size_t steps =
      testing_support::stepsOf([&] { tap(engine::Vec2(540, 1920 - 24 - kHeader - 50)); });
  EXPECT_EQ(opened.size(), 1u);  // banner 0 alone
  // At most one step per banner. Searching the children for each banner would take 1 + 2 + ... +
  // 20000, about 200 million.
  EXPECT_LE(steps, size_t(kBanners));
}

TEST_F(MoreAppsTest, EnteringAgainKeepsOneListener) {
  storeShelf(false, bytes(testing_support::makePng(400, 200)));
  startLoad();
  openShelf();
  // Covering the page and uncovering it makes it leave and enter again. If entering added a second
  // touch listener, the one tap below would open the app twice.
  director()->pushScene(engine::Scene::create());
  stepFrames(1);
  director()->popScene();
  stepFrames(1);
  tap(engine::Vec2(540, 1920 - 24 - kHeader - 50));
  EXPECT_EQ(opened.size(), 1u);
}

TEST_F(MoreAppsTest, CloseButtonPopsOnceAndLogsItsEvent) {
  storeShelf(false, bytes(testing_support::makePng(400, 200)));
  startLoad();
  openShelf();
  ASSERT_EQ(sceneCount(), 2u);
  // The button's centre lies half a header from the top and right edges, at (1030, 1870).
  engine::Vec2 close(1080 - kHeader / 2, 1920 - kHeader / 2);
  tap(close);
  // The second tap must find the button spent: another pop would take the root scene as well.
  tap(close);
  stepFrames(2);
  EXPECT_EQ(sceneCount(), 1u);
  ASSERT_EQ(javaCalls("firebase_logEvent"), 1u);
  // Reads the last Java call in the log, so nothing may call Java after the close event.
  EXPECT_EQ(std::get<std::string>(JavaBridge::getCallLog().back().args.at(0)),
            "SHELF_CLOSE_BUTTON_PRESSED");
}

TEST_F(MoreAppsTest, WithoutAShelfThePageIsOneScreenAndWaits) {
  // Neither storeShelf nor startLoad has run, so the icon count is zero and no banners are made.
  MoreApps* page = openShelf();
  EXPECT_EQ(banner(page, 0), nullptr);
  EXPECT_FLOAT_EQ(page->scrollView->getInnerContainerSize().height, 1920);
  stepFrames(3);
  // Having no icons is not taken as having shown them all: the page keeps waiting for a load.
  EXPECT_FALSE(page->iconsShown);
}

TEST_F(MoreAppsTest, LandscapeBannersFormTwoColumnsAndAnOverlapActsOnBoth) {
  // A landscape screen, and a placeholder wider than half of it.
  auto* view = engine::GLView::createWithFrameSize("test", engine::Size(1920, 1080));
  // The view must be in place before the page opens, since the layout follows the screen's shape.
  view->setDesignResolutionSize(1920, 1080, engine::ResolutionPolicy::NO_BORDER);
  director()->setOpenGLView(view);
  // Replaces the image written in SetUp, before the page reads it.
  testing_support::writePng(assets.file("moreApps-Banner_2.png"), 1000, 200);
  storeShelf(false, bytes(testing_support::makePng(1000, 200)));
  startLoad();
  MoreApps* page = openShelf();

  // Rows 200 + 0.05 x 1080 apart, the first 0.04 x 1080 below the header; two rows fit.
  const float firstRow = 1080 - kHeader - 0.04f * 1080;
  // The first row's top is at 936.8 and the step is 254, so the second row runs from 682.8 down to
  // 482.8 and the page still fits one screen.
  const float rowStep = 200 + 0.05f * 1080;
  EXPECT_FLOAT_EQ(page->scrollView->getInnerContainerSize().height, 1080);
  for (int i = 0; i < 3; ++i) {
    engine::Sprite* b = banner(page, i);
    ASSERT_NE(b, nullptr);
    EXPECT_FLOAT_EQ(b->getScaleX(), 1.0f);
    // The columns are centred on a quarter and three quarters of the width; banner 2 starts the
    // second row on the left.
    EXPECT_FLOAT_EQ(b->getPosition().x, i % 2 == 0 ? 480 : 1440) << i;
    EXPECT_FLOAT_EQ(b->getPosition().y, firstRow - (i / 2) * rowStep) << i;
  }

  // Between x 940 and 980 the first row's banners overlap: the left one acts first.
  tap(engine::Vec2(960, firstRow - 100));
  EXPECT_EQ(opened,
            (std::vector<std::string>{"com.kelmora.zoo ",
                                      "com.kelmora.farm market://details?id=com.kelmora.farm"}));
}

TEST_F(MoreAppsTest, GoToBannerReportsAndOpensOnlyForTagZero) {
  MoreApps* page = openShelf();
  testing_support::LogCapture log;
  engine::Node* other = engine::Node::create();
  other->setTag(1);
  page->goToBanner(other);
  EXPECT_FALSE(log.contains("refusing to open"));
  // The banner link is never set: the platform is asked to open it and refuses the empty link.
  engine::Node* first = engine::Node::create();
  first->setTag(0);
  page->goToBanner(first);
  EXPECT_TRUE(log.contains("Application: refusing to open  ("));
  ASSERT_TRUE(testing_support::pumpUntil([&] { return statistics.requestCount() == 2; }));
  // There is no openApp here because no load was started, and the node with tag 1 sent no report
  // either.
  EXPECT_EQ(statisticsEvents(),
            (std::vector<std::string>{"clickBanner&deviceOs=android&appName=com.kelmora.phone",
                                      "openBoard&deviceOs=android&appName=com.kelmora.phone"}));
}

}  // namespace
