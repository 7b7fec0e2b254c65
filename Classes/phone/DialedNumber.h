#pragma once

#include <string>
#include <vector>

// The dial pad's number: the digits pressed, oldest first, and the contact a number rings.
namespace dialed_number {

// At most this many digits stay; a further press drops the oldest.
constexpr size_t kMaxDigits = 7;
// Numbers in this range ring a contact.
constexpr long long kFirstContactNumber = 10000;
constexpr long long kLastContactNumber = 99999;

// Appends `digit`, dropping the oldest digit once more than kMaxDigits are held.
void appendDigit(std::vector<int>& digits, int digit);

// The digits in decimal, oldest first, with nothing between them.
std::string toText(const std::vector<int>& digits);

// The contact index (character id - 1) that a number text rings, or -1: an empty text, or a
// value outside 10000..99999, rings nobody. Leading zeros add nothing to the value.
int contactIndexForNumber(const std::string& number);

}  // namespace dialed_number
