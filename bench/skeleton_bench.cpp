// One frame of skeletal animation: advance the state, pose, world transforms and the world
// vertices of every attachment (what drawing needs). The frame must not allocate; the
// allocations counter reports any that happen.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "AllocationCounter.h"
#include "engine/base/Log.h"
#include "engine/base/RefPtr.h"
#include "engine/renderer/DrawList.h"
#include "skeleton/AnimationState.h"
#include "skeleton/Atlas.h"
#include "skeleton/Skeleton.h"
#include "skeleton/SkeletonAnimation.h"
#include "skeleton/SkeletonJson.h"

namespace {

// A tree of `bones` bones (each the child of the one two before it), one slot and region per
// bone, and a looping 1 s animation that rotates, moves and scales every bone on eased keys.
std::string makeSkeletonJson(int bones) {
  std::string json = R"({"bones":[{"name":"b0"})";
  for (int i = 1; i < bones; ++i) {
    json += R"(,{"name":"b)" + std::to_string(i) + R"(","parent":"b)" +
            std::to_string(i < 2 ? 0 : i - 2) + R"(","x":10,"rotation":5,"length":10})";
  }
  json += R"(],"slots":[)";
  for (int i = 0; i < bones; ++i) {
    json += (i ? "," : "") + std::string(R"({"name":"s)") + std::to_string(i) + R"(","bone":"b)" +
            std::to_string(i) + R"(","attachment":"r"})";
  }
  json += R"(],"skins":{"default":{)";
  for (int i = 0; i < bones; ++i) {
    json += (i ? "," : "") + std::string(R"("s)") + std::to_string(i) +
            R"(":{"r":{"width":20,"height":10}})";
  }
  json += R"(}},"animations":{"idle":{"bones":{)";
  for (int i = 0; i < bones; ++i) {
    json +=
        (i ? "," : "") + std::string(R"("b)") + std::to_string(i) + R"(":{)" +
        R"("rotate":[{"time":0,"angle":0,"curve":[0.25,0,0.75,1]},{"time":0.5,"angle":20},)"
        R"({"time":1,"angle":0}],)"
        R"("translate":[{"time":0,"x":0,"y":0},{"time":0.5,"x":3,"y":2},{"time":1,"x":0,"y":0}],)"
        R"("scale":[{"time":0,"x":1,"y":1},{"time":1,"x":1.2,"y":1}]})";
  }
  json +=
      R"(}},"talk":{"bones":{"b1":{"rotate":[{"time":0,"angle":0},{"time":0.4,"angle":30}]}}}}})";
  return json;
}

struct Character {
  std::shared_ptr<skeleton::SkeletonData> data;
  skeleton::Skeleton skeleton;
  skeleton::AnimationState state;
  std::vector<float> vertices;

  explicit Character(std::shared_ptr<skeleton::SkeletonData> d)
      : data(d), skeleton(d), state(d), vertices(static_cast<size_t>(d->maxVertexCount()) * 2) {
    state.setMix("idle", "talk", 0.2f);
    state.setMix("talk", "idle", 0.2f);
    state.setAnimation(1, "idle", true);
  }

  void frame(float dt) {
    state.update(dt);
    skeleton.setToSetupPose();
    state.apply(skeleton);
    skeleton.updateWorldTransform();
    for (const skeleton::Slot& slot : skeleton.slots()) {
      skeleton.computeWorldVertices(slot, vertices.data());
    }
    benchmark::DoNotOptimize(vertices.data());
  }
};

std::shared_ptr<skeleton::SkeletonData> load(int bones) {
  auto atlas = std::make_shared<skeleton::Atlas>();
  atlas->parse("bench.png\nsize: 64,64\nr\n  xy: 0,0\n  size: 20,10\n", "bench.atlas");
  return skeleton::readSkeletonJson(makeSkeletonJson(bones), atlas, 1, "bench.json");
}

