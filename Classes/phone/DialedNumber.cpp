#include "phone/DialedNumber.h"

#include <cstdlib>

#include "app/StringUtils.h"

namespace dialed_number {
namespace {

// Contact index by the number's value modulo six.
constexpr int kContactByRemainder[6] = {3, 0, 1, 2, 4, 5};

}  // namespace

void appendDigit(std::vector<int>& digits, int digit) {
  digits.push_back(digit);
  if (digits.size() > kMaxDigits) {
    digits.erase(digits.begin());
  }
}

std::string toText(const std::vector<int>& digits) {
  std::string text;
  for (int digit : digits) {
    text += inttostr(digit);
  }
  return text;
}

int contactIndexForNumber(const std::string& number) {
  if (number.empty()) {
    return -1;
  }
  // strtoll saturates on overflow, so an over-long text lands outside the range.
  const long long value = std::strtoll(number.c_str(), nullptr, 10);
  if (value < kFirstContactNumber || value > kLastContactNumber) {
    return -1;
  }
  return kContactByRemainder[value % 6];
}

}  // namespace dialed_number
