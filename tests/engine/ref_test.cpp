/*
 * Checks object lifetime under reference counting, through the autorelease pool and through
 * RefPtr, and the capture of log lines. The pool and the count of live objects are shared by the
 * tests, so each must leave both empty for the next.
 */
#include <gtest/gtest.h>

#include "engine/base/AutoreleasePool.h"
#include "engine/base/Ref.h"
#include "engine/base/RefPtr.h"
#include "support/LogCapture.h"

namespace {

struct Tracked : engine::Ref {
  static int alive;
  Tracked() { ++alive; }
  ~Tracked() override { --alive; }
  // Receives the argument given to createAutoreleased, which lets a test choose a failed
  // initialisation.
  bool init(bool ok) { return ok; }
};
int Tracked::alive = 0;

TEST(Ref, AutoreleasedObjectDiesAtDrainUnlessRetained) {
  auto* kept = engine::createAutoreleased<Tracked>(true);
  auto* dropped = engine::createAutoreleased<Tracked>(true);
  ASSERT_NE(kept, nullptr);
  ASSERT_NE(dropped, nullptr);
  // The pool's reference and this one make two; clear drops the pool's, leaving one for kept and
  // none for dropped.
  kept->retain();
  EXPECT_EQ(Tracked::alive, 2);
  engine::AutoreleasePool::getInstance().clear();
  EXPECT_EQ(Tracked::alive, 1);
  EXPECT_EQ(kept->getReferenceCount(), 1u);
  kept->release();
  EXPECT_EQ(Tracked::alive, 0);
}

TEST(Ref, FailedInitYieldsNullAndFreesTheObject) {
  EXPECT_EQ(engine::createAutoreleased<Tracked>(false), nullptr);
  EXPECT_EQ(Tracked::alive, 0);
  EXPECT_EQ(engine::AutoreleasePool::getInstance().size(), 0u);
}

TEST(RefPtr, HoldsOneReferenceAcrossCopiesAndMoves) {
  engine::RefPtr<Tracked> a = engine::createAutoreleased<Tracked>(true);
  // With the pool's reference gone, the counts below are those of the RefPtrs alone.
  engine::AutoreleasePool::getInstance().clear();
  ASSERT_EQ(Tracked::alive, 1);
  engine::RefPtr<Tracked> b = a;
  EXPECT_EQ(a->getReferenceCount(), 2u);
  engine::RefPtr<Tracked> c = std::move(b);
  EXPECT_FALSE(b);  // NOLINT(bugprone-use-after-move): the moved-from pointer must be empty
  // Still two: a move hands the reference over instead of adding one.
  EXPECT_EQ(c->getReferenceCount(), 2u);
  a.reset();
  c.reset();
  EXPECT_EQ(Tracked::alive, 0);
}

TEST(Log, SinkCapturesLevelsAndFormattedText) {
  testing_support::LogCapture capture;
  engine::log("Start download %s", "shelf.json");
  engine::logError("bad %d", 7);
  ASSERT_EQ(capture.lines().size(), 2u);
  EXPECT_EQ(capture.lines()[0].text, "Start download shelf.json");
  EXPECT_EQ(capture.errorCount(), 1u);
  EXPECT_TRUE(capture.contains("bad 7"));
}

}  // namespace
