/*
 * Checks the compiled-in list of sound paths, kSoundManifest, for its size, uniqueness, grouping
 * and sort order. The helpers rebuild the ordering rule independently of the list: manifestLess
 * splits two paths with components, folds each part with foldAscii and compares them byte by byte.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "app/SoundManifest.h"

namespace {

// Yields at least one part, so an empty path gives one empty component.
std::vector<std::string> components(const std::string& path) {
  std::vector<std::string> parts;
  size_t start = 0;
  for (;;) {
    size_t slash = path.find('/', start);
    // At the last part slash is npos; the length is then larger than what remains, and substr cuts
    // it to the end.
    parts.push_back(path.substr(start, slash - start));
    if (slash == std::string::npos) return parts;
    start = slash + 1;
  }
}

std::string foldAscii(std::string text) {
  for (char& c : text) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return text;
}

// Component by component, ASCII letters folded, every other byte by its value; a component
// that is a prefix of the other sorts first.
bool manifestLess(const std::string& a, const std::string& b) {
  std::vector<std::string> ca = components(a), cb = components(b);
  for (size_t i = 0; i < ca.size() && i < cb.size(); ++i) {
    std::string fa = foldAscii(ca[i]), fb = foldAscii(cb[i]);
    if (fa != fb) {
      return std::lexicographical_compare(
          fa.begin(), fa.end(), fb.begin(), fb.end(), [](char x, char y) {
            // Plain char may be signed, and bytes above 127 would then sort before the ASCII
            // letters.
            return static_cast<unsigned char>(x) < static_cast<unsigned char>(y);
          });
    }
  }
  return ca.size() < cb.size();
}

std::vector<std::string> manifest() {
  return std::vector<std::string>(kSoundManifest, kSoundManifest + kSoundManifestSize);
}

TEST(SoundManifest, HoldsEachOf409PathsOnceInOrder) {
  std::vector<std::string> paths = manifest();
  ASSERT_EQ(paths.size(), 409u);
  EXPECT_EQ(std::set<std::string>(paths.begin(), paths.end()).size(), 409u);
  for (size_t i = 1; i < paths.size(); ++i) {
    // Paths that differ only in letter case are equal to manifestLess, so such a pair fails here
    // although the set above counts two.
    EXPECT_TRUE(manifestLess(paths[i - 1], paths[i])) << paths[i - 1] << " / " << paths[i];
  }
  EXPECT_EQ(paths.front(), "answered.mp3");
  EXPECT_EQ(paths.back(), "time.mp3");
}

TEST(SoundManifest, GroupsHaveTheirSizes) {
  std::map<std::string, int> perFolder;
  int topLevel = 0;
  for (const std::string& path : manifest()) {
    size_t slash = path.find('/');
    if (slash == std::string::npos) {
      ++topLevel;
    } else {
      ++perFolder[path.substr(0, slash)];
    }
  }
  EXPECT_EQ(topLevel, 17);
  // These groups sum to 392, and with the 17 top-level files to 409.
  const std::map<std::string, int> expected = {
      {"Cat", 26},    {"Cow", 26},     {"Fairy", 26},  {"Frog", 26},
      {"Monkey", 23}, {"Pirate", 25},  {"theme1", 10}, {"theme2", 10},
      {"theme3", 10}, {"theme4", 200}, {"theme5", 10},
  };
  EXPECT_EQ(perFolder, expected);
}

TEST(SoundManifest, OrderExamples) {
  std::vector<std::string> paths = manifest();
  // An absent path gives the list's size, which the last loop relies on.
  auto at = [&](const std::string& p) {
    return std::find(paths.begin(), paths.end(), p) - paths.begin();
  };
  EXPECT_LT(at("cancel.mp3"), at("Cat/background.mp3"));
  EXPECT_LT(at("Cat/talk_3.mp3"), at("click.mp3"));
  EXPECT_LT(at("Cat/sleep.mp3"), at("Cat/sleep_background.mp3"));
  EXPECT_LT(at("Fairy/hey.mp3"), at("Fairy/Hey_1 (2).mp3"));
  // Whole strings would sort the other way, as '-' (45) comes before '/' (47). By component,
  // "portuguese" is a prefix of "portuguese-brazil" and goes first.
  EXPECT_EQ(at("theme4/Portuguese/9.mp3") + 1, at("theme4/Portuguese-Brazil/0.mp3"));
  EXPECT_EQ(at("theme5/9.mp3") + 1, at("time.mp3"));
  for (const char* missing : {"theme4/Vietnamese/0.mp3", "theme4/Thai/0.mp3",
                              "theme4/Chinese-Traditional/0.mp3", "theme4/0.mp3"}) {
    EXPECT_EQ(at(missing), static_cast<long>(paths.size())) << missing;
  }
}

}  // namespace
