/*
 * Runs the shelf loader against loopback servers and a temporary folder, and judges it by the
 * requests sent, files stored, lines logged and listener calls made. A test builds a shelf in
 * memory, may spoil it, publishes it, starts a run and pumps the main thread until an effect
 * shows. The descriptor carries the digest of "shelf.json", which lists the digests of the images,
 * so the order of edits and publishing decides which check a run meets. Servers and folder last
 * for the whole test, so a second run finds what the first one left.
 */
#include <gtest/gtest.h>

#include <dirent.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "app/ServerSettings.h"
#include "engine/base/Singletons.h"
#include "engine/network/HttpClient.h"
#include "engine/platform/FileUtils.h"
#include "grownups/Md5Digest.h"
#include "grownups/ShelfManager.h"
#include "support/LogCapture.h"
#include "support/LoopbackServer.h"
#include "support/MainThreadPump.h"
#include "support/RecordingServer.h"
#include "support/TempDir.h"
#include "support/TestApplication.h"
#include "support/TinyPng.h"
#include "support/WorkSteps.h"

namespace {

using testing_support::RecordingServer;

const std::string kOwnId = "com.kelmora.phone";

std::string md5Of(const std::string& bytes) {
  return md5Hex(bytes.data(), bytes.size());
}

// The width is what makes one image differ from another: two widths give two byte strings and so
// two digests, while the same width gives the same file again.
std::string png(uint32_t width) {
  std::vector<unsigned char> bytes = testing_support::makePng(width, 2);
  return std::string(bytes.begin(), bytes.end());
}

std::string jsonText(const std::string& text) {
  return "\"" + text + "\"";
}

std::string jsonList(const std::vector<std::string>& items) {
  std::string list;
  for (const auto& item : items)
    list += (list.empty() ? "" : ",") + jsonText(item);
  return "[" + list + "]";
}

// Everything the shelf server publishes: "shelf.json" and the images by file name.
struct Shelf {
  std::string json;
  std::map<std::string, std::string> files;
};

// The members of "files" for these images: name and digest of each.
std::string digestsOf(const std::map<std::string, std::string>& files) {
  std::string digests;
  for (const auto& file : files)
    digests +=
        (digests.empty() ? "" : ",") + jsonText(file.first) + ":" + jsonText(md5Of(file.second));
  return digests;
}

// A shelf whose promoted app is `promoted` and whose apps are `apps`; every image is listed in
// "files" with its digest, every app has an android link.
Shelf makeShelf(const std::string& promoted, const std::vector<std::string>& apps,
                const std::string& extra = "") {
  Shelf shelf;
  shelf.files[promoted + "-badge-en-medium.png"] = png(20);
  // The badge is 20 pixels wide and the icons count up from 21 in the order of `apps`, so no two
  // images of a shelf share a digest. A test can therefore find one image's digest in the JSON
  // text by searching for its value.
  uint32_t width = 21;
  std::string links;
  for (const auto& app : apps) {
    // This app's own id gets a link but no icon, because the loader is expected to drop the id
    // before it queues icons.
    if (app != kOwnId) shelf.files[app + "-icon-en-medium.png"] = png(width++);
    links += (links.empty() ? "" : ",") + jsonText(app) +
             ":{\"android\":" + jsonText("market://details?id=" + app) + ",\"ios\":\"x\"}";
  }
  std::string digests = digestsOf(shelf.files);
  shelf.json = "{\"promotedApp\":" + jsonText(promoted) + ",\"appsOrder\":" + jsonList(apps) +
               ",\"links\":{" + links + "},\"files\":{" + digests + "}" + extra + "}";
  return shelf;
}

// The shelf and statistics servers on loopback, the writable folder in /tmp. Each startRun() is
// one launch of the app over the same folder.
class ShelfManagerTest : public ::testing::Test {
 protected:
  // The address has to be set first, since resetEngine() hands `shelfUrl` on to the settings.
  void SetUp() override {
    shelfUrl = shelfServer.baseUrl();
    resetEngine();
  }
  // Runs before the members are destroyed, so the servers and the folder still exist while the
  // engine's singletons are reset.
  void TearDown() override { engine::resetSingletons(); }

  // The settings come after the reset so that the new engine state starts with them. The folder,
  // the servers and the captured log are left alone, which is what lets a second run stand for a
  // relaunch.
  void resetEngine() {
    engine::resetSingletons();
    // Takes the variable and not the server's own address, so a test can point the next run at a
    // dead or silent server.
    ServerSettings::set("TOYPHONE_SHELF_URL", shelfUrl);
    ServerSettings::set("TOYPHONE_STATISTICS_URL", statisticsServer.baseUrl());
    app.setLanguage("en");
    engine::FileUtils::getInstance()->setWritablePath(dir.path());
    engine::HttpClient::getInstance()->setTransferLimits(testing_support::shortTransferLimits());
  }