void SixCharactersOneFrame(benchmark::State& bench) {
  auto data = load(30);
  std::vector<std::unique_ptr<Character>> characters;
  characters.reserve(6);
  for (int i = 0; i < 6; ++i)
    characters.push_back(std::make_unique<Character>(data));
  // Put two of them in a crossfade so mixing is part of the frame.
  characters[0]->state.setAnimation(1, "talk", false);
  characters[3]->state.setAnimation(1, "talk", false);
  for (auto& c : characters)
    c->frame(0.05f);
  size_t before = bench_support::allocationCount();
  for (auto _ : bench) {
    for (auto& c : characters)
      c->frame(1.0f / 600);
  }
  bench.counters["allocations"] = static_cast<double>(bench_support::allocationCount() - before);
}
BENCHMARK(SixCharactersOneFrame);

// The node's whole frame: update (state, pose) and draw into the draw list. Drawing fills the
// list, whose storage the list keeps from frame to frame.
void SixNodesUpdateAndDraw(benchmark::State& bench) {
  auto data = load(30);
  std::vector<engine::RefPtr<skeleton::SkeletonAnimation>> nodes;
  for (int i = 0; i < 6; ++i) {
    nodes.emplace_back(skeleton::SkeletonAnimation::createWithData(data, {"bench.png"}));
    nodes.back()->setAnimation(1, "idle", true);
  }
  engine::DrawList list;
  size_t updateAllocations = 0, drawAllocations = 0;
  for (auto _ : bench) {
    list.clear();
    size_t before = bench_support::allocationCount();
    for (auto& node : nodes)
      node->update(1.0f / 600);
    size_t between = bench_support::allocationCount();
    for (auto& node : nodes)
      node->draw(list, engine::AffineTransform::IDENTITY);
    updateAllocations += between - before;
    drawAllocations += bench_support::allocationCount() - between;
  }
  bench.counters["update_allocations"] = static_cast<double>(updateAllocations);
  bench.counters["draw_allocations_per_frame"] =
      static_cast<double>(drawAllocations) / static_cast<double>(bench.iterations());
}
BENCHMARK(SixNodesUpdateAndDraw);

void OneCharacterByBoneCount(benchmark::State& bench) {
  Character c(load(static_cast<int>(bench.range(0))));
  c.frame(0.05f);
  for (auto _ : bench)
    c.frame(1.0f / 600);
  bench.SetComplexityN(bench.range(0));
  bench.counters["per_bone"] =
      benchmark::Counter(static_cast<double>(bench.iterations()) * bench.range(0),
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(OneCharacterByBoneCount)->Arg(10)->Arg(20)->Arg(40)->Complexity(benchmark::oN);

// The frame's two per-element parts on forty bones with one region each: world transforms
// (per bone) and world vertices (per attachment).
benchmark::Counter perElement(benchmark::State& bench, int elements) {
  return benchmark::Counter(static_cast<double>(bench.iterations()) * elements,
                            benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void WorldTransformsOfFortyBones(benchmark::State& bench) {
  Character c(load(40));
  c.frame(0.05f);
  for (auto _ : bench)
    c.skeleton.updateWorldTransform();
  bench.counters["per_bone"] = perElement(bench, 40);
}
BENCHMARK(WorldTransformsOfFortyBones);

void WorldVerticesOfFortyAttachments(benchmark::State& bench) {
  Character c(load(40));
  c.frame(0.05f);
  for (auto _ : bench) {
    for (const skeleton::Slot& slot : c.skeleton.slots())
      c.skeleton.computeWorldVertices(slot, c.vertices.data());
    benchmark::DoNotOptimize(c.vertices.data());
  }
  bench.counters["per_attachment"] = perElement(bench, 40);
}
BENCHMARK(WorldVerticesOfFortyAttachments);

void BoundsOfFortyBones(benchmark::State& bench) {
  Character c(load(40));
  c.frame(0.05f);
  for (auto _ : bench)
    benchmark::DoNotOptimize(c.skeleton.getBounds());
}
BENCHMARK(BoundsOfFortyBones);

}  // namespace
