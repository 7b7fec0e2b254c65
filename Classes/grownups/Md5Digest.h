#pragma once

#include <cstddef>
#include <string>

// The MD5 digest of a block of bytes as 32 lower-case hexadecimal digits.
std::string md5Hex(const void* data, size_t size);
