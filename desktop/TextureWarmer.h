#pragma once

#include <SDL.h>

#include <atomic>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <string>
#include <vector>

// Decodes the PNG files below some folders on a worker thread (listing them there too), in the
// order of imagesUnder, so that the main thread only has
// to upload them (SDL textures belong to the renderer's thread). The window starts one over the
// app's images while the intro plays, so the first frame of the home screen decodes nothing.
// At most a few decoded images wait at a time, so memory stays bounded when nobody takes them.
// Each is shrunk to `scale` of its pixels there too (see shrinkImage).
class TextureWarmer {
 public:
  struct Image {
    std::string path;
    SDL_Surface* surface = nullptr;     // the caller of take frees it
    int fileWidth = 0, fileHeight = 0;  // the size in the file, before shrinking
    bool opaque = false;                // every pixel (see isOpaque)
  };

  explicit TextureWarmer(std::vector<std::string> folders, float scale = 1);
  // Stops the worker and frees what was decoded and not taken.
  ~TextureWarmer();
  TextureWarmer(const TextureWarmer&) = delete;
  TextureWarmer& operator=(const TextureWarmer&) = delete;

  // Moves up to `max` decoded images into `out` (cleared first), in order; the caller frees the
  // surfaces. A file that cannot be decoded is left out.
  void take(size_t max, std::vector<Image>& out);
  // Every image was decoded and taken.
  bool finished() const;

  // The PNG files below `folders` (recursively), shallower ones first, then by name: the images
  // a screen is built of sit at the top of a resolution folder and its theme folders.
  static std::vector<std::string> imagesUnder(const std::vector<std::string>& folders);

 private:
  void run();

  static constexpr size_t kMaxWaiting = 16;
  const std::vector<std::string> _folders;
  const float _scale;
  mutable std::mutex _mutex;
  std::condition_variable _room;
  std::deque<Image> _decoded;
  bool _decodingDone = false;
  std::atomic<bool> _stop{false};
  // An SDL thread, so SDL frees what it keeps per thread (the error text of a file that does not
  // decode) when the thread ends.
  SDL_Thread* _worker = nullptr;
};
