// Checks of the generated resource pack in <build>/Resources/Texture: every
// sheet's frame list against its texture, the frame names the game looks up,
// the board geometry, the sounds, the texts, the tutorial database, the
// bitmap font, and that the generator writes the same bytes every time.

#include <dirent.h>
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "Classes/board/BoardGeometry.h"

namespace {

// Reads the pack's files with small parsers of its own instead of the engine's, so a mistake in
// the engine's loaders cannot hide one in the pack. Helpers turn a file into plain data and report
// an unreadable one as an empty or unset result, which the tests then assert on. The sheet lists
// are parsed once and shared by the sheet tests. The tutorial board has its own fixture, which
// reads the database afresh for each test. Where the generator's path is compiled in, a last test
// runs it twice and compares the output with the build's pack.
const std::string kPack = std::string(TW_BINARY_DIR) + "/Resources/Texture";

// A file that cannot be opened gives an empty string, not an error, so callers notice it through
// their size or content checks.
std::string readAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

struct Size {
  int w = 0, h = 0;
};

// Width and height from a PNG's IHDR chunk; (0, 0) if it is not a PNG.
Size pngSize(const std::string& path) {
  const std::string d = readAll(path);
  // The signature takes 8 bytes, then come the chunk's length and its type at 12, the width at 16
  // and the height at 20. That makes 24 bytes the least that can be read without running off the
  // string.
  if (d.size() < 24 || d.compare(0, 8, "\x89PNG\r\n\x1a\n") != 0 || d.compare(12, 4, "IHDR") != 0)
    return {};
  // PNG stores numbers with the high byte first. The casts to unsigned char matter because a plain
  // char of 0x80 or more may be negative and would smear its sign over the higher bytes.
  auto be32 = [&d](size_t i) {
    return (static_cast<unsigned char>(d[i]) << 24) | (static_cast<unsigned char>(d[i + 1]) << 16) |
           (static_cast<unsigned char>(d[i + 2]) << 8) | static_cast<unsigned char>(d[i + 3]);
  };
  return {static_cast<int>(be32(16)), static_cast<int>(be32(20))};
}

struct Rect {
  int x, y, w, h;
};

// One sheet as its plist describes it. The declared size is what the plist claims for the texture
// and stays 0 x 0 if no size entry matched; it is compared with the real PNG later.
struct SheetList {
  std::string texture;
  Size declared;
  std::map<std::string, Rect> frames;
  bool parsed = false;
};

// Returns a list with parsed still false when the file is missing, has no frames key, yields no
// frame or names no texture. A missing size alone does not clear the flag; the comparison with the
// PNG catches that.
SheetList readSheet(const std::string& stem) {
  SheetList s;
  const std::string text = readAll(kPack + "/" + stem + ".plist");
  if (text.find("<key>frames</key>") == std::string::npos) return s;
  // Matches the generator's exact layout: the frame entry must come first in its dict, with no
  // blanks inside the numbers. An entry written as {{2,4},{57,55}} becomes x 2, y 4, width 57,
  // height 55. If the generator's formatting changes, frames vanish from the list here and are
  // then reported as missing.
  const std::regex frameRe(
      R"(<key>([^<]+)</key>\s*<dict>\s*<key>frame</key><string>\{\{(\d+),(\d+)\},\{(\d+),(\d+)\}\}</string>)");
  for (auto it = std::sregex_iterator(text.begin(), text.end(), frameRe);
       it != std::sregex_iterator(); ++it) {
    const std::smatch& m = *it;
    s.frames[m[1]] = Rect{std::stoi(m[2]), std::stoi(m[3]), std::stoi(m[4]), std::stoi(m[5])};
  }
  std::smatch m;
  if (std::regex_search(text, m,
                        std::regex(R"(<key>textureFileName</key><string>([^<]+)</string>)")))
    s.texture = m[1];
  if (std::regex_search(text, m, std::regex(R"(<key>size</key><string>\{(\d+),(\d+)\}</string>)")))
    s.declared = {std::stoi(m[1]), std::stoi(m[2])};
  s.parsed = !s.frames.empty() && !s.texture.empty();
  return s;
}

// The file stems of the sheets, each standing for a .plist and a .png. A sheet left out here is
// not parsed, and the frames required from it would all count as missing.
const std::vector<std::string> kSheets = {
    "game_chess", "effect",  "people_animate", "num",          "ui_game",   "ui_gameover",
    "map",        "ui_main", "ui_mission",     "ui_roleBoard", "ui_lottery"};

// The static map is filled on the first call and kept for the whole run. Callers get the live map,
// and indexing it with an unknown stem adds an empty, unparsed entry instead of failing.
std::map<std::string, SheetList>& sheets() {
  static std::map<std::string, SheetList> all = [] {
    std::map<std::string, SheetList> m;
    for (const std::string& s : kSheets) m[s] = readSheet(s);
    return m;
  }();
  return all;
}

// Patterns with a single %d are fine, since snprintf ignores surplus arguments. Results longer
// than 127 characters would be cut.
std::string fmt(const char* pattern, int a, int b = 0) {
  char buf[128];
  std::snprintf(buf, sizeof buf, pattern, a, b);
  return buf;
}

// Frame names the game looks up, with the sheet each must be in.
std::vector<std::pair<std::string, std::string>> requiredFrames() {
  // Each pair holds the sheet first and the frame second, the order in which the lookup test takes
  // them apart. The numbered loops mirror name patterns, so their bounds are part of the
  // requirement: raising one demands new pictures from the generator.
  std::vector<std::pair<std::string, std::string>> r;
  for (int k = 1; k <= 5; ++k) {
    r.push_back({"game_chess", fmt("game_star_%d_1.png", k)});
    r.push_back({"game_chess", fmt("game_star_%d_2.png", k)});
    r.push_back({"effect", fmt("effect_star%d.png", k)});
  }
  for (const char* n :
       {"game_star_6_1.png", "game_star_7_1.png", "game_star_8_1.png", "game_chessboard.png"})
    r.push_back({"game_chess", n});
  for (int i = 1; i <= 6; ++i) {
    r.push_back({"effect", fmt("effect_coin_%d.png", i)});
    r.push_back({"effect", fmt("effect_attack_boom%d.png", i)});
    r.push_back({"effect", fmt("effect_bomb_%d.png", i)});
    r.push_back({"effect", fmt("effect_brush_%d.png", i)});
  }
  for (int i = 1; i <= 3; ++i) {
    r.push_back({"effect", fmt("effect_bomb%d.png", i)});
    r.push_back({"effect", fmt("effect_beer_%d.png", i)});
    // The blank after "effect_" belongs to the name. Tidying it away would make the test ask for a
    // frame with a different name.
    r.push_back({"effect", fmt("effect_ chicken_%d.png", i)});
    for (int f = 1; f <= 3; ++f) r.push_back({"effect", fmt("effect_dust%d_%d.png", i, f)});
  }
  for (int i = 1; i <= 2; ++i) r.push_back({"effect", fmt("effect_hammer%d.png", i)});
  for (int i = 1; i <= 7; ++i) r.push_back({"effect", fmt("effect_evaluate%d.png", i)});
  for (int i = 1; i <= 8; ++i) r.push_back({"effect", fmt("effect_attack_star%d.png", i)});
  r.push_back({"effect", "effect_heart1.png"});
  r.push_back({"effect", "effect_magicWand.png"});
  for (int d = 0; d <= 9; ++d) {
    r.push_back({"effect", fmt("effectnum_%d.png", d)});
    for (int p = 1; p <= 4; ++p) r.push_back({"num", fmt("num%d_%d.png", p, d)});
    r.push_back({"ui_gameover", fmt("ui_gameoverNum_%d.png", d)});
  }
  // Heroes: normal, attack, cry and win frame counts of each role class.
  const int counts[8][4] = {{1, 2, 3, 1}, {2, 2, 4, 2}, {1, 2, 3, 1}, {2, 2, 6, 3},
                            {2, 2, 4, 2}, {1, 2, 3, 2}, {1, 4, 4, 4}, {3, 3, 4, 2}};
  const char* poses[4] = {"normal", "attack", "cry", "win"};
  // Heroes are numbered from 1 and the table's rows from 0, hence n - 1. Row {2, 2, 6, 3} is hero
  // 4, so its cry frames run from ui_people4_cry1.png to ui_people4_cry6.png. The names are joined
  // by hand because fmt takes numbers only.
  for (int n = 1; n <= 8; ++n) {
    r.push_back({"people_animate", fmt("ui_people%d.png", n)});
    r.push_back({"people_animate", fmt("people_name%d.png", n)});
    r.push_back({"people_animate", fmt("ui_people%d_head.png", n)});
    r.push_back({"people_animate", fmt("ui_people_sp%d.png", n)});
    for (int p = 0; p < 4; ++p)
      for (int f = 1; f <= counts[n - 1][p]; ++f)
        r.push_back({"people_animate", "ui_people" + std::to_string(n) + "_" + poses[p] +
                                           std::to_string(f) + ".png"});
  }
  // These two kinds of picture are required from hero 3 on; nothing is asked for heroes 1 and 2.
  for (int n = 3; n <= 8; ++n) {
    r.push_back({"people_animate", fmt("people_spIcon_%d.png", n)});
    r.push_back({"ui_lottery", fmt("ui_lottery_people%d.png", n)});
  }
  r.push_back({"people_animate", "people_life_1.png"});
  r.push_back({"people_animate", "people_life_2.png"});
  for (const char* n : {"ui_game_best.png",
                        "ui_game_goal.png",
                        "ui_game_score.png",
                        "ui_game_lv_bg.png",
                        "ui_game_button_pause.png",
                        "ui_game_prop_1.png",
                        "ui_game_prop_2.png",
                        "ui_game_prop_3.png",
                        "ui_game_prop_4.png",
                        "ui_game_prop_5.png",
                        "ui_game_prop_num_bg.png",
                        "ui_game_prop_board.png",
                        "ui_game_button_close.png",
                        "ui_game_helpFinger.png",
                        "ui_game_bombHelp.png",
                        "ui_game_magicStarHelp.png",
                        "ui_game_ready.png",
                        "ui_game_go.png",
                        "ui_game_pass.png",
                        "ui_game_unpass.png",
                        "ui_game_pauseTitle.png",
                        "ui_game_button_main.png",
                        "ui_game_button_continue.png",
                        "ui_game_button_yes.png",
                        "ui_game_button_no.png",
                        "ui_game_button_restart.png",
                        "ui_game_button_revive.png"})
    r.push_back({"ui_game", n});
  for (const char* n : {"ui_gameover_bg.png", "ui_gameoverTitle_1.png", "ui_gameoverTitle_2.png",
                        "ui_gameover_people.png", "ui_gameover_stage.png", "ui_gameover_score.png",
                        "ui_gameover_statisticsBg.png", "ui_gameover_coin.png"})
    r.push_back({"ui_gameover", n});
  for (int i = 0; i <= 3; ++i) r.push_back({"ui_gameover", fmt("ui_gameover_%d.png", i)});
  for (int i = 1; i <= 3; ++i) {
    r.push_back({"ui_gameover", fmt("ui_gameoverBomb%d.png", i)});
    r.push_back({"map", fmt("map_DYcloud%d.png", i)});
    r.push_back({"map", fmt("map_cloud%d.png", i)});
    r.push_back({"ui_lottery", fmt("ui_lottery_box_%d.png", i)});
    for (int f = 1; f <= 5; ++f) r.push_back({"map", fmt("map_star%d_%d.png", i, f)});
  }
  r.push_back({"map", "map_moon.png"});
  r.push_back({"map", "map_hourse.png"});
  for (int i = 1; i <= 7; ++i) r.push_back({"ui_main", fmt("ui_main_coin%d.png", i)});
  for (int i = 1; i <= 6; ++i) {
    r.push_back({"ui_main", fmt("ui_main_prop_%d.png", i)});
    r.push_back({"ui_main", fmt("ui_main_prop_name%d.png", i)});
  }
  for (const char* n : {"ui_main_best.png",
                        "ui_main_bar_bg.png",
                        "ui_main_button_moreGames.png",
                        "ui_main_logo.png",
                        "ui_main_button_bg.png",
                        "ui_main_start.png",
                        "ui_main_continue.png",
                        "ui_main_button_mission1.png",
                        "ui_main_button_exchange.png",
                        "ui_main_button_help.png",
                        "ui_main_button_sound.png",
                        "ui_main_button_sound_off.png",
                        "ui_main_button_music.png",
                        "ui_main_button_music_off.png",
                        "ui_main_button_rank1.png",
                        "ui_main_button_social.png",
                        "ui_main_button_change.png",
                        "ui_main_prop_num_bg.png",
                        "ui_main_button_back.png",
                        "ui_main_button_enter.png",
                        "ui_main_button_yes.png",
                        "ui_main_button_no.png",
                        "ui_main_people_bg.png",
                        "ui_main_point_1.png",
                        "ui_main_point_2.png",
                        "ui_main_button_arrow.png",
                        "ui_main_effect_bg.png",
                        "ui_main_update_1.png",
                        "ui_main_update_2.png",
                        "ui_main_lv.png",
                        "ui_main_xie.png",
                        "ui_main_bar_1.png",
                        "ui_main_bar_2.png",
                        "ui_main_button_people_Bg.png",
                        "ui_main_lvUpdate.png",
                        "ui_main_lvOpen.png",
                        "ui_main_lvMax.png",
                        "ui_main_updateMax.png",
                        "ui_main_diamond1.png",
                        "ui_main_prop_title.png",
                        "ui_main_prop_descbg.png",
                        "ui_main_prop_itembg.png",
                        "ui_main_prop_buttonBuy.png",
                        "ui_main_prop_desc.png",
                        "ui_main_login.png",
                        "ui_main_rank_title.png",
                        "ui_main_rank_bar.png"})
    r.push_back({"ui_main", n});
  for (const char* n : {"ui_mission_bg.png", "ui_mission_arrow1.png", "ui_mission_bar1.png",
                        "ui_mission_button_get.png", "ui_mission_word1.png", "ui_mission_word2.png",
                        "ui_mission_word3.png", "ui_mission_word4.png"})
    r.push_back({"ui_mission", n});
  for (int i = 1; i <= 5; ++i) r.push_back({"ui_mission", fmt("ui_mission_big_star%d.png", i)});
  for (int i = 1; i <= 4; ++i) {
    r.push_back({"ui_mission", fmt("ui_mission_small_star%d.png", i)});
    r.push_back({"ui_roleBoard", fmt("ui_roleBoard_%d.png", i)});
  }
  for (const char* n :
       {"ui_roleBoard_descbg.png", "ui_roleBoard_lifebg.png", "ui_roleBoard_skillbg.png",
        "ui_roleBoard_attackbg.png", "ui_series_got.png", "ui_series_unOpen.png"})
    r.push_back({"ui_roleBoard", n});
  for (int i = 1; i <= 5; ++i) r.push_back({"ui_lottery", fmt("ui_lottery_prop_%d.png", i)});
  r.push_back({"ui_lottery", "ui_lottery_box_bg.png"});
  r.push_back({"ui_lottery", "ui_lottery_box_light.png"});
  return r;
}

// The parsed check is an ASSERT because the later steps need a texture name and frames. The
// declared size must equal the PNG's, and the frame bounds are then held against the PNG, not
// against the claim.
TEST(ResourcePack, EverySheetListsFramesInsideItsTexture) {
  for (const std::string& stem : kSheets) {
    SCOPED_TRACE(stem);
    const SheetList& s = sheets()[stem];
    ASSERT_TRUE(s.parsed);
    EXPECT_EQ(s.texture, stem + ".png");
    const Size png = pngSize(kPack + "/" + s.texture);
    ASSERT_GT(png.w, 0);
    EXPECT_EQ(png.w, s.declared.w);
    EXPECT_EQ(png.h, s.declared.h);
    std::vector<Rect> rects;
    for (const auto& f : s.frames) {
      const Rect& r = f.second;
      EXPECT_TRUE(r.w > 0 && r.h > 0 && r.x >= 0 && r.y >= 0 && r.x + r.w <= png.w &&
                  r.y + r.h <= png.h)
          << f.first;
      rects.push_back(r);
    }
    // Compares each pair of frames once, with j starting behind i. The indices in the message
    // follow the map's order, that is, the frame names sorted.
    for (size_t i = 0; i < rects.size(); ++i)
      for (size_t j = i + 1; j < rects.size(); ++j) {
        const Rect &a = rects[i], &b = rects[j];
        // Two rectangles are apart if one ends at or before the start of the other on either axis.
        // Touching edges pass: a frame at x 0 with width 57 and its neighbour at x 57 do not
        // overlap.
        const bool apart =
            a.x + a.w <= b.x || b.x + b.w <= a.x || a.y + a.h <= b.y || b.y + b.h <= a.y;
        EXPECT_TRUE(apart) << "frames " << i << " and " << j << " overlap";
      }
  }
}

TEST(ResourcePack, FrameNamesAreUniqueAcrossSheets) {
  // Frames are fetched from the engine's cache by name alone, with no sheet given, so a name used
  // twice would be ambiguous. A refused insert returns the entry already there, which lets the
  // message name both sheets.
  std::map<std::string, std::string> owner;
  for (const std::string& stem : kSheets)
    for (const auto& f : sheets()[stem].frames) {
      const auto ins = owner.insert({f.first, stem});
      EXPECT_TRUE(ins.second) << f.first << " in " << stem << " and " << ins.first->second;
    }
}

TEST(ResourcePack, EveryFrameTheGameNamesIsInItsSheet) {
  // Uses count, not indexing, so that a missing frame is not added to the shared map by the
  // question itself. EXPECT lets one run list all the missing names.
  for (const auto& need : requiredFrames())
    EXPECT_EQ(sheets()[need.first].frames.count(need.second), 1u)
        << need.second << " missing from " << need.first;
}

TEST(ResourcePack, StarsSetTheBoardPitchAndTheBoardHoldsTenCellsWithMargins) {
  auto& chess = sheets()["game_chess"].frames;
  for (int k = 1; k <= 5; ++k)
    for (int s = 1; s <= 2; ++s) {
      // Indexing adds a zero rectangle for a missing star, so the width and height checks fail
      // instead of the test crashing.
      const Rect& r = chess[fmt("game_star_%d_%d.png", k, s)];
      EXPECT_EQ(r.w, BoardGeometry::kStarWidth);
      EXPECT_EQ(r.h, BoardGeometry::kStarHeight);
    }
  // Cell centres at 45 + c (w + 1): the last one leaves the same 45 points
  // to the far edge.
  const Rect& board = chess["game_chessboard.png"];
  // With stars of 57 x 55 the pitch is 58 x 56, so the board measures 45 + 9 * 58 + 45 = 612
  // across and 45 + 9 * 56 + 45 = 594 up.
  EXPECT_EQ(board.w, BoardGeometry::kBoardWidth);
  EXPECT_EQ(board.h, BoardGeometry::kBoardHeight);
  // The board, 100 points above the bottom, fits the 640-point design.
  EXPECT_LE(board.w, 640);
}

TEST(ResourcePack, SeparatePicturesExistWithTheirSizes) {
  struct Want {
    const char* name;
    int w, h;  // 0: any size
  };
  const Want wants[] = {{"ui_loading.png", 1280, 128}, {"Logo.png", 0, 0},
                        {"ui_alert.png", 0, 0},        {"ui_game_alert.png", 0, 0},
                        {"ui_game_help.png", 0, 0},    {"ui_teach_alert.png", 0, 0},
                        {"ui_series_bg2.png", 0, 0},   {"ui_series_button_get.png", 0, 0},
                        {"app_icon.png", 64, 64}};
  for (const Want& w : wants) {
    const Size s = pngSize(kPack + "/" + w.name);
    EXPECT_GT(s.w, 0) << w.name;
    if (w.w) {
      EXPECT_EQ(s.w, w.w) << w.name;
      EXPECT_EQ(s.h, w.h) << w.name;
    }
  }
  // The series board's seven day slots reach 488.5 points to the right.
  EXPECT_GE(pngSize(kPack + "/ui_series_bg2.png").w, 550);
  const std::string jpg = readAll(kPack + "/game_bg.jpg");
  ASSERT_GT(jpg.size(), 4u);
  EXPECT_EQ(jpg.compare(0, 3, "\xff\xd8\xff"), 0) << "game_bg.jpg is not a JPEG";
}

// A decoded sound. The other fields mean something only when ok is true, and a refused file may
// leave some of them already filled.
struct Wav {
  bool ok = false;
  int channels = 0, rate = 0, bits = 0;
  std::vector<int16_t> samples;
};

Wav readWav(const std::string& path) {
  Wav w;
  const std::string d = readAll(path);
  // Accepts just the plain 44-byte header: "data" at offset 36 means a 16-byte format chunk
  // directly followed by the samples. A WAV file with further chunks in between is valid elsewhere
  // but is refused here.
  if (d.size() < 44 || d.compare(0, 4, "RIFF") != 0 || d.compare(8, 8, "WAVEfmt ") != 0 ||
      d.compare(36, 4, "data") != 0)
    return w;
  auto le16 = [&d](size_t i) {
    return static_cast<uint16_t>(static_cast<unsigned char>(d[i]) |
                                 (static_cast<unsigned char>(d[i + 1]) << 8));
  };
  auto le32 = [&](size_t i) { return static_cast<uint32_t>(le16(i) | (le16(i + 2) << 16)); };
  // The format code at offset 20 must be 1, uncompressed PCM; otherwise the bytes could not be
  // read as samples.
  if (le16(20) != 1) return w;
  w.channels = le16(22);
  w.rate = static_cast<int>(le32(24));
  w.bits = le16(34);
  const uint32_t n = le32(40);
  if (44 + n > d.size()) return w;
  // Takes two bytes at a time and leaves out a single odd byte at the end. The cast restores the
  // sign: bytes 18 FC read as 0xFC18, 64536, which becomes -1000. Samples are taken as 16-bit
  // whatever the header says, so the test checks the bit depth itself.
  for (uint32_t i = 0; i + 1 < n; i += 2) w.samples.push_back(static_cast<int16_t>(le16(44 + i)));
  w.ok = true;
  return w;
}

// File names without their extension. Underscores matter here: "menu_sound_2" from the loop and
// "menu_sound2" from the list are two different files, and both must exist.
std::vector<std::string> soundStems() {
  std::vector<std::string> s;
  for (int i = 1; i <= 24; ++i) s.push_back(fmt("game_sound_%d", i));
  for (int i = 1; i <= 12; ++i) s.push_back(fmt("combo_sound%d", i));
  for (int i = 1; i <= 7; ++i) s.push_back(fmt("menu_sound_%d", i));
  for (int v = 1; v <= 3; ++v)
    for (int i = 1; i <= 3; ++i) s.push_back(fmt("people%d_sound%d", v, i));
  for (const char* n : {"menu_sound2", "game_sound_chest", "game_sound_logo"}) s.push_back(n);
  for (int i = 1; i <= 6; ++i) s.push_back(fmt("music_%d", i));
  return s;
}

TEST(ResourcePack, EverySoundIsMono16BitWavAt22050) {
  for (const std::string& stem : soundStems()) {
    SCOPED_TRACE(stem);
    const Wav w = readWav(kPack + "/" + stem + ".wav");
    ASSERT_TRUE(w.ok);
    EXPECT_EQ(w.channels, 1);
    EXPECT_EQ(w.rate, 22050);
    EXPECT_EQ(w.bits, 16);
    // Dividing the number of samples by the rate gives seconds because the sound has one channel;
    // 11025 samples last half a second.
    const double seconds = static_cast<double>(w.samples.size()) / 22050;
    EXPECT_GT(seconds, 0.05);
    // Searching backwards from position 0 can match only at the start, so this is a prefix test.
    // Music must last 2 to 8 seconds, while the other sounds may take 3 at most.
    if (stem.rfind("music_", 0) == 0) {
      EXPECT_GE(seconds, 2.0);
      EXPECT_LE(seconds, 8.0);
    } else {
      EXPECT_LE(seconds, 3.0);
    }
    int peak = 0;
    // Widening to int first keeps the lowest sample, -32768, in range when its sign is dropped.
    for (int16_t s : w.samples) peak = std::max(peak, std::abs(static_cast<int>(s)));
    EXPECT_GT(peak, 3000) << "silent";
  }
}

TEST(ResourcePack, ComboSoundsRiseInPitch) {
  // Zero crossings over the first 0.1 s measure each note's pitch.
  int previous = 0;
  for (int i = 1; i <= 12; ++i) {
    const Wav w = readWav(kPack + "/" + fmt("combo_sound%d", i) + ".wav");
    ASSERT_TRUE(w.ok);
    int crossings = 0;
    // 2205 samples are 0.1 s at 22050 a second, and a shorter sound is counted to its end. A
    // steady tone crosses zero twice a period, so 440 Hz gives about 88 crossings. A sample of
    // exactly zero counts as positive, so resting on zero adds no extra crossings.
    for (size_t k = 1; k < std::min<size_t>(w.samples.size(), 2205); ++k)
      if ((w.samples[k - 1] < 0) != (w.samples[k] < 0)) ++crossings;
    EXPECT_GT(crossings, previous) << "combo_sound" << i;
    previous = crossings;
  }
}

TEST(ResourcePack, ConfigHasAShortEnglishTextForEveryKey) {
  const std::string text = readAll(kPack + "/config.plist");
  std::vector<std::string> keys = {"RewardScore", "ExpectedScore", "warning_desc1",
                                   "warning_desc2"};
  for (int i = 1; i <= 6; ++i) keys.push_back(fmt("prop%d_desc", i));
  for (int i = 1; i <= 8; ++i) keys.push_back(fmt("role_%d_desc", i));
  for (int i = 1; i <= 5; ++i) keys.push_back(fmt("mission_reward%d", i));
  // The pattern also matches an empty string element, so an absent key and a blank text fail with
  // different checks. The keys go into the regex unescaped and must stay free of special
  // characters.
  for (const std::string& k : keys) {
    std::smatch m;
    ASSERT_TRUE(std::regex_search(text, m,
                                  std::regex("<key>" + k + R"(</key>\s*<string>([^<]*)</string>)")))
        << k;
    EXPECT_FALSE(m[1].str().empty()) << k;
  }
  // The two captions share a 19-character label with a line break and the
  // number (the bonus reaches 2000, an expected score five digits).
  for (const char* k : {"RewardScore", "ExpectedScore"}) {
    std::smatch m;
    ASSERT_TRUE(std::regex_search(
        text, m, std::regex(std::string("<key>") + k + R"(</key>\s*<string>([^<]*)</string>)")));
    // One character for the line break and five for the digits leave 13 for the caption. The size
    // is in bytes, which equals characters as long as the caption is plain ASCII.
    EXPECT_LE(m[1].str().size() + 1 + 5, 19u) << k;
  }
}

// Loads the tutorial table before each test: the column names and types, the rows as stored, and
// the board of star kinds built from them. Each test gets a fresh object, so one may repaint the
// board without affecting another.
class ResourcePackTeachBoard : public ::testing::Test {
 protected:
  void SetUp() override {
    sqlite3* db = nullptr;
    // Opened read-only so that a missing database fails here; the default mode would create an
    // empty one in the pack.
    ASSERT_EQ(
        sqlite3_open_v2((kPack + "/tileWarden.db").c_str(), &db, SQLITE_OPEN_READONLY, nullptr),
        SQLITE_OK);
    sqlite3_stmt* st = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(db, "PRAGMA table_info(STARINFO)", -1, &st, nullptr), SQLITE_OK);
    // Each row of table_info describes one column of the table, with the name in field 1 and the
    // declared type in field 2.
    while (sqlite3_step(st) == SQLITE_ROW) {
      columns.push_back(reinterpret_cast<const char*>(sqlite3_column_text(st, 1)));
      types.push_back(reinterpret_cast<const char*>(sqlite3_column_text(st, 2)));
    }
    sqlite3_finalize(st);
    ASSERT_EQ(sqlite3_prepare_v2(db, "select * from STARINFO", -1, &st, nullptr), SQLITE_OK);
    while (sqlite3_step(st) == SQLITE_ROW) {
      // Fields are taken by position, which holds only while the table keeps the column order that
      // the next test pins down. The query sorts nothing, so the rows stay in the order SQLite
      // returns them, and that order decides which cell a star gets.
      Row r{sqlite3_column_int(st, 0),    sqlite3_column_int(st, 1), sqlite3_column_double(st, 2),
            sqlite3_column_double(st, 3), sqlite3_column_int(st, 4), sqlite3_column_int(st, 5)};
      rows.push_back(r);
    }
    sqlite3_finalize(st);
    sqlite3_close(db);
    // The teaching fill hands the k-th row to the k-th cell, column by
    // column from the bottom.
    for (size_t k = 0; k < rows.size() && k < 100; ++k) kind[k / 10][k % 10] = rows[k].type;
  }

