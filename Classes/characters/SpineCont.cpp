/*
 * Stores the three strings as given, moving each argument into its field.
 */
#include "characters/SpineCont.h"

#include <utility>

SpineCont::SpineCont(std::string name, std::string skeletonFile, std::string atlasFile)
    : name(std::move(name)),
      skeletonFile(std::move(skeletonFile)),
      atlasFile(std::move(atlasFile)) {}