  std::string filesUrl() const { return shelfServer.baseUrl() + "/files"; }

  void publishDescriptor(const std::string& body, int status = 200) {
    shelfServer.setReply("/shelf/android", {status, body});
  }
  // Computes the digest from the text as it is now, so changes to `shelf.json` belong before this
  // call. It sets replies without removing earlier ones, and a test that wants one file to fail
  // overrides that reply afterwards.
  void publish(const Shelf& shelf) {
    publishDescriptor("{\"root\":" + jsonText(filesUrl()) +
                      ",\"jsonMD5\":" + jsonText(md5Of(shelf.json)) + "}");
    shelfServer.setReply("/files/shelf.json", {200, shelf.json});
    for (const auto& file : shelf.files)
      shelfServer.setReply("/files/" + file.first, {200, file.second});
  }

  // A new launch: clean engine, listener registered first, then the load.
  void startRun(bool listenFirst = true) {
    resetEngine();
    // Cleared before the listener is registered, because registering on a loaded shelf calls the
    // listener at once and that call has to be counted.
    calls.clear();
    loader = ShelfManager::getInstance();
    loader->setTransferLimits(testing_support::shortTransferLimits());
    if (listenFirst) listen();
    loader->startLoad();
  }
  void listen() {
    // Checks the two fixed arguments on the spot and keeps the path, so the size of `calls` is the
    // number of notifications and its content is the badge reported.
    loader->addEventListener([this](engine::Ref* sender, std::string path, bool flag) {
      EXPECT_EQ(sender, nullptr);
      EXPECT_TRUE(flag);
      calls.push_back(path);
    });
  }
  // `limit` is how long to wait at most, not a bound on the loader's speed.
  bool waitForListener(std::chrono::milliseconds limit = std::chrono::milliseconds(5000)) {
    return testing_support::pumpUntil([&] { return !calls.empty(); }, limit);
  }
  // Runs frames until the log holds `line`, then a little longer to see that nothing follows.
  bool settleAfter(const std::string& line) {
    // The extra 150 ms matter for the checks that something did not happen: a wrong later request
    // or call needs time to show up.
    bool seen = testing_support::pumpUntil([&] { return logs.contains(line); });
    testing_support::pumpFor(std::chrono::milliseconds(150));
    return seen;
  }

  // Counts over the whole test, not over the latest run. Tests with several runs compare with an
  // earlier count or expect zero throughout.
  size_t requestsFor(const std::string& path) const {
    size_t count = 0;
    for (const auto& request : shelfServer.requests())
      count += request.path == path;
    return count;
  }
  // Lists names without the two directory entries for the folder itself and its parent. A folder
  // that can't be opened gives an empty set.
  std::set<std::string> storedFiles() const {
    std::set<std::string> names;
    if (DIR* folder = opendir(dir.path().c_str())) {
      while (dirent* entry = readdir(folder)) {
        std::string name = entry->d_name;
        if (name != "." && name != "..") names.insert(name);
      }
      closedir(folder);
    }
    return names;
  }
  std::string badgePath(const std::string& bundleId) const {
    // Joins without a separator, so the folder's path has to end with a slash.
    return dir.path() + bundleId + "-badge-en-medium.png";
  }