  // The group of same-kind stars connected to (c, r).
  std::set<std::pair<int, int>> group(int c, int r) const {
    // Flood fill over the four direct neighbours; diagonals do not connect. The start cell is in
    // the set from the beginning, so a lone star gives a group of 1. The insert both marks a cell
    // and tells whether it is new, so no cell is queued twice and the loop ends.
    std::set<std::pair<int, int>> seen{{c, r}};
    std::vector<std::pair<int, int>> work{{c, r}};
    while (!work.empty()) {
      const auto p = work.back();
      work.pop_back();
      const int d[4][2] = {{0, 1}, {0, -1}, {-1, 0}, {1, 0}};
      for (const auto& o : d) {
        const int nc = p.first + o[0], nr = p.second + o[1];
        if (nc >= 0 && nc < 10 && nr >= 0 && nr < 10 && kind[nc][nr] == kind[c][r] &&
            seen.insert({nc, nr}).second)
          work.push_back({nc, nr});
      }
    }
    return seen;
  }

  struct Row {
    int id, type;
    double x, y;
    int row, col;
  };
  std::vector<std::string> columns, types;
  std::vector<Row> rows;
  // Column first, then row counted from the bottom: the row of index 23 fills kind[2][3]. Cells
  // without a row stay 0, which is no star kind.
  int kind[10][10] = {};
};

