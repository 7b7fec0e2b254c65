/*
 * Runs a video player frame by frame on an empty scene and checks which events its listener
 * receives and in which frame. The fixture writes a playable clip and a file of plain text to a
 * temporary folder, and startPlayer() fills the shared events list through the listener it sets.
 * Tests that check timing read framesRun() before stepping, so their expected frames are offsets
 * from that start.
 */
#include <gtest/gtest.h>

#include "engine/platform/FileUtils.h"
#include "engine/platform/VideoPlayer.h"
#include "engine/scene/Scene.h"
#include "support/EngineTest.h"
#include "support/MediaFixtures.h"
#include "support/TempDir.h"

namespace {

using engine::ui::VideoPlayer;
using Event = VideoPlayer::EventType;

class VideoPlayerTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    dir.write("video-en.mp4", testing_support::makeMp4(1000, 500));  // 0.5 s = 32 frames
    dir.write("broken.mp4", "not a movie");
    engine::FileUtils::getInstance()->setDefaultResourceRootPath(dir.path());
    scene = runEmptyScene();
  }

  // A player on stage with `file`, recording (frame, event) pairs; play() is called first.
  VideoPlayer* startPlayer(const std::string& file) {
    VideoPlayer* player = VideoPlayer::create();
    player->setFileName(file);
    player->addEventListener([this](engine::Ref* sender, Event event) {
      EXPECT_NE(sender, nullptr);
      events.emplace_back(framesRun() + 1, event);  // the frame being run
    });
    player->play();
    scene->addChild(player);
    return player;
  }

  testing_support::TempDir dir;
  engine::Scene* scene = nullptr;
  std::vector<std::pair<uint64_t, Event>> events;
};

using Events = std::vector<std::pair<uint64_t, Event>>;

TEST_F(VideoPlayerTest, PlaysThroughAndCompletesAfterItsDuration) {
  VideoPlayer* player = startPlayer("video-en.mp4");
  uint64_t start = framesRun();
  EXPECT_FLOAT_EQ(player->getDuration(), 0.5f);
  stepFrames(31);
  EXPECT_FLOAT_EQ(player->getCurrentTime(), 31 * kStep);
  EXPECT_EQ(events, (Events{{start + 1, Event::PLAYING}}));
  stepFrames(1);
  EXPECT_EQ(events, (Events{{start + 1, Event::PLAYING}, {start + 32, Event::COMPLETED}}));
  EXPECT_FALSE(player->isPlaying());
  stepSeconds(1);
  EXPECT_EQ(events.size(), 2u);
}

TEST_F(VideoPlayerTest, PausedTimeDoesNotCount) {
  VideoPlayer* player = startPlayer("video-en.mp4");
  uint64_t start = framesRun();
  stepFrames(16);
  player->pause();
  stepFrames(100);
  player->resume();
  stepFrames(16);
  // Sixteen frames play, the pause shows in frame 17 and 100 frames pass without counting.
  // Playback resumes in frame 117 with 16 of its 32 frames left, so it ends in 132.
  EXPECT_EQ(events, (Events{{start + 1, Event::PLAYING},
                            {start + 17, Event::PAUSED},
                            {start + 117, Event::PLAYING},
                            {start + 132, Event::COMPLETED}}));
}

TEST_F(VideoPlayerTest, AFileThatCannotBeOpenedCompletesInTheNextFrame) {
  for (const char* file : {"missing.mp4", "broken.mp4"}) {
    events.clear();
    startPlayer(file);
    uint64_t start = framesRun();
    stepSeconds(1);
    // No PLAYING comes before it, whether the file is absent or its content is no movie.
    EXPECT_EQ(events, (Events{{start + 1, Event::COMPLETED}})) << file;
  }
}

TEST_F(VideoPlayerTest, NothingAfterStopButStopped) {
  VideoPlayer* player = startPlayer("video-en.mp4");
  uint64_t start = framesRun();
  stepFrames(4);
  player->stop();
  stepSeconds(2);
  EXPECT_EQ(events, (Events{{start + 1, Event::PLAYING}, {start + 5, Event::STOPPED}}));

  // Stopped before its first frame: the PLAYING still queued is dropped.
  events.clear();
  player->play();
  player->stop();
  stepSeconds(1);
  // Four frames and then two seconds, 128 frames, have run since start, so the next frame is start
  // + 133.
  EXPECT_EQ(events, (Events{{start + 4 + 128 + 1, Event::STOPPED}}));
}

TEST_F(VideoPlayerTest, ARemovedPlayerSendsNothingMore) {
  VideoPlayer* player = startPlayer("missing.mp4");
  // No frame has run yet, so the COMPLETED due in the next one must be dropped with the player.
  player->removeFromParent();
  stepSeconds(1);
  EXPECT_TRUE(events.empty());
}

TEST_F(VideoPlayerTest, TheListenerMayRemoveThePlayer) {
  VideoPlayer* player = startPlayer("video-en.mp4");
  // This takes the place of the listener set by startPlayer(): with both in use there would be
  // four entries below, not two.
  player->addEventListener([&](engine::Ref*, Event event) {
    events.emplace_back(framesRun() + 1, event);
    if (event == Event::COMPLETED) player->removeFromParent();
  });
  stepSeconds(1);
  ASSERT_EQ(events.size(), 2u);
  EXPECT_TRUE(scene->getChildren().empty());
}

}  // namespace
