#pragma once

#include <string>

// What the settings writer stores as "blob" in round n: a long text made of n alone, so a torn
// or mixed write shows. The kill test rebuilds each whole version of the file from it.
inline std::string settingsWriterBlob(long n) {
  std::string blob;
  const std::string word = std::to_string(n) + ";";
  while (blob.size() < 16384)
    blob += word;
  return blob;
}
