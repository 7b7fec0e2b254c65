#include <gtest/gtest.h>

#include <string>

#include "engine/base/Singletons.h"
#include "engine/nodes/Sprite.h"
#include "engine/nodes/TextureCache.h"
#include "engine/particles/ParticleSystemQuad.h"
#include "engine/platform/FileUtils.h"
#include "engine/renderer/DrawList.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/ui/ScrollView.h"
#include "support/EngineTest.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"
#include "support/TinyPng.h"

namespace {

class InteractionNodesTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    ASSERT_TRUE(testing_support::writePng(dir.file("box.png"), 64, 32));
    engine::FileUtils::getInstance()->addSearchPath(dir.path(), true);
    engine::FileUtils::getInstance()->addSearchPath(std::string(TOYPHONE_FIXTURES_DIR) +
                                                    "/particles");
  }
  testing_support::TempDir dir;
};

TEST_F(InteractionNodesTest, SpriteSizeIsPixelsOverTheContentScaleFactor) {
  for (float scale : {1.0f, 2.0f}) {
    engine::TextureCache::getInstance()->removeAllTextures();
    director()->setContentScaleFactor(scale);
    auto* sprite = engine::Sprite::create("box.png");
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->getContentSize(), engine::Size(64 / scale, 32 / scale)) << scale;
    EXPECT_EQ(sprite->getTexture()->getPath(), dir.file("box.png"));
  }
  testing_support::LogCapture capture;
  dir.write("broken.png", "not an image");
  std::vector<unsigned char> bomb = testing_support::makePngHeader(16000, 16000);
  dir.write("bomb.png", std::string(bomb.begin(), bomb.end()));
  EXPECT_EQ(engine::Sprite::create("missing.png"), nullptr);
  EXPECT_EQ(engine::Sprite::create("broken.png"), nullptr);
  EXPECT_EQ(engine::Sprite::create("bomb.png"), nullptr);
  EXPECT_EQ(capture.errorCount(), 3u);
  EXPECT_TRUE(capture.contains("missing.png"));
  EXPECT_TRUE(capture.contains("16000x16000 pixels, over the bound"));
  // Screens that must go on without the image get an empty sprite, the error still logged.
  engine::Sprite* stand = engine::Sprite::createOrEmpty("missing.png");
  ASSERT_NE(stand, nullptr);
  EXPECT_EQ(stand->getContentSize(), engine::Size::ZERO);
  EXPECT_EQ(capture.errorCount(), 4u);
  // It draws nothing, drawn directly or visited as a moving sprite.
  engine::DrawList nothing;
  stand->draw(nothing, engine::AffineTransform::IDENTITY);
  stand->setPosition(engine::Vec2(3, 4));
  stand->visit(nothing, engine::AffineTransform::IDENTITY);
  EXPECT_TRUE(nothing.empty());

  // Drawn as one textured quad keyed by the image's full path.
  director()->setContentScaleFactor(1);
  auto* sprite = engine::Sprite::create("box.png", engine::Rect(0, 0, 16, 16));
  engine::DrawList list;
  sprite->draw(list, engine::AffineTransform::IDENTITY);
  ASSERT_EQ(list.size(), 1u);
  const auto& quad = std::get<engine::QuadCommand>(list.commands()[0]);
  EXPECT_EQ(quad.texture.str(), dir.file("box.png"));
  EXPECT_EQ(quad.size, engine::Size(16, 16));
  // The rectangle is given in points and drawn from texture pixels.
  director()->setContentScaleFactor(2);
  auto* half = engine::Sprite::create("box.png", engine::Rect(8, 0, 16, 16));
  ASSERT_NE(half, nullptr);
  list.clear();
  half->draw(list, engine::AffineTransform::IDENTITY);
  ASSERT_EQ(list.size(), 1u);
  EXPECT_EQ(std::get<engine::QuadCommand>(list.commands()[0]).textureRect,
            engine::Rect(16, 0, 32, 32));
  // A sprite drawn again follows a new rectangle and a new content scale factor.
  auto drawnRect = [&] {
    list.clear();
    half->draw(list, engine::AffineTransform::IDENTITY);
    return std::get<engine::QuadCommand>(list.commands().at(0)).textureRect;
  };
  half->setTextureRect(engine::Rect(0, 8, 8, 8));
  EXPECT_EQ(drawnRect(), engine::Rect(0, 16, 16, 16));
  director()->setContentScaleFactor(1);
  EXPECT_EQ(drawnRect(), engine::Rect(0, 8, 8, 8));
}

TEST_F(InteractionNodesTest, FiniteEmitterRemovesItselfWhenAskedAndOnlyThen) {
  engine::Scene* scene = runEmptyScene();
  auto* kept = engine::ParticleSystemQuad::create("burst.plist");
  auto* removed = engine::ParticleSystemQuad::create("burst.plist");
  ASSERT_NE(kept, nullptr);
  EXPECT_FALSE(kept->isAutoRemoveOnFinish());
  EXPECT_EQ(kept->getTotalParticles(), 40);
  removed->setAutoRemoveOnFinish(true);
  removed->setPositionType(engine::ParticleSystem::PositionType::GROUPED);
  scene->addChild(kept);
  scene->addChild(removed);
  stepFrames(8);
  EXPECT_GT(removed->getParticleCount(), 0u);
  stepSeconds(0.5f);  // the 0.5 s emission is over; particles live on
  EXPECT_FALSE(removed->isActive());
  EXPECT_EQ(removed->getParent(), scene);
  stepSeconds(1.5f);  // every particle has died
  EXPECT_EQ(scene->getChildrenCount(), 1u);
  EXPECT_EQ(kept->getParent(), scene);
  EXPECT_EQ(kept->getParticleCount(), 0u);

  testing_support::LogCapture capture;
  EXPECT_EQ(engine::ParticleSystemQuad::create("nothing.plist"), nullptr);
  EXPECT_EQ(capture.errorCount(), 1u);
}

