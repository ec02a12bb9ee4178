/*
 * Builds a modal dialog in code and reports the answer through callbacks. show() needs a running
 * scene; create() then runs init(), which stacks veil, touch blocker, picture, two fitted labels
 * and a menu row, and the finished box joins the scene. Words and actions sit in parallel vectors
 * by button index, while each menu item's tag is that index plus one. pressed() and backButton()
 * share the answered flag, so only the first press counts. onEnter() and onExit() work as a pair
 * that takes the keyboard from an active edit box and hands it back.
 */
#include "frame/MessageBoxLayer.h"

#include "engine/Director.h"
#include "engine/LabelTTF.h"
#include "engine/Log.h"
#include "engine/MenuItemSprite.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "engine/TouchDispatcher.h"
#include "frame/EatTouchLayer.h"
#include "frame/GameHelpers.h"
#include "frame/NRVEatMenu.h"

namespace {
const engine::Color3B kTextColor(87, 26, 19);
const engine::Color3B kStrokeColor(255, 229, 166);
// The dialog picture's size, kept by the plain box that stands in for it.
const engine::Size kPlainPanel(480, 260);
const engine::Size kButtonSize(160, 70);
// Inside the picture: a margin all round, the title's band along the top.
constexpr float kMargin = 0.05f;
constexpr float kTitleBand = 44;
constexpr float kButtonGap = 24;

engine::LabelTTF* dialogLabel(const std::string& text, float size, engine::Size box) {
  engine::LabelTTF* label = engine::LabelTTF::create(
      text, "Arial", size, box, engine::TextHAlignment::Center, engine::TextVAlignment::Center);
  if (!label) return nullptr;
  label->setFontFillColor(kTextColor);
  label->enableStroke(kStrokeColor, 0.5f);
  return label;
}

// Measures the text as the label has wrapped it. With a line height of 30, two lines need 60 and
// fail in the 44-point title band. The width test catches a single line that wrapping could not
// narrow enough.
bool fits(const engine::LabelTTF* label) {
  const engine::Size box = label->getDimensions();
  const float height = label->getLineHeight() * static_cast<float>(label->lines().size());
  if (height > box.height) return false;
  for (const engine::LabelTTF::Line& line : label->lines())
    if (line.width > box.width) return false;
  return true;
}
}  // namespace

// The next size is checked before it is set, so the font never drops below smallest: from 25 with
// a limit of 12 it stops at 13. Text too long even then stays at that last size, so the result
// alone does not prove a fit. A null label gives 0.
float shrinkToFit(engine::LabelTTF* label, float smallest) {
  if (!label) return 0;
  float size = label->getFontSize();
  while (!fits(label) && size - 2 >= smallest) {
    size -= 2;
    label->setFontSize(size);
  }
  return size;
}

MessageBoxLayer* MessageBoxLayer::create(const std::string& title, const std::string& message,
                                         std::vector<Button> buttons, int backIndex) {
  auto* box = new MessageBoxLayer();
  return engine::autoreleasedIf(box, box->init(title, message, std::move(buttons), backIndex));
}

MessageBoxLayer* MessageBoxLayer::show(const std::string& title, const std::string& message,
                                       std::vector<Button> buttons, int backIndex) {
  engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
  if (!scene) {
    engine::log("MessageBoxLayer: no scene to show [%s] on", title.c_str());
    return nullptr;
  }
  MessageBoxLayer* box = create(title, message, std::move(buttons), backIndex);
  if (!box) {
    engine::log("MessageBoxLayer: [%s] could not be built", title.c_str());
    return nullptr;
  }
  scene->addChild(box, kZOrder, kTag);
  return box;
}

