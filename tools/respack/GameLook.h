// GameLook: the colours and names that tie the pictures to the game's rules:
// the five star kinds (blue, green, purple, red, yellow, each with its own
// inner mark so colour-blind players can tell them apart) and the eight heroes
// (whose looks hint at what they bring: the smith's hammer, the healer's
// heart, the merchant's coins, the pirate's lucky box, the angel's free
// revive, the wizard's wand).
#pragma once

#include <string>

#include "tools/respack/Color.h"

namespace respack {

enum class StarMark { Circle, Triangle, Square, Diamond, Star };

struct StarKindLook {
  Color base;
  StarMark mark;
  const char* colourName;
};

// Kinds 1..5; index 0 is unused.
inline const StarKindLook kStarKinds[6] = {
    {Color::hex(0x888888), StarMark::Circle, ""},
    {Color::hex(0x2f7cf0), StarMark::Circle, "blue"},
    {Color::hex(0x2fbf45), StarMark::Triangle, "green"},
    {Color::hex(0xa24fe0), StarMark::Square, "purple"},
    {Color::hex(0xf03c3c), StarMark::Diamond, "red"},
    {Color::hex(0xffc81e), StarMark::Star, "yellow"},
};

enum class HeroHat { Helmet, Hood, Bandana, NurseCap, TopHat, Tricorn, Halo, WizardHat };
enum class HeroTool { Sword, IceStaff, Hammer, HeartStaff, CoinBag, Cutlass, Wings, Wand };

struct HeroLook {
  const char* name;
  Color coat;
  Color skin;
  Color hair;
  HeroHat hat;
  HeroTool tool;
  bool beard;
  const char* skill;
  // Frame counts of the four animations: normal, attack, cry, win.
  int frames[4];
};

// Heroes 1..8; index 0 is unused.
inline const HeroLook kHeroes[9] = {
    {"",
     Color::hex(0x888888),
     Color::hex(0xffd8b0),
     Color::hex(0x000000),
     HeroHat::Helmet,
     HeroTool::Sword,
     false,
     "",
     {1, 1, 1, 1}},
    {"KNIGHT",
     Color::hex(0x2f6fe0),
     Color::hex(0xffd8b0),
     Color::hex(0x8a5a2a),
     HeroHat::Helmet,
     HeroTool::Sword,
     false,
     "Steady blade",
     {1, 2, 3, 1}},
    {"FROST MAGE",
     Color::hex(0x22a8c8),
     Color::hex(0xf8dcc0),
     Color::hex(0xe8f4ff),
     HeroHat::Hood,
     HeroTool::IceStaff,
     false,
     "Frost bolt",
     {2, 2, 4, 2}},
    {"SMITH",
     Color::hex(0xc8702a),
     Color::hex(0xe0a878),
     Color::hex(0xa03a1a),
     HeroHat::Bandana,
     HeroTool::Hammer,
     true,
     "A hammer on every board",
     {1, 2, 3, 1}},
    {"HEALER",
     Color::hex(0xe8609a),
     Color::hex(0xffe0c8),
     Color::hex(0xf0b040),
     HeroHat::NurseCap,
     HeroTool::HeartStaff,
     false,
     "A heart on every board",
     {2, 2, 6, 3}},
    {"MERCHANT",
     Color::hex(0x2e9a3e),
     Color::hex(0xf0c090),
     Color::hex(0x3a2a1a),
     HeroHat::TopHat,
     HeroTool::CoinBag,
     false,
     "Coins on every board",
     {2, 2, 4, 2}},
    {"PIRATE",
     Color::hex(0xd0302e),
     Color::hex(0xd8a070),
     Color::hex(0x1a1a1a),
     HeroHat::Tricorn,
     HeroTool::Cutlass,
     true,
     "A lucky box every game",
     {1, 2, 3, 2}},
    {"ANGEL",
     Color::hex(0xf4f0ff),
     Color::hex(0xffe8d0),
     Color::hex(0xffe070),
     HeroHat::Halo,
     HeroTool::Wings,
     false,
     "Revives for free",
     {1, 4, 4, 4}},
    {"WIZARD",
     Color::hex(0x5a32b0),
     Color::hex(0xf5d0b0),
     Color::hex(0xf0f0f0),
     HeroHat::WizardHat,
     HeroTool::Wand,
     true,
     "A magic opening",
     {3, 3, 4, 2}},
};

}  // namespace respack