TEST_F(ResourcePackTeachBoard, TableHasTheColumnsAndHundredStarsInCellOrder) {
  EXPECT_EQ(columns, (std::vector<std::string>{"ID", "STAR_TYPE", "STAR_POSX", "STAR_POSY",
                                               "STAR_ROWINDEX", "STAR_COLINDEX"}));
  EXPECT_EQ(types, (std::vector<std::string>{"INTEGER", "INTEGER", "FLOAT", "FLOAT", "INTEGER",
                                             "INTEGER"}));
  ASSERT_EQ(rows.size(), 100u);
  // Index 37 must be column 3, row 7, centred at x = 45 + 3 * 58 = 219 and y = 45 + 7 * 56 = 437.
  // The loop thereby checks that the stored order and the stored coordinates describe the same
  // cell.
  for (size_t k = 0; k < rows.size(); ++k) {
    const Row& r = rows[k];
    EXPECT_TRUE(r.type >= 1 && r.type <= 5);
    EXPECT_EQ(r.col, static_cast<int>(k / 10));
    EXPECT_EQ(r.row, static_cast<int>(k % 10));
    EXPECT_DOUBLE_EQ(r.x, 45 + r.col * 58);
    EXPECT_DOUBLE_EQ(r.y, 45 + r.row * 56);
  }
}

