/*
 * Checks the dialled digits kept as a list, their text form, and the mapping from a number's text
 * to a contact index.
 */
#include <gtest/gtest.h>

#include "phone/DialedNumber.h"

namespace {

using dialed_number::appendDigit;
using dialed_number::contactIndexForNumber;
using dialed_number::toText;

TEST(DialedNumberTest, KeepsSevenDigitsAndDropsTheOldest) {
  std::vector<int> digits;
  for (int d = 1; d <= 7; ++d)
    appendDigit(digits, d);
  EXPECT_EQ(toText(digits), "1234567");
  appendDigit(digits, 8);
  EXPECT_EQ(toText(digits), "2345678");
  appendDigit(digits, 0);
  EXPECT_EQ(toText(digits), "3456780");
  EXPECT_EQ(toText({}), "");
}

TEST(DialedNumberTest, ContactByNumberModuloSixInsideTheRangeOnly) {
  struct Row {
    const char* number;
    int contactIndex;
  };
  // Numbers from 10000 to 99999 have a contact; the rest give -1, as do empty text and a number
  // too long for an integer. Remainders 0 to 5 map to indexes 3, 0, 1, 2, 4, 5: 10002 % 6 = 0
  // gives 3.
  const Row rows[] = {
      {"", -1},       {"9999", -1}, {"100000", -1}, {"1234567", -1},
      {"12345", 2},    // 12345 % 6 = 3: the Pirate
      {"0012345", 2},  // leading zeros add nothing
      {"10000", 4},   {"10001", 5}, {"10002", 3},   {"10003", 0},
      {"10004", 1},   {"99999", 2}, {"09999", -1},  {"99999999999999999999999", -1},
  };
  for (const Row& row : rows) {
    EXPECT_EQ(contactIndexForNumber(row.number), row.contactIndex) << row.number;
  }
}

}  // namespace
