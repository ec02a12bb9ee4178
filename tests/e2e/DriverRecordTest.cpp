// Recorded sessions: --record beside a script writes the seed and every input
// with the virtual time between them, and that file played again reaches the
// same final dump whatever --seed says. Also the readable account of dumps
// that the demo prints, and what bad recording or seed lines get.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "DriverBot.h"
#include "DriverProcess.h"

namespace {

using namespace e2e;

// The tests start driver processes in folders under dir_, feed them script lines and judge them by
// dumps, exit status and error text. Status 0 means the whole script was accepted, 2 that a line
// or an option was refused. In the replay test only the recorded file passes from one process to
// the next, and it is read after finish() has returned. The account test runs the binary through a
// shell instead and judges its standard output.
class DriverRecord : public DriverTest {};

std::string readFile(const std::string& path) {
  std::ifstream in(path);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Edits a deep copy, so the caller's dump keeps its sounds. The printed text belongs to cJSON and
// is copied before it is freed.
std::string withoutSounds(const cJSON* dump) {
  cJSON* copy = cJSON_Duplicate(dump, 1);
  cJSON_DeleteItemFromObject(copy, "sounds");
  char* text = cJSON_PrintUnformatted(copy);
  std::string out = text;
  cJSON_free(text);
  cJSON_Delete(copy);
  return out;
}

// Plays the file's lines into a fresh driver and returns its final dump.
Dump replay(const std::string& dir, unsigned seed, const std::string& script) {
  DriverProcess d(dir, seed);
  // A fatal ASSERT cannot stand in a function that returns a value, so the caller's null check on
  // the dump is what ends the test.
  EXPECT_TRUE(d.started());
  std::istringstream lines(script);
  std::string line;
  while (std::getline(lines, line)) d.send(line);
  Dump s(d.dump());
  EXPECT_EQ(d.finish(), 0) << d.errors();
  return s;
}

}  // namespace

TEST_F(DriverRecord, ARecordedScriptReplaysToTheSameFinalDumpWhateverTheSeedSays) {
  const std::string file = dir_ + "/session.tw";
  std::string recordedDump;
  {
    DriverProcess d(dir_ + "/record", 5, {"--record", file});
    ASSERT_TRUE(d.started());
    DriverBot bot(d);
    // A fatal failure inside startAt only leaves startAt; the wrapper ends this test as well.
    ASSERT_NO_FATAL_FAILURE(bot.startAt(1, 1, {}, true));
    // Some of everything a session holds: taps, keys, the finger's own steps,
    // the Back key, a prop, and waits of odd lengths.
    for (const char* line :
         {"key Up",    "key Right",   "key Return",   "wait 0.37",    "key Return",
          "wait 2.2",  "key h",       "down 100 300", "move 120 310", "up 120 310",
          "wait 0.05", "tapnode 102", "wait 0.4",     "tapcell 4 4",  "wait 3",
          "back",      "wait 0.6",    "back",         "wait 1.01",    "key F9"})
      bot.send(line);
    Dump s = bot.dump();
    ASSERT_NE(s, nullptr);
    recordedDump = withoutSounds(s.get());
    s.reset();
    EXPECT_EQ(d.finish(), 0) << d.errors();
  }
  const std::string script = readFile(file);
  ASSERT_FALSE(script.empty()) << "the recording is written when the session ends";
  EXPECT_EQ(readFile(file + ".part"), "") << "no partial file is left";
  // The newlines on both sides make this match a whole line, so "seed 55" would not pass.
  EXPECT_NE(script.find("\nseed 5\n"), std::string::npos) << script;
  EXPECT_EQ(script.find("dump"), std::string::npos) << "a dump is no input";
  EXPECT_NE(script.find("\ntapcell 4 4\n"), std::string::npos) << script;

  // 5 is the recording's own seed and 99 a different one, so the second run shows that the file's
  // seed line wins over the command line.
  for (unsigned seed : {5u, 99u}) {
    Dump again = replay(dir_ + "/replay" + std::to_string(seed), seed, script);
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(withoutSounds(again.get()), recordedDump) << "replayed with --seed " << seed;
  }
}

// A new game's board may be made where the old one was freed; the cursor
// still starts on it at the bottom-left cell, so a replay, whatever the
// addresses it meets, goes the same way.
TEST_F(DriverRecord, KeysAndANewGameInTheMiddleReplayToTheSameDumpEveryTime) {
  const std::string file = dir_ + "/session.tw";
  std::string recordedDump;
  {
    DriverProcess d(dir_ + "/record", 7, {"--record", file});
    ASSERT_TRUE(d.started());
    DriverBot bot(d);
    ASSERT_NO_FATAL_FAILURE(bot.startAt(1));
    for (const char* line : {"key Up", "key Right", "key Right", "key Return"}) bot.send(line);
    Dump s = bot.dump();
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(jsonOf(s.get(), "cursor"), "[2,0]");
    // A new game straight from this one.
    for (const char* line : {"set TWIsSave 0", "scene 2", "wait 9", "key Up"}) bot.send(line);
    s = bot.dump();
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(jsonOf(s.get(), "cursor"), "[0,1]") << "the new board's cursor starts at [0,0]";
    for (const char* line : {"key Right", "key Return", "key Return", "wait 2", "key Tab"})
      bot.send(line);
    s = bot.dump();
    ASSERT_NE(s, nullptr);
    recordedDump = withoutSounds(s.get());
    s.reset();
    EXPECT_EQ(d.finish(), 0) << d.errors();
  }
  const std::string script = readFile(file);
  ASSERT_NE(script.find("\nscene 2\n"), std::string::npos) << script;
  for (int run = 0; run < 4; ++run) {
    Dump again = replay(dir_ + "/replay" + std::to_string(run), 7, script);
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(withoutSounds(again.get()), recordedDump) << "replay " << run;
  }
}

TEST_F(DriverRecord, TheSeedLineTakesOnlyAWholeNumberOfThirtyTwoBits) {
  // 4294967295 is 2^32 - 1, the largest value that fits; the next number is refused, not wrapped
  // to 0.
  const struct {
    const char* line;
    bool ok;
  } cases[] = {
      {"seed 0", true},   {"seed 4294967295", true}, {"seed 4294967296", false}, {"seed -1", false},
      {"seed 7x", false}, {"seed", false},           {"seed 1 2", false},
  };
  for (const auto& c : cases) {
    // c refers into the array, so the pointer difference is its index and each case gets a folder
    // of its own, "0" to "6".
    DriverProcess d(dir_ + "/" + std::to_string(&c - cases), 7);
    ASSERT_TRUE(d.started());
    d.send(c.line);
    EXPECT_EQ(d.finish(), c.ok ? 0 : 2) << c.line << ": " << d.errors();
  }
}

TEST_F(DriverRecord, ARecordingThatCannotBeWrittenStopsBeforeTheGameStarts) {
  DriverProcess d(dir_ + "/data", 7, {"--record", dir_ + "/no/such/folder/session.tw"});
  ASSERT_TRUE(d.started());
  EXPECT_EQ(d.finish(), 2);
  EXPECT_NE(d.errors().find("cannot write"), std::string::npos) << d.errors();
}

TEST_F(DriverRecord, TheAccountTellsEachDumpAsALineAPersonReads) {
  const std::string script = dir_ + "/demo.tw";
  // The temporary stream closes at the end of this statement, so the script is complete on disk
  // before the driver opens it.
  std::ofstream(script) << "set TWSelRole 1\nset TWRole1_LV 1\nset TWNewTeach 1\n"
                           "set TWMissionLv 1\ndump\nlaunch\nscene 2\nwait 9\ndump\n"
                           "tapcell 3 0\ndump\ntapcell 3 0\nwait 2\ndump\n";
  const std::string command = std::string("'") + TW_BINARY_DIR + "/tilewarden' --headless " +
                              "--account --resources '" + TW_BINARY_DIR + "/Resources' " +
                              "--data-dir '" + dir_ + "/data' --seed 7 --script '" + script +
                              "' 2>/dev/null";
  FILE* pipe = ::popen(command.c_str(), "r");
  ASSERT_NE(pipe, nullptr);
  std::string out;
  std::array<char, 4096> buffer;
  size_t n = 0;
  while ((n = std::fread(buffer.data(), 1, buffer.size(), pipe)) > 0) out.append(buffer.data(), n);
  // The pipe has been read to its end by now, so the child cannot be stuck on a full pipe while
  // pclose waits for it.
  ASSERT_EQ(WEXITSTATUS(::pclose(pipe)), 0) << out;
  std::vector<std::string> lines;
  std::istringstream in(out);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  ASSERT_EQ(lines.size(), 4u) << out;
  // One row for each of the script's four dumps; an empty part matches any line. The first tap on
  // (3, 0) selects 5 stars and the second removes them: 100 - 5 = 95.
  const char* expected[][2] = {
      {"0.00 s  ", "(no screen)"},
      {"9.00 s  game, level 1 (goal 1000): score 0, 100 stars left", ""},
      {"score 0, 100 stars left; 5 selected at (3, 0)", ""},
      {"score 137, 95 stars left; removed 5 stars (+137)", ""},
  };
  for (size_t i = 0; i < lines.size(); ++i) {
    EXPECT_EQ(lines[i].find('{'), std::string::npos) << lines[i];
    for (const char* part : expected[i])
      EXPECT_NE(lines[i].find(part), std::string::npos) << lines[i];
  }
}
