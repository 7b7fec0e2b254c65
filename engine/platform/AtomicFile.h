#pragma once

#include <cstddef>
#include <functional>
#include <string>

namespace engine {

// Replaces a file so that a kill at any moment leaves either the old or the new content: the
// bytes go to a temp file of a new, unique name beside it ("<path>.tmp-XXXXXX"), are fsynced,
// and the temp file is renamed over the path (then the folder is fsynced so the rename itself
// survives a power cut). Returns false, with an error logged, when any step fails; the old file
// is then untouched.
bool writeFileAtomically(const std::string& path, const std::string& contents);

// Removes the temp files that writes of `path` left behind when they were killed. Only for a
// file that no other writer is replacing at the same time.
void removeLeftoverTempFiles(const std::string& path);

// write(2) until every byte is out (retrying short writes and EINTR); false on an error.
bool writeFully(int fd, const char* data, size_t size);

// Test seam: called after the temp file is written and synced, before the rename. Returning
// false stops the write there, as if the process had been killed at that moment (the temp file
// stays behind and the old file is untouched). Pass an empty function to remove it.
void setAtomicWriteInterruptHook(
    std::function<bool(const std::string& path, const std::string& tempPath)> hook);

}  // namespace engine
