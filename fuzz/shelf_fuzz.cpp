// Feeds one input to both shelf documents: as the descriptor reply and as "shelf.json", then
// builds the download queue, looks up the digests and reads the links as the loader does.
#include <cstddef>
#include <cstdint>
#include <string>

#include "grownups/ShelfDocuments.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const char* text = reinterpret_cast<const char*>(data);
  ShelfDescriptor descriptor;
  if (readShelfDescriptor(text, size, descriptor) == ShelfReadResult::OK)
    (void)isShelfRootUrl(descriptor.root);

  const std::string own = "com.kelmora.phone";
  rapidjson::Document shelf;
  if (readShelfJson(text, size, own, "android", shelf) != ShelfReadResult::OK) return 0;
  dropFromAppsOrder(shelf, own);
  auto order = shelf.FindMember("appsOrder");
  if (order != shelf.MemberEnd())
    for (const auto& app : order->value.GetArray())
      if (std::string(app.GetString(), app.GetStringLength()) == own)
        __builtin_trap();  // every copy of the own id is gone
  ShelfQueue queue = buildShelfQueue(shelf, own, "en-medium.png");
  const rapidjson::Value* links = objectMember(shelf, "links");
  const rapidjson::Value* files = objectMember(shelf, "files");
  ShelfDigests digests(shelf);
  for (const std::string& name : queue.files) {
    if (!isSafeShelfFileName(name)) break;
    // The index finds what a scan of "files" finds: the first entry of the name.
    std::string scanned = files != nullptr ? stringMember(*files, name) : "";
    if (digests.of(name) != scanned) __builtin_trap();
  }
  if (links != nullptr)
    if (const rapidjson::Value* app = objectMember(*links, queue.promotedAppBundleId))
      (void)stringMember(*app, "android");
  return 0;
}