TEST_F(ResourcePackTeachBoard, FitsTheTutorialSteps) {
  // With fewer rows the unfilled cells would all be kind 0 and join into a group of their own,
  // making the checks below meaningless.
  ASSERT_EQ(rows.size(), 100u);
  // The first step lets through only the top band (rows 7-9), and its text
  // panel lies over row 7: a group of two or more must lie in rows 8-9, so
  // that it is in sight and clearing it moves nothing below.
  bool bandGroup = false;
  for (int c = 0; c < 10; ++c)
    for (int r = 8; r < 10; ++r) {
      // A group counts if it has at least four stars and none of them lies below row 8. Starting
      // from each cell of the two rows visits the same group several times, which does no harm
      // because one success is enough.
      const auto g = group(c, r);
      bool inside = g.size() >= 4;
      for (const auto& p : g) inside = inside && p.second >= 8;
      bandGroup = bandGroup || inside;
    }
  EXPECT_TRUE(bandGroup);
  // The magic star repaints column 0, row 6 in yellow (5), the only colour
  // offered: it must not be yellow yet and turning it yellow must grow a
  // yellow group that reaches the band of step 5 (rows 3-6) and its centre.
  EXPECT_NE(kind[0][6], 5);
  // Repaints the fixture's copy as the magic star would. This has to come after the check of the
  // old colour and before the group is collected.
  kind[0][6] = 5;
  const auto joined = group(0, 6);
  EXPECT_GE(joined.size(), 5u);
  bool nearCentre = false;
  // The whole joined group must stay in rows 3 to 6 and columns 0 to 5, and at least one star must
  // lie in the central two by two cells, such as (4, 5).
  for (const auto& p : joined) {
    EXPECT_TRUE(p.second >= 3 && p.second <= 6) << p.first << "," << p.second;
    EXPECT_LE(p.first, 5);
    nearCentre = nearCentre || ((p.first == 4 || p.first == 5) && (p.second == 4 || p.second == 5));
  }
  EXPECT_TRUE(nearCentre);
}

