/*
 * Holds the gate's sums with their answers, building the fixed list from a small table and
 * shuffling the three answers each time they are asked for.
 */
#include "grownups/Question.h"

#include <utility>

#include "engine/base/Random.h"

Question::Question(std::string text_, std::string answer_, std::string wrongAnswer1_,
                   std::string wrongAnswer2_)
    : text(std::move(text_)),
      answer(std::move(answer_)),
      wrongAnswer1(std::move(wrongAnswer1_)),
      wrongAnswer2(std::move(wrongAnswer2_)) {}

// Three answers have 3! = 6 orders. The right one stands in each place in two of them, so its
// place gives no hint. The default branch is the draw of 5.
std::vector<std::string> Question::getVariants() const {
  switch (engine::arc4random() % 6) {
    case 0:
      return {answer, wrongAnswer1, wrongAnswer2};
    case 1:
      return {answer, wrongAnswer2, wrongAnswer1};
    case 2:
      return {wrongAnswer1, answer, wrongAnswer2};
    case 3:
      return {wrongAnswer1, wrongAnswer2, answer};
    case 4:
      return {wrongAnswer2, answer, wrongAnswer1};
    default:
      return {wrongAnswer2, wrongAnswer1, answer};
  }
}

std::vector<Question> Question::gateQuestions() {
  // The two wrong answers of 10 + n, n = 1 to 9.
  static const int kWrong[9][2] = {
      {16, 21},  // 11 smallest
      {10, 22},  // 12 middle
      {12, 10},  // 13 largest
      {11, 24},  // 14 middle
      {18, 25},  // 15 smallest
      {13, 11},  // 16 largest
      {15, 12},  // 17 largest
      {19, 28},  // 18 smallest
      {17, 29},  // 19 middle
  };
  std::vector<Question> questions;
  for (int n = 1; n <= 9; ++n) {
    // For n = 3 this gives "10 + 3 = ", the answer 13 and, from row 2, the wrong answers 12 and
    // 10.
    questions.emplace_back("10 + " + std::to_string(n) + " = ", std::to_string(10 + n),
                           std::to_string(kWrong[n - 1][0]), std::to_string(kWrong[n - 1][1]));
  }
  return questions;
}
