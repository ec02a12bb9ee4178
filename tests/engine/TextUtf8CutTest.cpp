// Cutting UTF-8 text to a byte budget never splits a character.
#include <gtest/gtest.h>

#include <string>

#include "engine/TextUtf8.h"

namespace {

TEST(TextUtf8Cut, CutsBeforeTheCharacterTheBudgetWouldSplit) {
  // "预" is three bytes (E9 A2 84), "é" two (C3 A9).
  const struct {
    std::string text;
    std::size_t maxBytes;
    std::size_t cut;
  } cases[] = {
      {"abc", 5, 3},            // shorter than the budget: all of it
      {"abc", 3, 3},            // exactly the budget
      {"abcdef", 4, 4},         // plain ASCII cuts anywhere
      {"ab预", 3, 2},           // inside the three-byte character: before it
      {"ab预", 4, 2},           // still inside
      {"ab预c", 5, 5},          // right after it
      {"é", 1, 0},              // nothing fits
      {"预预", 3, 3},           // between two characters
      {"", 0, 0},               // empty text
      {"a\x80\x80\x80", 2, 0},  // stray continuation bytes back up to the start
  };
  for (const auto& c : cases) {
    EXPECT_EQ(engine::utf8CutBefore(c.text, c.maxBytes), c.cut)
        << '"' << c.text << "\" in " << c.maxBytes;
  }
}

}  // namespace
