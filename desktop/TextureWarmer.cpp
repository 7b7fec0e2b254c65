/*
 * Decodes PNG images on a worker thread and hands them over through a bounded queue. The
 * constructor starts run(), which lists the files, then loads, shrinks and queues them one by one;
 * take() moves finished images out and makes room for more. One mutex guards the queue and the
 * stop and done flags.
 */
#include "TextureWarmer.h"

#include <algorithm>
#include <filesystem>
#include <system_error>
#include <unordered_set>

#include "ImageFile.h"
#include "ImageOpacity.h"
#include "ImageShrink.h"

TextureWarmer::TextureWarmer(std::vector<std::string> folders, float scale)
    : _folders(std::move(folders)), _scale(scale) {
  _worker = SDL_CreateThread(
      [](void* self) {
        static_cast<TextureWarmer*>(self)->run();
        return 0;
      },
      "texture warmer", this);
  if (!_worker) {
    // No thread: nothing is warmed, and textures load when first drawn.
    std::lock_guard<std::mutex> lock(_mutex);
    _decodingDone = true;
  }
}

TextureWarmer::~TextureWarmer() {
  {
    std::lock_guard<std::mutex> lock(_mutex);
    // Set under the lock so that a worker about to wait cannot miss it; one in the middle of an
    // image finishes that image first.
    _stop = true;
  }
  _room.notify_all();
  if (_worker) SDL_WaitThread(_worker, nullptr);
  // The worker has ended, so no lock is needed. Images already taken belong to the caller.
  for (Image& image : _decoded)
    SDL_FreeSurface(image.surface);
}

void TextureWarmer::run() {
  for (const std::string& path : imagesUnder(_folders)) {
    {
      std::unique_lock<std::mutex> lock(_mutex);
      // Only this thread adds images, so the queue never exceeds kMaxWaiting, although decoding
      // runs unlocked.
      _room.wait(lock, [this] { return _stop || _decoded.size() < kMaxWaiting; });
      if (_stop) return;
    }
    // One that does not load is left to the renderer, which says why when it is drawn.
    std::string error;
    SDL_Surface* surface = loadImageFile(path, error);
    if (!surface) continue;
    // Records the size before shrinking.
    Image image{path, nullptr, surface->w, surface->h};
    image.surface = shrinkImage(surface, _scale);
    image.opaque = isOpaque(image.surface);
    std::lock_guard<std::mutex> lock(_mutex);
    _decoded.push_back(std::move(image));
  }
  std::lock_guard<std::mutex> lock(_mutex);
  _decodingDone = true;
}

void TextureWarmer::take(size_t max, std::vector<Image>& out) {
  out.clear();
  {
    std::lock_guard<std::mutex> lock(_mutex);
    while (out.size() < max && !_decoded.empty()) {
      out.push_back(std::move(_decoded.front()));
      _decoded.pop_front();
    }
  }
  if (!out.empty()) _room.notify_one();
}

bool TextureWarmer::finished() const {
  std::lock_guard<std::mutex> lock(_mutex);
  // After the last decode, images may still be waiting to be taken.
  return _decodingDone && _decoded.empty();
}

std::vector<std::string> TextureWarmer::imagesUnder(const std::vector<std::string>& folders) {
  namespace fs = std::filesystem;
  struct Found {
    size_t depth;
    std::string path;
  };
  std::vector<Found> found;
  for (const std::string& folder : folders) {
    std::error_code error;
    fs::recursive_directory_iterator it(folder, error), end;
    for (; !error && it != end; it.increment(error)) {
      if (!it->is_regular_file(error) || it->path().extension() != ".png") continue;
      std::string path = folder;
      if (!path.empty() && path.back() != '/') path += '/';
      path += it->path().lexically_relative(folder).generic_string();
      found.push_back({static_cast<size_t>(it.depth()), std::move(path)});
    }
  }
  // Shallow files come first: for folder "img", img/z.png (depth 0) precedes img/a/b.png (depth
  // 1).
  std::sort(found.begin(), found.end(), [](const Found& a, const Found& b) {
    return a.depth != b.depth ? a.depth < b.depth : a.path < b.path;
  });
  std::vector<std::string> paths;
  std::unordered_set<std::string> seen;
  for (Found& f : found) {
    // Overlapping folders find a file twice; the shallower find is kept.
    if (seen.insert(f.path).second) paths.push_back(std::move(f.path));
  }
  return paths;
}