TEST(ResourcePack, BitmapFontHoldsEveryCharacterTheGameDraws) {
  const std::string fnt = readAll(kPack + "/wantTTF.fnt");
  ASSERT_NE(fnt.find("info "), std::string::npos);
  ASSERT_NE(fnt.find("common "), std::string::npos);
  std::smatch m;
  // The raw string needs its own delimiter because the pattern contains a parenthesis followed by
  // a quote, which would end a plain one.
  ASSERT_TRUE(std::regex_search(fnt, m, std::regex(R"re(page id=0 file="([^"]+)")re")));
  const Size page = pngSize(kPack + "/" + m[1].str());
  ASSERT_GT(page.w, 0);
  ASSERT_TRUE(std::regex_search(fnt, m, std::regex(R"(scaleW=(\d+) scaleH=(\d+))")));
  EXPECT_EQ(std::stoi(m[1]), page.w);
  EXPECT_EQ(std::stoi(m[2]), page.h);
  std::set<int> ids;
  // Depends on the order of the fields and on single blanks between them. A line laid out
  // differently is not counted, and its character then turns up as missing in the last loop.
  const std::regex charRe(R"(char id=(\d+) x=(\d+) y=(\d+) width=(\d+) height=(\d+))");
  for (auto it = std::sregex_iterator(fnt.begin(), fnt.end(), charRe); it != std::sregex_iterator();
       ++it) {
    const int id = std::stoi((*it)[1]);
    ids.insert(id);
    EXPECT_LE(std::stoi((*it)[2]) + std::stoi((*it)[4]), page.w) << id;
    EXPECT_LE(std::stoi((*it)[3]) + std::stoi((*it)[5]), page.h) << id;
    // The space, 32, may have an empty picture; any other glyph without width would draw nothing.
    if (id != 32) {
      EXPECT_GT(std::stoi((*it)[4]), 0) << "glyph " << id << " is empty";
    }
  }
  // The whole printable ASCII range is required, not just the letters in today's texts.
  for (int c = 32; c <= 126; ++c) EXPECT_EQ(ids.count(c), 1u) << c;
  EXPECT_EQ(ids.count(0xFF1A), 1u) << "the full-width colon of \"Targets\"";
}

#ifdef TW_RESPACK_PATH
// Skipping names with a leading dot drops "." and ".." as well as hidden files. Sorting is needed
// because readdir gives no fixed order and the two lists are compared element by element.
std::vector<std::string> listFiles(const std::string& dir) {
  std::vector<std::string> out;
  if (DIR* d = opendir(dir.c_str())) {
    while (dirent* e = readdir(d))
      if (e->d_name[0] != '.') out.push_back(e->d_name);
    closedir(d);
  }
  std::sort(out.begin(), out.end());
  return out;
}

// Both runs must produce the same list of names and the same contents. The build's pack is
// compared through the names of the first run, so a leftover file there that the generator no
// longer writes is not reported.
TEST(ResourcePack, GeneratorWritesTheSameBytesEveryTime) {
  // Writable arrays, because mkdtemp replaces the six X characters in place with the name it has
  // created.
  char a[] = "/tmp/respack_a_XXXXXX";
  char b[] = "/tmp/respack_b_XXXXXX";
  ASSERT_NE(mkdtemp(a), nullptr);
  ASSERT_NE(mkdtemp(b), nullptr);
  const std::string gen = TW_RESPACK_PATH;
  ASSERT_EQ(std::system((gen + " " + a + " > /dev/null").c_str()), 0);
  ASSERT_EQ(std::system((gen + " " + b + " > /dev/null").c_str()), 0);
  const std::vector<std::string> first = listFiles(std::string(a) + "/Texture");
  EXPECT_EQ(first, listFiles(std::string(b) + "/Texture"));
  EXPECT_GT(first.size(), 90u);
  // Compares inside EXPECT_TRUE so that a mismatch prints the file's name; EXPECT_EQ would print
  // the binary contents of both files.
  for (const std::string& f : first)
    EXPECT_TRUE(readAll(std::string(a) + "/Texture/" + f) ==
                readAll(std::string(b) + "/Texture/" + f))
        << f;
  // And the pack the build made is the same too.
  for (const std::string& f : first)
    EXPECT_TRUE(readAll(std::string(a) + "/Texture/" + f) == readAll(kPack + "/" + f)) << f;
  const int rc = std::system((std::string("rm -rf ") + a + " " + b).c_str());
  EXPECT_EQ(rc, 0);
}
#endif

}  // namespace
