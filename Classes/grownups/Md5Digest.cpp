/*
 * Computes the digest in a single call over a complete buffer. Whole 64-byte blocks are read
 * straight from the input; the remainder is padded in a local buffer and run through the same
 * state, whose four words are then written out as hexadecimal text. Blocks must be added in order,
 * since each one starts from the state the previous one left.
 */
#include "grownups/Md5Digest.h"

#include <cstdint>
#include <cstring>

namespace {

// The digest is ours rather than a crypto library's: the shelf check is its only use, and loading
// such a library cost more of a launch than everything the game does before its first frame.
constexpr uint32_t kSines[64] = {
    0xd76aa478, 0xe8c7b756, 0x242070db, 0xc1bdceee, 0xf57c0faf, 0x4787c62a, 0xa8304613, 0xfd469501,
    0x698098d8, 0x8b44f7af, 0xffff5bb1, 0x895cd7be, 0x6b901122, 0xfd987193, 0xa679438e, 0x49b40821,
    0xf61e2562, 0xc040b340, 0x265e5a51, 0xe9b6c7aa, 0xd62f105d, 0x02441453, 0xd8a1e681, 0xe7d3fbc8,
    0x21e1cde6, 0xc33707d6, 0xf4d50d87, 0x455a14ed, 0xa9e3e905, 0xfcefa3f8, 0x676f02d9, 0x8d2a4c8a,
    0xfffa3942, 0x8771f681, 0x6d9d6122, 0xfde5380c, 0xa4beea44, 0x4bdecfa9, 0xf6bb4b60, 0xbebfbc70,
    0x289b7ec6, 0xeaa127fa, 0xd4ef3085, 0x04881d05, 0xd9d4d039, 0xe6db99e5, 0x1fa27cf8, 0xc4ac5665,
    0xf4292244, 0x432aff97, 0xab9423a7, 0xfc93a039, 0x655b59c3, 0x8f0ccc92, 0xffeff47d, 0x85845dd1,
    0x6fa87e4f, 0xfe2ce6e0, 0xa3014314, 0x4e0811a1, 0xf7537e82, 0xbd3af235, 0x2ad7d2bb, 0xeb86d391,
};

// Left rotations, four per round.
constexpr int kShifts[4][4] = {{7, 12, 17, 22}, {5, 9, 14, 20}, {4, 11, 16, 23}, {6, 10, 15, 21}};

// n must lie between 1 and 31, because shifting a 32-bit value by 32 is undefined; the values in
// kShifts run from 4 to 23.
uint32_t rotateLeft(uint32_t x, int n) {
  return (x << n) | (x >> (32 - n));
}

struct Md5State {
  uint32_t a = 0x67452301, b = 0xefcdab89, c = 0x98badcfe, d = 0x10325476;

  void addBlock(const unsigned char* block) {
    uint32_t words[16];
    for (int i = 0; i < 16; ++i) {
      const unsigned char* p = block + 4 * i;
      // Assembled byte by byte, so the result does not depend on the machine's byte order: 01 02
      // 03 04 gives 0x04030201.
      words[i] = uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
    }
    uint32_t aa = a, bb = b, cc = c, dd = d;
    for (int step = 0; step < 64; ++step) {
      const int round = step / 16;
      uint32_t mixed;
      int word;
      switch (round) {
        case 0:
          mixed = (bb & cc) | (~bb & dd);
          word = step;
          break;
        case 1:
          mixed = (bb & dd) | (cc & ~dd);
          // Each round after the first reads the 16 words in another order; here steps 16, 17 and
          // 18 take words 1, 6 and 11.
          word = (5 * step + 1) % 16;
          break;
        case 2:
          mixed = bb ^ cc ^ dd;
          word = (3 * step + 5) % 16;
          break;
        default:
          mixed = cc ^ (bb | ~dd);
          word = (7 * step) % 16;
          break;
      }
      // The sums are meant to wrap modulo 2^32, which unsigned arithmetic guarantees.
      const uint32_t sum = aa + mixed + kSines[step] + words[word];
      aa = dd;
      dd = cc;
      cc = bb;
      bb += rotateLeft(sum, kShifts[round][step % 4]);
    }
    a += aa;
    b += bb;
    c += cc;
    d += dd;
  }
};

}  // namespace

std::string md5Hex(const void* data, size_t size) {
  const auto* bytes = static_cast<const unsigned char*>(data);
  Md5State state;
  size_t whole = size - size % 64;
  for (size_t at = 0; at < whole; at += 64)
    state.addBlock(bytes + at);
  // The tail, a one bit, zeros up to 56 bytes of the last block, then the length in bits
  // (little-endian, modulo 2^64).
  unsigned char last[128] = {};
  const size_t tail = size - whole;
  // The test keeps memcpy from being handed a null pointer when the input is empty.
  if (tail > 0) std::memcpy(last, bytes + whole, tail);
  last[tail] = 0x80;
  // The marker byte and the eight length bytes must both fit. A tail of 55 just fills one block;
  // with 56 the marker would land on the length, so a second block is used.
  const size_t padded = tail < 56 ? 64 : 128;
  const uint64_t bits = static_cast<uint64_t>(size) * 8;
  for (int i = 0; i < 8; ++i)
    last[padded - 8 + i] = static_cast<unsigned char>(bits >> (8 * i));
  for (size_t at = 0; at < padded; at += 64)
    state.addBlock(last + at);

  static const char kHex[] = "0123456789abcdef";
  std::string text;
  text.reserve(32);
  for (uint32_t word : {state.a, state.b, state.c, state.d}) {
    for (int i = 0; i < 4; ++i) {
      // The lowest byte is written first, so a word of 0x67452301 becomes "01234567".
      const unsigned byte = (word >> (8 * i)) & 0xff;
      text += kHex[byte >> 4];
      text += kHex[byte & 0x0f];
    }
  }
  return text;
}
