// What the app reads while it runs: each skeleton of the asset kit, each home-screen layout
// file, the shelf's download queue from a large "shelf.json", and one settings write.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

#include "BenchmarkedApp.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/layout/LayoutReader.h"
#include "engine/layout/NodeLoaderLibrary.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/UserDefault.h"
#include "grownups/ShelfDocuments.h"
#include "phone/PhoneGameScene.h"
#include "phone/PhoneGameSceneLoader.h"
#include "skeleton/SkeletonFile.h"

namespace {

using namespace bench_support;

// The set-up shared by the benchmarks here: each calls it first and ends with shutDown(). The
// benchmark library may call a benchmark function several times while it settles on an iteration
// count, so everything set here has to be set again on each call.
void setUpFiles() {
  prepareEngine();
  engine::FileUtils* files = engine::FileUtils::getInstance();
  // The tables below name files without these folders, as in "Cat/Contact_Cat.json", so the search
  // paths must be in place before a file is looked up.
  for (const char* path : {"generic", "sounds", "sd"})
    files->addSearchPath(path);
  engine::Director::getInstance()->setContentScaleFactor(640.0f / 1080);
}

// Each row is a skeleton's json followed by its atlas. The benchmark's argument is the row number,
// so a new row also needs a wider DenseRange below.
const char* const kSkeletons[][2] = {
    {"spine/Heroes.json", "spine/Heroes.atlas"},
    {"Cat/Contact_Cat.json", "Cat/Contact_Cat.atlas"},
    {"Cow/Contact_Cow.json", "Cow/Contact_Cow.atlas"},
    {"Fairy/Contact_fairy.json", "Fairy/Contact_fairy.atlas"},
    {"Frog/Contact_Frog.json", "Frog/Contact_Frog.atlas"},
    {"Monkey/Contact_Monkey.json", "Monkey/Contact_Monkey.atlas"},
    {"Pirate/Contact_Pirate.json", "Pirate/Contact_Pirate.atlas"},
};

// Both paths are looked up before the loop, so a pass measures loading the pair and letting go of
// the result, not the search for the files. The label shows the json's name in the report beside
// the bare row number.
void BM_LoadSkeleton(benchmark::State& state) {
  setUpFiles();
  const auto& entry = kSkeletons[state.range(0)];
  state.SetLabel(entry[0]);
  engine::FileUtils* files = engine::FileUtils::getInstance();
  const std::string json = files->fullPathForFilename(entry[0]);
  const std::string atlas = files->fullPathForFilename(entry[1]);
  for (auto _ : state) {
    auto data = skeleton::loadSkeletonFiles(json, atlas, 0.5f);
    benchmark::DoNotOptimize(data.get());
  }
  shutDown();
}
// Both ends of the range are included: 0 to 6 gives seven runs, one for each row.
BENCHMARK(BM_LoadSkeleton)->DenseRange(0, 6)->Unit(benchmark::kMicrosecond);

const char* const kLayouts[] = {"phone-game-iphone-4.ccbi", "phone-game-iphone.ccbi",
                                "phone-game-ipad.ccbi"};

// Reading a layout file into the home screen's node tree, as the home screen reads its own.
void BM_LoadLayout(benchmark::State& state) {
  setUpFiles();
  const char* file = kLayouts[state.range(0)];
  state.SetLabel(file);
  for (auto _ : state) {
    engine::NodeLoaderLibrary* library = engine::NodeLoaderLibrary::newDefaultNodeLoaderLibrary();
    library->registerNodeLoader("PhoneGameScene", PhoneGameSceneLoader::loader());
    auto* reader = new engine::LayoutReader(library);
    engine::Node* root = reader->readNodeGraphFromFile(file);
    reader->release();
    if (!root) state.SkipWithError("the layout file did not load");
    // Clearing the pool in each pass keeps autoreleased objects from piling up over the run, and
    // puts the cost of freeing them into the measured time. The tree must not be used after this.
    engine::AutoreleasePool::getInstance().clear();
  }
  shutDown();
}
BENCHMARK(BM_LoadLayout)->DenseRange(0, 2)->Unit(benchmark::kMicrosecond);

// A "shelf.json" of `apps` apps, each with its links and its two images' digests.
std::string largeShelfJson(int apps) {
  std::string order, links, files;
  for (int i = 0; i < apps; ++i) {
    const std::string id = "com.example.app" + std::to_string(i);
    // The first entry gets no comma and the later ones a leading one, so app 1 adds
    // ,"com.example.app1" to the order. The parentheses below are needed: they make a std::string
    // first, as two character pointers cannot be added.
    const char* comma = i ? "," : "";
    order += comma + ("\"" + id + "\"");
    links += comma + ("\"" + id + "\":{\"android\":\"market://details?id=" + id + "\"}");
    files += comma + ("\"" + id + "-icon-en-sd.png\":\"0123456789abcdef0123456789abcdef\",\"" + id +
                      "-badge-en-sd.png\":\"0123456789abcdef0123456789abcdef\"");
  }
  // One more id closes the order, the one the benchmark drops again before it builds the queue.
  // For 1000 apps the order holds 1001 ids, the links 1000 entries and the files 2000.
  return "{\"appsOrder\":[" + order +
         ",\"com.kelmora.phone\"],\"promotedApp\":\"com.example.app0\"," + "\"links\":{" + links +
         "},\"files\":{" + files + "}}";
}

// Reading the stored file, checking it and building the queue, as the shelf loader does.
void BM_ShelfQueueFromLargeShelfJson(benchmark::State& state) {
  setUpFiles();
  const std::string path = writableFolder() + "shelf.json";
  const std::string text = largeShelfJson(static_cast<int>(state.range(0)));
  // Written once, before timing starts, and closed so that the buffered text has reached the file
  // when the first pass reads it.
  std::FILE* out = std::fopen(path.c_str(), "wb");
  std::fwrite(text.data(), 1, text.size(), out);
  std::fclose(out);
  size_t queued = 0;
  for (auto _ : state) {
    std::vector<unsigned char> content = engine::FileUtils::getInstance()->getDataFromFile(path);
    // A new document for each pass, since dropFromAppsOrder works on it in place and a reused one
    // would no longer be as it was read.
    rapidjson::Document document;
    if (readShelfJson(reinterpret_cast<const char*>(content.data()), content.size(),
                      "com.kelmora.phone", "android", document) != ShelfReadResult::OK) {
      state.SkipWithError("the shelf document was refused");
      // SkipWithError does not leave the loop by itself. After the break the counters and
      // shutDown() still run.
      break;
    }
    dropFromAppsOrder(document, "com.kelmora.phone");
    queued = buildShelfQueue(document, "com.kelmora.phone", "en-sd.png").files.size();
  }
  state.counters["queued"] = static_cast<double>(queued);
  state.counters["bytes"] = static_cast<double>(text.size());
  shutDown();
}
BENCHMARK(BM_ShelfQueueFromLargeShelfJson)->Arg(1000)->Unit(benchmark::kMicrosecond);

// One changed value written to the settings file (the call counter at the end of a call).
void BM_SettingsWrite(benchmark::State& state) {
  setUpFiles();
  engine::UserDefault* settings = engine::UserDefault::getInstance();
  // Four other keys are stored before the loop, so the timed call writes one setting among
  // several.
  for (const char* key : {"sound-on", "isRated"})
    settings->setBoolForKey(key, true);
  settings->setStringForKey("theme-language", "English");
  settings->setStringForKey("deviceToken", "0123456789abcdef0123456789abcdef");
  int calls = 0;
  // The counter goes up before each call, so the passes store 1, 2, 3 and so on, and none repeats
  // the value before it.
  for (auto _ : state)
    settings->setIntegerForKey("callTimes", ++calls);
  shutDown();
}
BENCHMARK(BM_SettingsWrite)->Unit(benchmark::kMicrosecond);

}  // namespace
