// GameHelpers: the small stateless functions every screen shares: the window
// size, a node's world position, a sound through the sound switch, a strict
// point-in-rectangle test, a frame animation cut from a grid picture, sprite
// scaling that stretches the content size too, the request for a change of
// scene, and the files of the writable folder (the copied database).
// The game's random float, RANDOMVALUE, lives in frame/RandomValue.h.
// Main thread only.
#pragma once

#include <climits>
#include <string>

#include "engine/Geometry.h"

namespace engine {
class Animate;
class Node;
class Sprite;
class Texture2D;
}  // namespace engine

// The window's size in design points (the director's).
engine::Size winSize();

// Where a node stands in world space: its position converted from its
// parent's space; a node without a parent stands at its position.
engine::Vec2 worldPosition(const engine::Node* node);

// One sound effect through the player's sound switch (UserData::playSound).
void playSound(const char* name);

// Every comparison is strict: a point on any edge of the rectangle is outside
// (unlike engine::Rect::containsPoint, whose edges count as inside).
bool pointInRect(engine::Vec2 point, const engine::Rect& rect);

// The sprite of a sheet frame, or an empty sprite when the frame is not there
// (the lookup logs it), so a layer never holds a null where a picture goes.
engine::Sprite* frameSprite(const std::string& frameName);

// `pattern` with one "%d" filled in ("people_name%d.png", 3).
std::string numbered(const char* pattern, int n);

// What stands in for a picture a damaged pack lost: a sprite without a
// picture of the given size, filled with one colour, with a word centred on
// it when word is not empty (a button keeps its size and stays pressable).
engine::Sprite* plainSprite(engine::Size size, engine::Color4B fill, const std::string& word = "",
                            engine::Color3B wordColor = engine::Color3B(255, 255, 255));

// a + b, held at the ends of the int range instead of wrapping (stored
// numbers are outside input, so sums of them may reach the ends).
inline int saturatingAdd(int a, int b) {
  const long long sum = static_cast<long long>(a) + b;
  return sum > INT_MAX ? INT_MAX : sum < INT_MIN ? INT_MIN : static_cast<int>(sum);
}

// An animation that plays once through frames first..last (counted from 1) of
// a picture cut into rows × columns equal cells, row by row from the top-left
// corner, each shown for `delay` seconds. Rows or columns of 0 or less count
// as 1, a first frame of 0 or less as 1, and a last frame before the first
// gives the first frame alone. Null (logged) for a null texture.
engine::Animate* spriteAction(engine::Texture2D* texture, float width, float height, int rows,
                              int columns, int first, int last, float delay);

// Scale (sx, sy) and content size multiplied by the same factors, so the box
// grows by the square of the factor: for decorative sprites only (the hero
// screen's arrows, the background bands stretched to the window width).
// A null sprite is ignored.
void SetSpriteScaleXY(float sx, float sy, engine::Node* sprite);
void SetSpriteScale(float s, engine::Node* sprite);
// Keeps the current vertical scale.
void SetSpriteScaleX(float sx, engine::Node* sprite);

// Shows the loading scene at once; half a second later it replaces itself with
// the scene of the tag (1 the main scene, 2 the game scene; see TWChangeScenes).
void changeSceneByTag(int tag);

// True when a file of that name can be opened for reading in the writable
// folder; false for a null name or a missing file.
bool isExistFile(const char* name);

// Copies the packaged resource of that name (found through the search paths)
// to a file of the same name in the writable folder, replacing it atomically.
// False, with a log line, when the resource cannot be read or the file cannot
// be written; the writable folder is then left as it was.
bool copyData(const char* name);

// The full path of that name in the writable folder ("" for a null name).
std::string getDataFileUtils(const char* name);
