#include "meta/TWHelpLayer.h"

#include <climits>

#include "engine/CallFunc.h"
#include "engine/Director.h"
#include "engine/LabelTTF.h"
#include "engine/MenuItemSprite.h"
#include "engine/MoveTo.h"
#include "engine/RemoveSelf.h"
#include "engine/ScrollView.h"
#include "engine/Sequence.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrameCache.h"
#include "frame/GameHelpers.h"
#include "frame/GamePanelLayout.h"
#include "frame/NRVEatMenu.h"
#include "frame/PackSheets.h"
#include "frame/UserData.h"
#include "meta/TWMainController.h"
#include "meta/TWMainLayer.h"

using namespace engine;

namespace {

constexpr int kScrollTouchPriority = INT_MIN + 1;
constexpr const char* kNotesFont = "Arial Bold";
constexpr float kNotesFontSize = 19;
// The picture's body text starts this far in from its edges.
constexpr float kNotesInset = 28;

// A function-local static is made on first use, so a host may set the notes before any layer
// exists.
std::string& hostNotes() {
  static std::string notes;
  return notes;
}

// A missing picture becomes an empty sprite, so callers can read its size and add it without a
// null check.
Sprite* pictureSprite(const char* file) {
  Sprite* s = Sprite::create(file);
  return s ? s : Sprite::create();
}

}  // namespace

// Call this before create: a layer already built keeps the text it was made with.
void TWHelpLayer::setHostNotes(const std::string& text) { hostNotes() = text; }
const std::string& TWHelpLayer::getHostNotes() { return hostNotes(); }

TWHelpLayer* TWHelpLayer::create() {
  TWHelpLayer* layer = new TWHelpLayer();
  return autoreleasedIf(layer, layer->init());
}

bool TWHelpLayer::init() {
  if (!Layer::init()) return false;
  setName("help");
  const Size win = Director::getInstance()->getWinSize();
  const float W = win.width;
  const float H = win.height;
  SpriteFrameCache::getInstance()->addSpriteFramesWithFile(PackSheets::kUiMain.plist);

  menu = NRVEatMenu::createWithArray({});
  if (!menu) return false;
  menu->setPosition(0, 0);
  addChild(menu, 1);

  Sprite* panel = pictureSprite(GamePanelLayout::kPicture);
  panel->setPosition(0.5f * W, 0.57f * H);
  addChild(panel);
  const Size panelSize = panel->getContentSize();

  Sprite* back = frameSprite("ui_main_button_back.png");
  MenuItemSprite* backButton =
      MenuItemSprite::create(back, back, [this](Ref* s) { closeLayerButton_CallBack(s); });
  backButton->setRotation(-90);
  // Under the panel, clear of its text: turned a quarter, its height is its width.
  backButton->setPosition(0.5f * W, panel->getPositionY() - 0.5f * panelSize.height -
                                        0.5f * backButton->getContentSize().width);
  menu->addChild(backButton);

  // The text scrolls inside the panel's gold frame, never over it or its studs.
  const Rect inside = GamePanelLayout::inside(panelSize);
  viewSize = inside.size;
  scrollView = ScrollView::create(viewSize, getContainerLayer());
  if (scrollView) {
    scrollView->setPosition(inside.origin);
    const Size content = scrollView->getContainer()->getContentSize();
    scrollView->setContentSize(content);
    // The top of the picture shows first.
    scrollView->setContentOffset(Vec2(0, viewSize.height - content.height));
    scrollView->setDirection(ScrollView::Direction::Vertical);
    scrollView->setTouchPriority(kScrollTouchPriority);
    scrollView->setTouchEnabled(true);
    scrollView->setDelegate(this);
    panel->addChild(scrollView);
  }
  return true;
}

Layer* TWHelpLayer::getContainerLayer() {
  Layer* container = Layer::create();
  Sprite* help = pictureSprite("ui_game_help.png");
  const Size picture = help->getContentSize();
  LabelTTF* notes = nullptr;
  if (!hostNotes().empty()) {
    // In the picture's own look: its body text's bold face, size and width.
    notes = LabelTTF::create(hostNotes(), kNotesFont, kNotesFontSize,
                             Size(picture.width - 2.0f * kNotesInset, 0), TextHAlignment::Left);
  }
  // The notes sit under the picture, a little above the panel's lower edge.
  constexpr float kBelowNotes = 40.0f;
  const float notesHeight = notes ? notes->getContentSize().height + kBelowNotes : 0.0f;
  if (notes) {
    notes->setFontFillColor(Color3B(255, 255, 255));
    notes->enableStroke(Color3B(0x1a, 0x0a, 0x30), 1.1f);
    notes->setPosition(0.5f * viewSize.width, kBelowNotes + 0.5f * notes->getContentSize().height);
    container->addChild(notes);
  }
  help->setPosition(0.5f * viewSize.width, notesHeight + 0.5f * picture.height + 10.0f);
  container->addChild(help);
  container->setContentSize(Size(picture.width, picture.height + notesHeight + 20.0f));
  return container;
}

void TWHelpLayer::scrollViewDidScroll(ScrollView*) {}

void TWHelpLayer::scrollViewDidZoom(ScrollView*) {}

void TWHelpLayer::closeLayerButton_CallBack(Ref*) {
  UserData::getInstance()->playSound("menu_sound_3.mp3");
  // Once: the button goes with the layer.
  menu->setEnabled(false);
  const float H = Director::getInstance()->getWinSize().height;
  // Pressed while still coming up, the way up gives way to the way down.
  stopAllActions();
  // RemoveSelf has to come last, as it takes the layer off its parent and so may end its life. The
  // menu is called back without waiting for the 0.4 s, so both move together.
  runAction(Sequence::create(MoveTo::create(0.4f, Vec2(0, -H)), RemoveSelf::create()));
  if (TWMainLayer* mainMenu = TWMainController::getInstance()->mainLayer)
    mainMenu->returnFromSlideUp();
}

Node* TWHelpLayer::backButton() {
  // The back button is the menu's only item.
  return menu && menu->getChildrenCount() > 0 ? menu->getChildren().front() : nullptr;
}