  testing_support::TestApplication app;
  testing_support::TempDir dir;
  RecordingServer shelfServer;
  RecordingServer statisticsServer;
  testing_support::LogCapture logs;
  std::string shelfUrl;  // where each run finds its shelf
  ShelfManager* loader = nullptr;
  std::vector<std::string> calls;
};

TEST_F(ShelfManagerTest, OneLoaderSetUpOnFirstUse) {
  // Resets again so that the language and the folder set here are in place before the loader's
  // first use. The platform is an empty string until getInstance() has run, while the bundle id
  // can be read before it.
  engine::resetSingletons();
  app.setLanguage("de");
  engine::FileUtils::getInstance()->setWritablePath(dir.path());
  EXPECT_EQ(ShelfManager::getPlatform(), "");
  EXPECT_EQ(ShelfManager::getBundleId(), kOwnId);
  ShelfManager* first = ShelfManager::getInstance();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(ShelfManager::getInstance(), first);
  EXPECT_EQ(ShelfManager::getPlatform(), "android");
  EXPECT_EQ(ShelfManager::getSizeClass(), "medium");
  EXPECT_EQ(ShelfManager::getLocale(), "de");
  EXPECT_EQ(ShelfManager::getStoragePath(), dir.path());
  EXPECT_FALSE(first->isLoaded());
}

TEST_F(ShelfManagerTest, StartLoadRequestsTheDescriptorThenSendsOpenApp) {
  startRun();
  // The two requests land on different servers, so the wait needs both counts before either list
  // is indexed.
  ASSERT_TRUE(testing_support::pumpUntil(
      [&] { return shelfServer.requestCount() == 1 && statisticsServer.requestCount() == 1; }));
  auto descriptor = shelfServer.requests()[0];
  EXPECT_EQ(descriptor.method, "GET");
  EXPECT_EQ(descriptor.path, "/shelf/android");
  auto openApp = statisticsServer.requests()[0];
  EXPECT_EQ(openApp.method, "POST");
  EXPECT_EQ(openApp.path, "/api");
  EXPECT_EQ(openApp.body, "deviceToken=&event=openApp&deviceOs=android&appName=com.kelmora.phone");
}

TEST_F(ShelfManagerTest, FirstRunFetchesEverythingInOrderAndReportsTheBadge) {
  // The own id stands between the two others, so dropping it has to move the farm app from index 2
  // to index 1.
  Shelf shelf = makeShelf("com.kelmora.zoo", {"com.kelmora.zoo", kOwnId, "com.kelmora.farm"});
  publish(shelf);
  startRun();
  ASSERT_TRUE(waitForListener());
  EXPECT_EQ(calls, std::vector<std::string>{badgePath("com.kelmora.zoo")});
  EXPECT_TRUE(loader->isLoaded());

  // The whole list of paths is compared, which catches a repeated, missing or extra request as
  // well as a wrong order: descriptor, "shelf.json", badge, then icons as in "appsOrder".
  std::vector<std::string> paths;
  for (const auto& request : shelfServer.requests())
    paths.push_back(request.path);
  EXPECT_EQ(paths, (std::vector<std::string>{"/shelf/android", "/files/shelf.json",
                                             "/files/com.kelmora.zoo-badge-en-medium.png",
                                             "/files/com.kelmora.zoo-icon-en-medium.png",
                                             "/files/com.kelmora.farm-icon-en-medium.png"}));
  // Comparing sets of names also catches leftovers, such as a temporary download file that was not
  // cleaned up.
  std::set<std::string> expected{"shelf.json"};
  for (const auto& file : shelf.files) {
    expected.insert(file.first);
    EXPECT_EQ(testing_support::TempDir::read(dir.file(file.first)), file.second) << file.first;
  }
  EXPECT_EQ(storedFiles(), expected);

  // This app's own entry is gone from the list the shelf scene reads.
  ASSERT_EQ(ShelfManager::_numberOfIcons, 2);
  EXPECT_EQ(loader->getBundleAtIndex(0), "com.kelmora.zoo");
  EXPECT_EQ(loader->getBundleAtIndex(1), "com.kelmora.farm");
  EXPECT_EQ(loader->getIconAtIndex(1), dir.path() + "com.kelmora.farm-icon-en-medium.png");
  EXPECT_EQ(loader->getLinkAtIndex(0), "market://details?id=com.kelmora.zoo");
  EXPECT_TRUE(logs.contains("Successfully downloaded com.kelmora.farm-icon-en-medium.png"));
}

TEST_F(ShelfManagerTest, UnchangedShelfCostsOneRequestAndALateListenerIsCalledAtOnce) {
  publish(makeShelf("com.kelmora.zoo", {"com.kelmora.zoo", "com.kelmora.farm"}));
  startRun();
  ASSERT_TRUE(waitForListener());

  // The first run takes five requests: descriptor, "shelf.json", one badge and two icons. With
  // everything still matching its digest, the second run adds the descriptor alone and the count
  // becomes six.
  size_t before = shelfServer.requestCount();
  logs.clear();
  startRun(/*listenFirst=*/false);
  // No listener is registered yet, so the loaded state is the signal to wait for.
  ASSERT_TRUE(testing_support::pumpUntil([&] { return loader->isLoaded(); }));
  testing_support::pumpFor(std::chrono::milliseconds(100));
  EXPECT_EQ(shelfServer.requestCount(), before + 1);
  EXPECT_TRUE(
      logs.contains("File com.kelmora.farm-icon-en-medium.png is already downloaded and "
                    "valid. Skipping..."));
  EXPECT_TRUE(calls.empty());
  // No frame is pumped between registering and the check, so the call has to come from inside
  // addEventListener().
  listen();
  EXPECT_EQ(calls, std::vector<std::string>{badgePath("com.kelmora.zoo")});
}

TEST_F(ShelfManagerTest, ChangedOrEmptiedFilesAreFetchedAgain) {
  publish(makeShelf("com.kelmora.zoo", {"com.kelmora.zoo", "com.kelmora.farm"}));
  startRun();
  ASSERT_TRUE(waitForListener());

  // A new app on the shelf changes "shelf.json"; a zero-byte icon never matches.
  publish(makeShelf("com.kelmora.zoo", {"com.kelmora.zoo", "com.kelmora.farm", "com.kelmora.sea"}));
  dir.write("com.kelmora.zoo-icon-en-medium.png", "");
  size_t before = shelfServer.requestCount();
  startRun();
  ASSERT_TRUE(waitForListener());
  EXPECT_TRUE(loader->isLoaded());
  std::vector<std::string> paths;
  for (const auto& request : shelfServer.requests())
    paths.push_back(request.path);
  // Drops the first run's requests and leaves those of the second.
  paths.erase(paths.begin(), paths.begin() + static_cast<long>(before));
  // The icon widths follow the order of the apps: zoo 21, farm 22, sea 23. Adding the sea app at
  // the end leaves the badge and the farm icon byte for byte as stored, so neither is fetched
  // again, while the emptied zoo icon and the new sea icon are.
  EXPECT_EQ(paths, (std::vector<std::string>{"/shelf/android", "/files/shelf.json",
                                             "/files/com.kelmora.zoo-icon-en-medium.png",
                                             "/files/com.kelmora.sea-icon-en-medium.png"}));
  EXPECT_EQ(ShelfManager::_numberOfIcons, 3);
}

// Descriptor replies that stop the shelf before any file is fetched.
TEST_F(ShelfManagerTest, BadDescriptorRepliesStopTheShelf) {
  struct Case {
    const char* name;
    int status;
    std::string body;
    const char* logged;  // "" when nothing is logged
  };
  // Most cases carry a usable root, so that the one thing wrong with the reply is what stops the
  // run. The 404 reply, for instance, has a well-formed body and is rejected for its status.
  std::string root = jsonText(filesUrl());
  const std::vector<Case> cases = {
      {"404", 404, "{\"root\":" + root + ",\"jsonMD5\":\"0\"}", ""},
      {"empty body", 200, "", "Received empty JSON"},
      {"not JSON", 200, "{root:", "Can't parse response JSON"},
      {"trailing text", 200, "{\"root\":" + root + ",\"jsonMD5\":\"0\"} x",
       "Can't parse response JSON"},
      {"NUL then text", 200, "{\"root\":" + root + ",\"jsonMD5\":\"0\"}" + std::string("\0x", 2),
       "Can't parse response JSON"},
      {"array", 200, "[1]", "Received invalid JSON"},
      {"root a number", 200, "{\"root\":5,\"jsonMD5\":\"0\"}", "Received invalid JSON"},
      {"no digest", 200, "{\"root\":" + root + "}", "Received invalid JSON"},
      {"digest an object", 200, "{\"root\":" + root + ",\"jsonMD5\":{}}", "Received invalid JSON"},
      {"file root", 200, "{\"root\":\"file:///etc\",\"jsonMD5\":\"0\"}",
       "Shelf root is not an http or https URL"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    publishDescriptor(c.body, c.status);
    size_t before = shelfServer.requestCount();
    logs.clear();
    startRun();
    // Waits for the request and not for a log line, because the 404 case expects no particular
    // line. The pump after it gives a follow-up request time to appear.
    ASSERT_TRUE(testing_support::pumpUntil([&] { return shelfServer.requestCount() > before; }));
    testing_support::pumpFor(std::chrono::milliseconds(150));
    if (*c.logged != '\0') {
      EXPECT_TRUE(logs.contains(c.logged));
    }
    // One more request than before means that the descriptor was asked for and nothing after it,
    // not even "shelf.json".
    EXPECT_EQ(shelfServer.requestCount(), before + 1);
    EXPECT_TRUE(calls.empty());
    EXPECT_FALSE(loader->isLoaded());
    EXPECT_TRUE(storedFiles().empty());
  }
}

// Schemes are case-insensitive: a root written "HTTP://" is an http root like any other.
TEST_F(ShelfManagerTest, AnUpperCaseSchemeInTheRootIsHttp) {
  Shelf shelf = makeShelf("com.kelmora.zoo", {"com.kelmora.zoo"});
  publish(shelf);
  std::string root = filesUrl();
  // Makes sure the first four characters really are the scheme before they are replaced.
  ASSERT_EQ(root.compare(0, 7, "http://"), 0);
  root.replace(0, 4, "HTTP");
  // Replaces the descriptor that publish() set. The digest stays right, so the spelling of the
  // scheme is the one difference from an ordinary run.
  publishDescriptor("{\"root\":" + jsonText(root) + ",\"jsonMD5\":" + jsonText(md5Of(shelf.json)) +
                    "}");
  startRun();
  ASSERT_TRUE(waitForListener());
  EXPECT_TRUE(loader->isLoaded());
  EXPECT_EQ(requestsFor("/files/com.kelmora.zoo-badge-en-medium.png"), 1u);
}

TEST_F(ShelfManagerTest, UnreachableOrStalledShelfServerStopsQuietly) {
  // Accepts the connection, sends nothing and keeps it open, so the loader's own time limits have
  // to end the transfer. The closed port covers the other case, a connection refused at once.
  testing_support::RawTcpServer stalled("", /*holdOpen=*/true);
  const std::vector<std::string> servers = {
      "http://127.0.0.1:" + std::to_string(testing_support::closedLoopbackPort()), stalled.url("")};
  // A copy and not a reference, because the trailing slash is cut off below to match the form of
  // the other address.
  for (std::string server : servers) {
    SCOPED_TRACE(server);
    if (server.back() == '/') server.pop_back();
    // Has to be set before startRun(), which reads it when it resets the engine.
    shelfUrl = server;
    startRun();
    // There is no log line or call to wait for here, so the test runs frames for a fixed time.
    testing_support::pumpFor(std::chrono::milliseconds(1800));
    EXPECT_TRUE(calls.empty());
    EXPECT_FALSE(loader->isLoaded());
    EXPECT_TRUE(storedFiles().empty());
  }
}

TEST_F(ShelfManagerTest, FailedShelfJsonDownloadStopsTheShelf) {
  Shelf shelf = makeShelf("com.kelmora.zoo", {"com.kelmora.zoo"});
  publish(shelf);
  // Overrides the good reply from publish(), so the descriptor still promises a file that the
  // server no longer has.
  shelfServer.setReply("/files/shelf.json", {404, "gone"});
  startRun();
  ASSERT_TRUE(testing_support::pumpUntil([&] { return requestsFor("/files/shelf.json") == 1; }));
  testing_support::pumpFor(std::chrono::milliseconds(200));
  // The descriptor and the failed "shelf.json" make two requests; a third would mean a retry or an
  // image fetched without a list.
  EXPECT_EQ(shelfServer.requestCount(), 2u);
  EXPECT_TRUE(calls.empty());
  EXPECT_TRUE(storedFiles().empty());
}

// A queued image that does not arrive whole stops the queue: later files are not fetched and no
// badge is reported.
TEST_F(ShelfManagerTest, FailedImageDownloadStopsTheQueue) {
  // The queue is badge, zoo icon, farm icon. Failing the middle one shows both halves of the rule:
  // what came before stays stored, and what comes after is not requested.
  Shelf shelf = makeShelf("com.kelmora.zoo", {"com.kelmora.zoo", "com.kelmora.farm"});
  const std::string firstIcon = "com.kelmora.zoo-icon-en-medium.png";
  struct Case {
    const char* name;
    RecordingServer::Reply reply;
  };
  const std::vector<Case> cases = {{"404", {404, "nope"}},
                                   {"oversized", {200, std::string(5000, 'x')}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Publishing again in each round restores the good replies before one of them is spoiled. The
    // second round keeps "shelf.json" and the badge from the first.
    publish(shelf);
    shelfServer.setReply("/files/" + firstIcon, c.reply);
    logs.clear();
    startRun();
    ASSERT_TRUE(settleAfter("Can't download " + firstIcon));
    EXPECT_EQ(requestsFor("/files/com.kelmora.farm-icon-en-medium.png"), 0u);
    EXPECT_TRUE(calls.empty());
    EXPECT_FALSE(loader->isLoaded());
    EXPECT_EQ(storedFiles(),
              (std::set<std::string>{"shelf.json", "com.kelmora.zoo-badge-en-medium.png"}));
  }
}

TEST_F(ShelfManagerTest, TruncatedImageIsAFailedDownload) {
  // "shelf.json" is already here and current, so the files come from the truncating root.
  testing_support::RawTcpServer truncating(
      "HTTP/1.1 200 OK\r\nContent-Length: 500\r\nConnection: close\r\n\r\nshort", false);
  Shelf shelf = makeShelf("com.kelmora.zoo", {"com.kelmora.zoo"});
  // Written with the same bytes whose digest the descriptor gives, so the loader has no need to
  // ask the truncating server for it.
  dir.write("shelf.json", shelf.json);
  std::string root = truncating.url("files");
  publishDescriptor("{\"root\":" + jsonText(root) + ",\"jsonMD5\":" + jsonText(md5Of(shelf.json)) +
                    "}");
  startRun();
  ASSERT_TRUE(settleAfter("Can't download com.kelmora.zoo-badge-en-medium.png"));
  EXPECT_TRUE(calls.empty());
  EXPECT_EQ(storedFiles(), std::set<std::string>{"shelf.json"});
}

// A badge that declares 16000 x 16000 pixels in a few bytes, listed with its correct digest,
// would be decoded by whoever shows it. Just downloaded or kept from an earlier run, it is
// refused with one error and removed, and the shelf stops there as after a failed download.
TEST_F(ShelfManagerTest, ImageBombIsRefusedRemovedAndStopsTheShelf) {
  const std::string badge = "com.kelmora.zoo-badge-en-medium.png";
  const std::string icon = "com.kelmora.farm-icon-en-medium.png";
  // Decoded at four bytes a pixel, 16000 x 16000 would need 1,024,000,000 bytes, so the size has
  // to be judged from the header before decoding.
  std::vector<unsigned char> bombBytes = testing_support::makePngHeader(16000, 16000);
  const std::string bomb(bombBytes.begin(), bombBytes.end());
  Shelf shelf = makeShelf("com.kelmora.zoo", {"com.kelmora.farm"});
  // Has to be read before the badge is replaced below, because it is the key for finding the entry
  // in the JSON text. With the bomb's own digest listed there, the digest check passes and the
  // pixel bound is what refuses the file.
  std::string digest = md5Of(shelf.files[badge]);
  shelf.json.replace(shelf.json.find(digest), digest.size(), md5Of(bomb));
  shelf.files[badge] = bomb;
  for (bool kept : {false, true}) {
    SCOPED_TRACE(kept ? "kept from an earlier run" : "downloaded");
    publish(shelf);
    // The run before removed the badge, so the second round puts it back by hand. Its digest
    // matches, so no request is expected for it, and the refusal has to come from checking the
    // stored file.
    if (kept) dir.write(badge, bomb);
    size_t badgeRequests = requestsFor("/files/" + badge);
    logs.clear();
    startRun();
    ASSERT_TRUE(settleAfter("Can't download " + badge));
    // Two lines are expected, the refusal and "Can't download", but they may add up to one error
    // and no more.
    EXPECT_EQ(logs.errorCount(), 1u);
    EXPECT_TRUE(logs.contains("Shelf image " + badge +
                              " is refused and removed: 16000x16000 pixels, over the bound"));
    EXPECT_FALSE(testing_support::TempDir::exists(dir.file(badge)));
    EXPECT_EQ(requestsFor("/files/" + badge), badgeRequests + (kept ? 0 : 1));
    EXPECT_EQ(requestsFor("/files/" + icon), 0u);
    EXPECT_TRUE(calls.empty());
    EXPECT_FALSE(loader->isLoaded());
  }
}

// A file that arrives but fails its digest (or has none) does not stop the queue: the listener
// is called at its end, but the shelf does not count as loaded.
TEST_F(ShelfManagerTest, DigestMismatchStillReportsTheBadgeButTheShelfIsNotLoaded) {
  struct Case {
    const char* name;
    // Changes a finished shelf before it is published, so the descriptor's digest fits the changed
    // "shelf.json" and the fault stays with the one icon.
    std::function<void(Shelf&)> spoil;
  };
  const std::string icon = "com.kelmora.zoo-icon-en-medium.png";
  const std::vector<Case> cases = {
      {"other bytes", [&](Shelf& s) { s.files[icon] = png(90); }},
      {"upper-case digest",
       [&](Shelf& s) {
         std::string digest = md5Of(s.files[icon]);
         std::string upper = digest;
         for (char& c : upper)
           c = static_cast<char>(toupper(c));
         // The digest has the same value in other letters, and this case shows that the comparison
         // is case-sensitive.
         s.json.replace(s.json.find(digest), digest.size(), upper);
       }},
      {"no digest listed",
       [&](Shelf& s) {
         // The entry is removed together with the comma before it, which works because the zoo
         // icon sorts last of the three files. For the first entry there would be no such comma to
         // match.
         std::string entry = "," + jsonText(icon) + ":" + jsonText(md5Of(s.files[icon]));
         s.json.erase(s.json.find(entry), entry.size());
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Shelf shelf = makeShelf("com.kelmora.zoo", {"com.kelmora.zoo", "com.kelmora.farm"});
    c.spoil(shelf);
    publish(shelf);
    // Removes what an earlier round may have stored, so that both are fetched anew. In the first
    // round neither file exists and the failed removal is ignored.
    for (const auto& name : {"shelf.json", "com.kelmora.zoo-icon-en-medium.png"})
      std::remove(dir.file(name).c_str());
    startRun();
    ASSERT_TRUE(waitForListener());
    EXPECT_EQ(calls, std::vector<std::string>{badgePath("com.kelmora.zoo")});
    EXPECT_FALSE(loader->isLoaded());
    // The farm icon comes after the spoiled one, so a request for it proves that the queue went
    // on. It stays stored between rounds and need not be fetched again, hence more than zero and
    // not an exact count.
    EXPECT_GT(requestsFor("/files/com.kelmora.farm-icon-en-medium.png"), 0u);
    // Registered later, the listener is not called for a shelf that is not loaded.
    calls.clear();
    listen();
    EXPECT_TRUE(calls.empty());
  }
}

TEST_F(ShelfManagerTest, HostileFileNamesAreFailedDownloadsThatTouchNothing) {
  // These are pieces of JSON text: the third decodes to a name with a NUL in it and the last to x,
  // one backslash, y. The others try a parent folder, a subfolder and a hidden file.
  const std::vector<std::string> ids = {"../x", "sub/x", std::string("x\\u0000y"), ".hidden",
                                        "x\\\\y"};
  for (const std::string& id : ids) {
    SCOPED_TRACE(id);
    // As a badge the bad name is the first thing queued; as an icon it comes after good files, so
    // the loader has already stored some when it meets it.
    for (bool asBadge : {true, false}) {
      std::string json =
          asBadge ? "{\"promotedApp\":" + jsonText(id) + "}"
                  : "{\"promotedApp\":\"com.kelmora.zoo\",\"appsOrder\":[\"com.kelmora.zoo\"," +
                        jsonText(id) + "]}";
      // The shelf lists no digests, since the test is about names and a digest mismatch does not
      // stop the queue.
      Shelf shelf;
      shelf.json = json;
      publish(shelf);
      shelfServer.setReply("/files/com.kelmora.zoo-badge-en-medium.png", {200, png(20)});
      shelfServer.setReply("/files/com.kelmora.zoo-icon-en-medium.png", {200, png(21)});
      logs.clear();
      startRun();
      ASSERT_TRUE(settleAfter("Can't download"));
      EXPECT_TRUE(calls.empty());
      EXPECT_FALSE(loader->isLoaded());
      // No proper path in this test contains the letter x, so finding one means that a bad name
      // reached the server.
      for (const auto& request : shelfServer.requests())
        EXPECT_EQ(request.path.find('x'), std::string::npos) << request.path;
      // Searching backwards from position 0 can match at the start alone, so this is a prefix
      // test.
      for (const auto& name : storedFiles())
        EXPECT_TRUE(name == "shelf.json" || name.rfind("com.kelmora.zoo-", 0) == 0) << name;
    }
  }
  // The folder lies in /tmp, so "../x" joined to its path would end up here.
  EXPECT_FALSE(testing_support::TempDir::exists("/tmp/x-badge-en-medium.png"));
}

TEST_F(ShelfManagerTest, WrongShapedShelfJsonStopsWithOneLine) {
  // Each body has one fault of syntax or type. The own id as promoted app needs an alternative, so
  // a missing or null "alternativeApp" counts as a wrong shape. The last text is 19 characters of
  // valid JSON, a NUL and an x; the length 21 is given because a plain C string would end at the
  // NUL.
  const std::vector<std::string> bodies = {
      "not json",
      "[]",
      "{\"appsOrder\":[]}",
      "{\"promotedApp\":7}",
      "{\"promotedApp\":\"com.kelmora.phone\"}",
      "{\"promotedApp\":\"com.kelmora.phone\",\"alternativeApp\":null}",
      "{\"promotedApp\":\"a\",\"appsOrder\":\"b\"}",
      "{\"promotedApp\":\"a\",\"appsOrder\":[\"b\",3]}",
      "{\"promotedApp\":\"a\",\"files\":[]}",
      "{\"promotedApp\":\"a\",\"files\":{\"a-badge-en-medium.png\":null}}",
      "{\"promotedApp\":\"a\",\"links\":{\"b\":\"c\"}}",
      "{\"promotedApp\":\"a\",\"links\":{\"b\":{\"android\":1}}}",
      std::string(60, '[') + std::string(60, ']'),
      std::string("{\"promotedApp\":\"a\"}\0x", 21),
  };
  for (const std::string& body : bodies) {
    SCOPED_TRACE(body);
    Shelf shelf;
    shelf.json = body;
    publish(shelf);
    logs.clear();
    startRun();
    // Either line will do, as the bodies range from broken syntax to valid JSON of the wrong
    // shape.
    ASSERT_TRUE(testing_support::pumpUntil([&] {
      return logs.contains("Can't parse shelf.json") ||
             logs.contains("Received invalid shelf.json");
    }));
    testing_support::pumpFor(std::chrono::milliseconds(100));
    // Several bodies name a good promoted app and go wrong further on. No badge request means that
    // the whole file is checked before anything is queued.
    EXPECT_EQ(requestsFor("/files/a-badge-en-medium.png"), 0u);
    EXPECT_TRUE(calls.empty());
    EXPECT_FALSE(loader->isLoaded());
    EXPECT_EQ(ShelfManager::_numberOfIcons, 0);
    // An index past the end gives an empty string, which holds for index 0 of an empty list too.
    EXPECT_EQ(loader->getBundleAtIndex(0), "");
  }
}

TEST_F(ShelfManagerTest, OwnIdIsDroppedEverywhereAndNamesTheAlternativeBadge) {
  Shelf shelf;
  shelf.files["com.kelmora.farm-badge-en-medium.png"] = png(40);
  shelf.files["com.kelmora.zoo-icon-en-medium.png"] = png(41);
  shelf.files["com.kelmora.farm-icon-en-medium.png"] = png(42);
  std::string digests = digestsOf(shelf.files);
  shelf.json = "{\"promotedApp\":" + jsonText(kOwnId) +
               ",\"alternativeApp\":\"com.kelmora.farm\",\"appsOrder\":" +
               jsonList({kOwnId, "com.kelmora.zoo", kOwnId, "com.kelmora.farm"}) + ",\"files\":{" +
               digests + "}}";
  publish(shelf);
  startRun();
  ASSERT_TRUE(waitForListener());
  EXPECT_EQ(calls, std::vector<std::string>{badgePath("com.kelmora.farm")});
  EXPECT_TRUE(loader->isLoaded());
  ASSERT_EQ(ShelfManager::_numberOfIcons, 2);
  EXPECT_EQ(loader->getBundleAtIndex(0), "com.kelmora.zoo");
  EXPECT_EQ(loader->getBundleAtIndex(1), "com.kelmora.farm");
  EXPECT_EQ(loader->getLinkAtIndex(0), "");  // no "links": no link
  EXPECT_EQ(requestsFor("/files/" + kOwnId + "-icon-en-medium.png"), 0u);
}

// A "shelf.json" of 16 MB, the most the downloader takes, repeating this app's own id: the loader
// drops every copy in one pass and shows the one other app.
TEST_F(ShelfManagerTest, AFullAppsOrderOfTheOwnIdCostsStepsInProportion) {
  Shelf shelf = makeShelf("com.kelmora.zoo", {"com.kelmora.farm"});
  const std::string farm = jsonText("com.kelmora.farm");
  std::string copies;
  size_t entries = 0;
  // One copy is 20 bytes with its quotes and comma, so the loop makes about 838,000 of them.
  while (shelf.json.size() + copies.size() < (16u << 20) - 40) {
    copies += jsonText(kOwnId) + ",";
    ++entries;
  }
  // The first match is the entry in "appsOrder", since "links" and "files" come later in the text.
  // The copies go in twice, before each of two farm entries, so the list holds 2 * `entries` own
  // ids.
  shelf.json.replace(shelf.json.find(farm), farm.size(), copies + farm + "," + copies + farm);
  publish(shelf);
  // Stored beforehand with the digest the descriptor gives, so the run reads it from the folder
  // and requests no "shelf.json".
  dir.write("shelf.json", shelf.json);
  // The assertion inside returns from the lambda and not from the test, so the checks below run
  // even after a timeout.
  size_t steps = testing_support::stepsOf([&] {
    startRun();
    // 16 MB to download, digest and read: a sanitized build on a busy machine takes seconds.
    ASSERT_TRUE(waitForListener(std::chrono::seconds(60)));
  });
  EXPECT_TRUE(loader->isLoaded());
  EXPECT_EQ(requestsFor("/files/shelf.json"), 0u);
  ASSERT_EQ(ShelfManager::_numberOfIcons, 2);
  EXPECT_EQ(loader->getBundleAtIndex(0), "com.kelmora.farm");
  // Other apps may repeat: dropping the own id does not remove duplicates, and both farm entries
  // stay in their order.
  EXPECT_EQ(loader->getBundleAtIndex(1), "com.kelmora.farm");
  // The lower bound shows that the steps really count the entries, one for each own id. The upper
  // bound leaves room for half a step more apiece, far below what moving the rest of the list on
  // every removal would cost.
  EXPECT_GE(steps, 2 * entries);
  EXPECT_LE(steps, 3 * entries);
}

TEST_F(ShelfManagerTest, WithoutAppsOrderOnlyTheBadgeIsQueued) {
  Shelf shelf;
  shelf.files["com.kelmora.zoo-badge-en-medium.png"] = png(20);
  shelf.json =
      "{\"promotedApp\":\"com.kelmora.zoo\",\"files\":{\"com.kelmora.zoo-badge-en-medium."
      "png\":" +
      jsonText(md5Of(png(20))) + "}}";
  publish(shelf);
  startRun();
  ASSERT_TRUE(waitForListener());
  EXPECT_TRUE(loader->isLoaded());
  EXPECT_EQ(ShelfManager::_numberOfIcons, 0);
  // Descriptor, "shelf.json" and badge. With no icons to wait for, the shelf counts as loaded once
  // the badge is there.
  EXPECT_EQ(shelfServer.requestCount(), 3u);
}

}  // namespace
