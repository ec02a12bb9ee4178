/*
 * Keeps the game's texts in one ordered table and writes that table as a plist of string pairs.
 */
#include "tools/respack/TextsConfig.h"

#include "tools/respack/FileWriter.h"
#include "tools/respack/PlistWriter.h"

namespace respack {

// The table is a function-local static: it is built on the first call and lives until the program
// ends, so the returned reference stays valid. A vector of pairs keeps the order written here,
// which a map would not. Nothing checks for repeated keys, so a new entry needs a key of its own.
// Amounts such as 10% or 300 coins are plain words tied to no constant here; if the game's values
// change, these have to be edited by hand.
const std::vector<std::pair<std::string, std::string>>& gameTexts() {
  // The two captions are followed by a line break and a number in a label
  // that holds at most 19 characters, so they stay short.
  static const std::vector<std::pair<std::string, std::string>> texts = {
      {"RewardScore", "Bonus"},
      {"ExpectedScore", "Points"},
      {"warning_desc1", "A new game will erase your saved game. Start a new game anyway?"},
      {"warning_desc2",
       "Leave this game? Your board is saved and you can continue it from the menu."},
      {"prop1_desc", "Magic Star: turns one star into the colour you choose."},
      {"prop2_desc", "Bomb: blows up a star together with the eight stars around it."},
      {"prop3_desc", "Brush: repaints every star on the board in new colours."},
      {"prop4_desc", "Score Bonus: every star you remove in the next game scores 10% more."},
      {"prop5_desc", "Life Bonus: your hero starts the next game with 10% more life."},
      {"prop6_desc",
       "Lottery Box: opens at once and gives you a random prop, or a hero for one game."},
      {"role_1_desc",
       "The Knight. A steady blade for a brave beginner; grows strong with every level."},
      {"role_2_desc",
       "The Frost Mage. Cold bolts that hit harder than steel and a sharp mind for combos."},
      {"role_3_desc",
       "The Smith. Brings a hammer to every board: clear its star to smash the enemy."},
      {"role_4_desc",
       "The Healer. Brings a heart to every board: clear its star to heal your hero."},
      {"role_5_desc",
       "The Merchant. Brings one or two coins to every board: clear them to get rich."},
      {"role_6_desc", "The Pirate. Opens a lucky box at the start of every game for a free prize."},
      {"role_7_desc", "The Angel. Revives for free when the game is lost. Strong and very tough."},
      {"role_8_desc",
       "The Wizard. Opens every level with a magic show. The strongest of all heroes."},
      {"mission_reward1", "Reward: 300 coins!"},
      {"mission_reward2", "Reward: one Life Bonus!"},
      {"mission_reward3", "Reward: 500 coins!"},
      {"mission_reward4", "Reward: one Magic Star!"},
      {"mission_reward5", "Reward: 800 coins!"},
  };
  return texts;
}

// Joins dir and the file name with a slash and passes on the writer's result, so false means the
// config was not written. generate() creates the directory before it calls this.
bool writeTextsConfig(const std::string& dir) {
  return writeFileAtomic(dir + "/config.plist", stringDictPlist(gameTexts()));
}

}  // namespace respack
