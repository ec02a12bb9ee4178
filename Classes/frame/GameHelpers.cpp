/*
 * Free functions without state of their own; they reach the director, the player's data and the
 * file utilities through the singletons. The picture helpers return a plain sprite when a frame is
 * missing, while the file helpers report failure as false. The writable-folder functions all build
 * their path through getDataFileUtils(), so they agree on where a file lives.
 */
#include "frame/GameHelpers.h"

#include <cstdio>

#include "engine/Animate.h"
#include "engine/Animation.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/LabelTTF.h"
#include "engine/LayerColor.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/Sprite.h"
#include "engine/Texture2D.h"
#include "frame/TWChangeScenes.h"
#include "frame/UserData.h"

engine::Size winSize() { return engine::Director::getInstance()->getWinSize(); }

// A node's position is given in its parent's space, so the parent does the conversion. The node
// itself must not be null.
engine::Vec2 worldPosition(const engine::Node* node) {
  const engine::Node* parent = node->getParent();
  return parent ? parent->convertToWorldSpace(node->getPosition()) : node->getPosition();
}

void playSound(const char* name) { UserData::getInstance()->playSound(name); }

// A rectangle of zero width or height contains no point.
bool pointInRect(engine::Vec2 point, const engine::Rect& rect) {
  return point.x > rect.origin.x && point.x < rect.origin.x + rect.size.width &&
         point.y > rect.origin.y && point.y < rect.origin.y + rect.size.height;
}

engine::Animate* spriteAction(engine::Texture2D* texture, float width, float height, int rows,
                              int columns, int first, int last, float delay) {
  if (!texture) {
    engine::log("spriteAction: no texture, no animation");
    return nullptr;
  }
  if (rows <= 0) rows = 1;
  if (columns <= 0) columns = 1;
  if (first <= 0) first = 1;
  if (last < first) last = first;
  const float frameWidth = width / static_cast<float>(columns);
  const float frameHeight = height / static_cast<float>(rows);

  engine::Animation* animation = engine::Animation::create();
  // Frames count from 1 and cells from 0. With 4 columns, frame 5 gives row 1, column 0.
  int row = (first - 1) / columns;
  for (int k = first; k <= last; ++k) {
    const int column = (k - 1) % columns;
    // A later frame that starts a row moves down one; frames beyond the last
    // row keep walking down the picture, as the grid arithmetic says.
    if (k != first && column == 0) ++row;
    animation->addSpriteFrameWithTexture(
        texture, engine::Rect(frameWidth * static_cast<float>(column),
                              frameHeight * static_cast<float>(row), frameWidth, frameHeight));
  }
  animation->setDelayPerUnit(delay);
  return engine::Animate::create(animation);
}

// Calls add up in the content size, though not in the scale: a sprite 100 wide scaled by 2 gets
// content width 200 and is drawn in a box 400 wide, and a second call with 2 makes the content
// width 400.
void SetSpriteScaleXY(float sx, float sy, engine::Node* sprite) {
  if (!sprite) return;
  sprite->setScaleX(sx);
  sprite->setScaleY(sy);
  const engine::Size size = sprite->getContentSize();
  sprite->setContentSize(engine::Size(sx * size.width, sy * size.height));
}

void SetSpriteScale(float s, engine::Node* sprite) { SetSpriteScaleXY(s, s, sprite); }

// The current vertical scale is passed through as a factor, so the content height stays the same
// only while that scale is 1.
void SetSpriteScaleX(float sx, engine::Node* sprite) {
  if (!sprite) return;
  SetSpriteScaleXY(sx, sprite->getScaleY(), sprite);
}

void changeSceneByTag(int tag) {
  engine::Director::getInstance()->replaceScene(TWChangeScenes::scene(tag));
}

std::string getDataFileUtils(const char* name) {
  if (!name) return std::string();
  return engine::FileUtils::getInstance()->getWritablePath() + name;
}

bool isExistFile(const char* name) {
  // An empty name would give the path of the folder itself, so it is refused before opening.
  if (!name || !*name) return false;
  std::FILE* f = std::fopen(getDataFileUtils(name).c_str(), "rb");
  if (!f) return false;
  std::fclose(f);
  return true;
}

bool copyData(const char* name) {
  if (!name || !*name) {
    engine::log("copyData: no file name");
    return false;
  }
  engine::FileUtils* files = engine::FileUtils::getInstance();
  std::string bytes;
  // The whole resource is in memory before the target is touched, so a failed read leaves an
  // existing copy alone.
  if (!files->getFileData(files->fullPathForFilename(name), bytes)) {
    engine::log("copyData: cannot read the packaged %s; nothing copied", name);
    return false;
  }
  const std::string target = getDataFileUtils(name);
  if (!files->writeFileAtomically(target, bytes)) {
    engine::log("copyData: cannot write %s", target.c_str());
    return false;
  }
  return true;
}

engine::Sprite* frameSprite(const std::string& frameName) {
  engine::Sprite* s = engine::Sprite::createWithSpriteFrameName(frameName);
  return s ? s : engine::Sprite::create();
}

// The pattern goes straight to snprintf, so it must hold just one int conversion. Results longer
// than 47 characters are cut off.
std::string numbered(const char* pattern, int n) {
  char text[48];
  std::snprintf(text, sizeof text, pattern, n);
  return text;
}

engine::Sprite* plainSprite(engine::Size size, engine::Color4B fill, const std::string& word,
                            engine::Color3B wordColor) {
  engine::Sprite* box = engine::Sprite::create();
  engine::LayerColor* shape = engine::LayerColor::create(fill, size.width, size.height);
  if (!box || !shape) return box;
  box->setContentSize(size);
  // The negative z-order draws the fill behind the box's other children, the word included.
  box->addChild(shape, -1);
  if (!word.empty()) {
    // Without a label the filled box is still returned.
    if (engine::LabelTTF* label = engine::LabelTTF::create(word, "Arial", 28)) {
      label->setFontFillColor(wordColor);
      label->setPosition(engine::Vec2(size.width / 2, size.height / 2));
      box->addChild(label);
    }
  }
  return box;
}
