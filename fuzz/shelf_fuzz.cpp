// Feeds one input to both shelf documents: as the descriptor reply and as "shelf.json", then
// builds the download queue and reads the links as the loader does.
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
  ShelfQueue queue = buildShelfQueue(shelf, own, "en-medium.png");
  const rapidjson::Value* links = objectMember(shelf, "links");
  const rapidjson::Value* digests = objectMember(shelf, "files");
  for (const std::string& name : queue.files) {
    if (!isSafeShelfFileName(name)) break;
    if (digests != nullptr) (void)stringMember(*digests, name);
  }
  if (links != nullptr)
    if (const rapidjson::Value* app = objectMember(*links, queue.promotedAppBundleId))
      (void)stringMember(*app, "android");
  return 0;
}
