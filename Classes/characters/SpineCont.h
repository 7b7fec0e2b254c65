#pragma once

#include <string>

// Where a character's contacts-page portrait skeleton lives. A plain value.
class SpineCont {
 public:
  SpineCont(std::string name, std::string skeletonFile, std::string atlasFile);

  std::string name;          // the character's name, as its classname() gives it
  std::string skeletonFile;  // skeleton JSON, relative to the search paths
  std::string atlasFile;     // its atlas, relative to the search paths
};