std::string particleFile(int maxParticles) {
  return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict>"
         "<key>maxParticles</key><integer>" +
         std::to_string(maxParticles) + "</integer></dict></plist>\n";
}

// A definition is read once per resolved file: the search paths choose the file, a rewrite of
// the same file is not read again until the engine is reset.
TEST_F(InteractionNodesTest, ParticleDefinitionsAreCachedByResolvedFileUntilReset) {
  auto* files = engine::FileUtils::getInstance();
  dir.write("a/fx.plist", particleFile(10));
  dir.write("b/fx.plist", particleFile(20));
  auto totalOf = [] {
    engine::ParticleSystemQuad* system = engine::ParticleSystemQuad::create("fx.plist");
    return system ? system->getTotalParticles() : -1;
  };
  files->setSearchPaths({dir.file("a"), dir.file("b")});
  EXPECT_EQ(totalOf(), 10);
  dir.write("a/fx.plist", particleFile(30));
  EXPECT_EQ(totalOf(), 10);
  files->setSearchPaths({dir.file("b"), dir.file("a")});
  EXPECT_EQ(totalOf(), 20);
  // A system's own changes stay its own.
  engine::ParticleSystemQuad::create("fx.plist")->setTotalParticles(5);
  EXPECT_EQ(totalOf(), 20);

  engine::resetSingletons();
  engine::FileUtils::getInstance()->setSearchPaths({dir.file("a")});
  EXPECT_EQ(totalOf(), 30);
}

// Preloading reads a definition ahead of its first system and says nothing about a file it
// cannot use: the system that asks for it still reports it, as without the preload.
TEST_F(InteractionNodesTest, PreloadedDefinitionIsTheOneSystemsGetAndFailuresStaySilent) {
  engine::FileUtils::getInstance()->setSearchPaths({dir.path()});
  dir.write("fx.plist", particleFile(10));
  dir.write("broken.plist", "<plist>");
  testing_support::LogCapture capture;
  EXPECT_TRUE(engine::ParticleSystem::preloadFile("fx.plist"));
  dir.write("fx.plist", particleFile(30));
  auto* system = engine::ParticleSystemQuad::create("fx.plist");
  ASSERT_NE(system, nullptr);
  EXPECT_EQ(system->getTotalParticles(), 10);
  EXPECT_FALSE(engine::ParticleSystem::preloadFile("missing.plist"));
  EXPECT_FALSE(engine::ParticleSystem::preloadFile("broken.plist"));
  EXPECT_EQ(capture.errorCount(), 0u);
  EXPECT_EQ(engine::ParticleSystemQuad::create("missing.plist"), nullptr);
  EXPECT_EQ(engine::ParticleSystemQuad::create("broken.plist"), nullptr);
  EXPECT_EQ(capture.errorCount(), 2u);
  EXPECT_TRUE(capture.contains("cannot read missing.plist"));
  EXPECT_TRUE(capture.contains("broken.plist: "));
}

TEST_F(InteractionNodesTest, ScrollViewTapDoesNotScrollButADragDoes) {
  engine::Scene* scene = runEmptyScene();
  auto* view = engine::ui::ScrollView::create();
  view->setContentSize(engine::Size(1080, 1000));
  view->setDirection(engine::ui::ScrollView::Direction::VERTICAL);
  view->setInnerContainerSize(engine::Size(1080, 3000));
  view->setSwallowTouches(false);
  auto* banner = engine::Node::create();
  view->addChild(banner, 0, 10);
  scene->addChild(view);
  // Starts at the top: the inner container's top meets the view's top.
  EXPECT_EQ(view->getInnerContainerPosition(), engine::Vec2(0, -2000));
  EXPECT_EQ(view->getChildByTag(10), banner);

  touchBegan(0, engine::Vec2(500, 500));
  touchMoved(0, engine::Vec2(503, 504));  // within the tap threshold
  touchEnded(0, engine::Vec2(503, 504));
  EXPECT_EQ(view->getInnerContainerPosition(), engine::Vec2(0, -2000));

  touchBegan(0, engine::Vec2(500, 500));
  touchMoved(0, engine::Vec2(520, 700));  // a vertical view ignores the sideways part
  EXPECT_TRUE(view->isDragging());
  touchEnded(0, engine::Vec2(520, 700));
  EXPECT_EQ(view->getInnerContainerPosition(), engine::Vec2(0, -1800));

  // Without bounce the content stops at its edges.
  touchBegan(0, engine::Vec2(500, 100));
  touchMoved(0, engine::Vec2(500, 900));
  touchMoved(0, engine::Vec2(500, 1900));  // further than the content reaches
  touchEnded(0, engine::Vec2(500, 1900));
  EXPECT_EQ(view->getInnerContainerPosition(), engine::Vec2(0, 0));
}

}  // namespace
