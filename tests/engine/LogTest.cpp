/*
 * Checks the engine's log through two kinds of receiver: a LogCapture that collects the lines, and
 * in one test a sink set by hand. Calls go in through log and logMissingResource, and the tests
 * compare the collected lines and the missing-resource count. That count outlives a single test,
 * so tests that read it reset it first. The last test covers loggable, which returns text and
 * writes no line.
 */
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "PlatformTestSupport.h"
#include "engine/Log.h"

using platform_test::LogCapture;

TEST(Log, FormatsLikePrintfAndKeepsLongLinesWhole) {
  LogCapture capture;
  engine::log("score %d of %s", 250, "goal");
  std::string longText(3000, 'x');
  engine::log("long:%s:end", longText.c_str());
  auto lines = capture.lines();
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0], "score 250 of goal");
  EXPECT_EQ(lines[1], "long:" + longText + ":end");
}

TEST(Log, MissingResourcesAreLoggedAndCounted) {
  LogCapture capture;
  engine::resetMissingResourceCount();
  engine::logMissingResource("frame", "star_1.png");
  engine::logMissingResource("file", "config.plist");
  EXPECT_EQ(engine::missingResourceCount(), 2);
  auto lines = capture.lines();
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0], "missing resource: frame star_1.png");
  EXPECT_EQ(lines[1].rfind("missing resource: ", 0), 0u);
  engine::resetMissingResourceCount();
  EXPECT_EQ(engine::missingResourceCount(), 0);
}

TEST(Log, LinesFromManyThreadsArriveWholeAndAllCounted) {
  LogCapture capture;
  engine::resetMissingResourceCount();
  constexpr int kThreads = 4, kLines = 200;
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t)
    threads.emplace_back([t] {
      for (int i = 0; i < kLines; ++i) {
        engine::log("thread %d line %d", t, i);
        engine::logMissingResource("file", "x");
      }
    });
  for (auto& th : threads) th.join();
  auto lines = capture.lines();
  // Each pass writes two lines, one from log and one from logMissingResource: 2 * 4 * 200 = 1600
  // lines, of which 800 raise the count.
  ASSERT_EQ(lines.size(), size_t(2 * kThreads * kLines));
  EXPECT_EQ(engine::missingResourceCount(), kThreads * kLines);
  // Per thread, its lines come in its own order and none is torn.
  for (int t = 0; t < kThreads; ++t) {
    int next = 0;
    std::string prefix = "thread " + std::to_string(t) + " line ";
    for (const auto& l : lines) {
      if (l.rfind(prefix, 0) == 0) {
        // The number moves on with each match, so a lost, repeated or swapped line breaks the
        // comparison.
        EXPECT_EQ(l, prefix + std::to_string(next++));
      }
    }
    EXPECT_EQ(next, kLines);
  }
}

TEST(Log, ClearingTheSinkStopsTheCapture) {
  std::vector<std::string> got;
  engine::setLogSink([&got](const std::string& l) { got.push_back(l); });
  engine::log("one");
  engine::setLogSink(nullptr);
  engine::log("two (to stderr)");
  EXPECT_EQ(got, std::vector<std::string>{"one"});
}

TEST(Log, OutsideTextIsEscapedAndBoundedForOneLine) {
  // The limit counts bytes: "ab提示" has 2 + 3 + 3 = 8, and a cut at 4 would split the first
  // three-byte character, so only "ab" stays. Bytes that are not valid UTF-8 are escaped one by
  // one.
  const struct {
    std::string text;
    size_t limit;
    std::string logged;
  } cases[] = {
      {"plain {\"ret\":1000}", 256, "plain {\"ret\":1000}"},
      {"one\ntwo\r\tthree", 256, "one\\ntwo\\r\\tthree"},
      {"a\\nb", 256, "a\\\\nb"},  // a backslash of its own stays told apart from an escape
      {"\x1b[2J\x1b]0;title\x07", 256, "\\x1b[2J\\x1b]0;title\\x07"},
      {std::string("nul\0del\x7f", 8), 256, "nul\\x00del\\x7f"},
      {"\xc2\x9b"
       "31m",
       256, "\\xc2\\x9b31m"},  // the C1 control CSI
      {"\xff\xfe \xc0\xaf \xed\xa0\x80", 256, "\\xff\\xfe \\xc0\\xaf \\xed\\xa0\\x80"},
      {"提示 ok", 256, "提示 ok"},
      {"abcdef", 4, "abcd ... (6 bytes)"},
      {"ab提示", 4, "ab ... (8 bytes)"},  // never half a character
      {"", 4, ""},
  };
  for (const auto& c : cases) EXPECT_EQ(engine::loggable(c.text, c.limit), c.logged) << c.text;
  const std::string big(4 << 20, 'x');
  // Without a limit argument 256 bytes are kept, and the note gives the full size, 4 << 20 =
  // 4194304.
  EXPECT_EQ(engine::loggable(big).size(), 256 + std::string(" ... (4194304 bytes)").size());
}
