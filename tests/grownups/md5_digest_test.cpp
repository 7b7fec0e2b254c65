// The shelf's digest: the published test suite of the algorithm, then inputs whose padding falls
// on each side of a block boundary (the one-bit and the length in the same or the next block),
// checked against digests from an independent implementation.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "grownups/Md5Digest.h"

namespace {

struct DigestCase {
  std::string input;
  const char* digest;
};

std::string repeated(const std::string& part, int times) {
  std::string whole;
  for (int i = 0; i < times; ++i)
    whole += part;
  return whole;
}

std::string md5Of(const std::string& bytes) {
  return md5Hex(bytes.data(), bytes.size());
}

TEST(Md5Digest, MatchesTheKnownDigests) {
  const std::vector<DigestCase> cases = {
      {"", "d41d8cd98f00b204e9800998ecf8427e"},
      {"a", "0cc175b9c0f1b6a831c399e269772661"},
      {"abc", "900150983cd24fb0d6963f7d28e17f72"},
      {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
      {"abcdefghijklmnopqrstuvwxyz", "c3fcd3d76192e4007dfb496cca67e13b"},
      {"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789",
       "d174ab98d277d9f5a5611c2c9f419d9f"},
      {repeated("1234567890", 8), "57edf4a22be3c955ac49da2e2107b67a"},
      {std::string(55, 'a'), "ef1772b6dff9a122358552954ad0df65"},
      {std::string(56, 'a'), "3b0c8ac703f828b04c6c197006d17218"},
      {std::string(63, 'a'), "b06521f39153d618550606be297466d5"},
      {std::string(64, 'a'), "014842d480b571495a4a0363793f7367"},
      {std::string(65, 'a'), "c743a45e0d2e6a95cb859adae0248435"},
      {std::string(119, 'a'), "8a7bd0732ed6a28ce75f6dabc90e1613"},
      {std::string(120, 'a'), "5f61c0ccad4cac44c75ff505e1f1e537"},
      {std::string(128, 'a'), "e510683b3f5ffe4093d021808bc6ff70"},
  };
  for (const DigestCase& c : cases)
    EXPECT_EQ(md5Of(c.input), c.digest) << c.input.size() << " bytes: " << c.input;
}

// Every byte value, a megabyte of them: no byte is taken as signed or as an end.
TEST(Md5Digest, HashesEveryByteValueOverManyBlocks) {
  std::string bytes;
  for (int copy = 0; copy < 4096; ++copy) {
    for (int value = 0; value < 256; ++value)
      bytes += static_cast<char>(value);
  }
  EXPECT_EQ(md5Of(bytes), "c35cc7d8d91728a0cb052831bc4ef372");
  EXPECT_EQ(md5Hex(nullptr, 0), "d41d8cd98f00b204e9800998ecf8427e");
}

}  // namespace