bool MessageBoxLayer::init(const std::string& titleText, const std::string& messageText,
                           std::vector<Button> buttons, int back) {
  // At least one button must exist, or the index below would become -1 and the box would have
  // nothing to press.
  if (buttons.empty()) buttons.push_back({"OK", nullptr});
  if (!engine::LayerColor::initWithColor(engine::Color4B(10, 10, 10, 190))) return false;
  title = titleText;
  message = messageText;
  // Any index outside the list falls back to the last button: with two buttons, both -1 and 2
  // become 1.
  backIndex = back >= 0 && back < static_cast<int>(buttons.size())
                  ? back
                  : static_cast<int>(buttons.size()) - 1;
  addChild(EatTouchLayer::create());

  panel = engine::Sprite::create("ui_alert.png");
  if (!panel)
    panel = plainSprite(kPlainPanel,
                        engine::Color4B(kStrokeColor.r, kStrokeColor.g, kStrokeColor.b, 255));
  if (!panel) return false;
  const engine::Size win = engine::Director::getInstance()->getWinSize();
  panel->setPosition(engine::Vec2(win.width / 2, win.height / 2));
  addChild(panel);

  // For a 480 x 260 picture: inner is 432, top 247, bottom 13 and the message gets 190 points of
  // height, with the title centred at y 225 and the message at 108.
  const engine::Size ps = panel->getContentSize();
  const float inner = ps.width * (1 - 2 * kMargin);
  const float top = ps.height * (1 - kMargin);
  const float bottom = ps.height * kMargin;
  titleLabel = dialogLabel(title, kTitleFontSize, engine::Size(inner, kTitleBand));
  const float messageHeight = top - kTitleBand - bottom;
  messageLabel = dialogLabel(message, kMessageFontSize, engine::Size(inner, messageHeight));
  if (!titleLabel || !messageLabel) return false;
  shrinkToFit(titleLabel, kSmallestFontSize);
  shrinkToFit(messageLabel, kSmallestFontSize);
  titleLabel->setPosition(engine::Vec2(ps.width / 2, top - kTitleBand / 2));
  messageLabel->setPosition(engine::Vec2(ps.width / 2, bottom + messageHeight / 2));
  panel->addChild(titleLabel);
  panel->addChild(messageLabel);

  menu = NRVEatMenu::menuWithItem(nullptr);
  if (!menu) return false;
  // With the menu at the origin, the item positions below can be given in window coordinates.
  menu->setPosition(engine::Vec2(0, 0));
  addChild(menu);
  // One row centred under the picture, 0.7 of a button's height below its edge.
  const float n = static_cast<float>(buttons.size());
  const float rowWidth = n * kButtonSize.width + (n - 1) * kButtonGap;
  const float y = panel->getPositionY() - ps.height / 2 - 0.7f * kButtonSize.height;
  // Centre of the first button. Two buttons make a row of 344, so in a window 480 wide they are
  // centred at 148 and 332.
  float x = win.width / 2 - rowWidth / 2 + kButtonSize.width / 2;
  for (std::size_t i = 0; i < buttons.size(); ++i) {
    engine::Sprite* image =
        plainSprite(kButtonSize, engine::Color4B(kTextColor.r, kTextColor.g, kTextColor.b, 255),
                    buttons[i].word, kStrokeColor);
    if (!image) return false;
    const int index = static_cast<int>(i);
    engine::MenuItemSprite* item = engine::MenuItemSprite::create(
        image, image, [this, index](engine::Ref*) { pressed(index); });
    if (!item) return false;
    item->setPosition(engine::Vec2(x, y));
    menu->addChild(item, 0, index + 1);
    x += kButtonSize.width + kButtonGap;
    words.push_back(buttons[i].word);
    actions.push_back(std::move(buttons[i].action));
  }
  setTouchEnabled(true);
  return true;
}

void MessageBoxLayer::pressed(int index) {
  if (answered) return;
  answered = true;
  // The box goes first, so that an action may show another one.
  engine::RefPtr<MessageBoxLayer> keep(this);
  // Removal can release the last other reference; keep holds the box, and so its actions, alive
  // until the callback returns.
  removeFromParent();
  if (index >= 0 && index < static_cast<int>(actions.size()) && actions[index]) actions[index]();
}

engine::Node* MessageBoxLayer::backButton() {
  return menu && !answered ? menu->getChildByTag(backIndex + 1) : nullptr;
}

void MessageBoxLayer::onEnter() {
  engine::LayerColor::onEnter();
  if (engine::EditBox* box = engine::EditBox::getActive()) {
    editing = box;
    box->endEditing();
  }
}

void MessageBoxLayer::onExit() {
  engine::LayerColor::onExit();
  // The member is emptied before editing resumes, so a later exit cannot reuse an old box. The
  // keyboard goes back only if that box is still running and no other has become active meanwhile.
  engine::RefPtr<engine::EditBox> box = std::move(editing);
  editing = nullptr;
  if (box && box->isRunning() && !engine::EditBox::getActive()) box->beginEditing();
}

bool MessageBoxLayer::touchBegan(engine::Touch*) { return true; }

void MessageBoxLayer::registerWithTouchDispatcher() {
  engine::Director::getInstance()->getTouchDispatcher()->addTargetedDelegate(this, INT_MIN, true);
}
