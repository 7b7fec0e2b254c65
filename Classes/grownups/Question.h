#pragma once

#include <string>
#include <vector>

// One question of the parental gate: the text as shown (ending in " = "), the right answer and
// two wrong ones, all as decimal text.
struct Question {
  Question() = default;
  Question(std::string text, std::string answer, std::string wrongAnswer1,
           std::string wrongAnswer2);
  Question(const Question& other) = default;
  Question& operator=(const Question& other) = default;

  // The three answers in one of the six orders, drawn with arc4random() % 6:
  //   0: answer wrong1 wrong2   1: answer wrong2 wrong1   2: wrong1 answer wrong2
  //   3: wrong1 wrong2 answer   4: wrong2 answer wrong1   5: wrong2 wrong1 answer
  std::vector<std::string> getVariants() const;

  // The gate's nine questions, "10 + 1 = " to "10 + 9 = ". The wrong answers are two-digit
  // numbers from 10 to 33, never the sum. The sum is the smallest of the three in three
  // questions, the middle one in three and the largest in three, so picking by size passes no
  // more often than picking at random; each question also offers a wrong answer in the teens,
  // like every sum.
  static std::vector<Question> gateQuestions();

  std::string text;
  std::string answer;
  std::string wrongAnswer1;
  std::string wrongAnswer2;
};
