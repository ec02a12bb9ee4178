// Edit boxes: UTF-8 text with a character limit, editing begun by a tap and
// ended by return, the delegate's notifications, and what the label shows.
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "engine/AutoreleasePool.h"
#include "engine/Director.h"
#include "engine/EditBox.h"
#include "engine/EditBoxDelegate.h"
#include "engine/LabelTTF.h"
#include "engine/Menu.h"
#include "engine/MenuItem.h"
#include "engine/Scene.h"
#include "engine/TouchDispatcher.h"

using namespace engine;
// The suite is called EditBox; the engine's class goes by another name here.
using EngineEditBox = engine::EditBox;

namespace {

// Writes notifications to one list in the order they arrive, so tests can compare whole sequences.
class RecordingDelegate : public EditBoxDelegate {
 public:
  void editBoxEditingDidBegin(EngineEditBox*) override { events.push_back("begin"); }
  void editBoxEditingDidEnd(EngineEditBox*) override { events.push_back("end"); }
  void editBoxTextChanged(EngineEditBox*, const std::string& text) override {
    events.push_back("changed " + text);
  }
  void editBoxReturn(EngineEditBox* box) override {
    // Logged before the handler runs, so "return" is in the list even if the handler removes the
    // box.
    events.push_back("return");
    if (onReturn) onReturn(box);
  }
  std::vector<std::string> events;
  // Empty unless a test sets it.
  std::function<void(EngineEditBox*)> onReturn;
};

class EditBox : public ::testing::Test {
 protected:
  void SetUp() override {
    // Taken before the scene is created, so the comparison in TearDown covers everything the test
    // makes.
    live_ = Ref::liveCount();
    scene_ = Scene::create();
    Director::getInstance()->runWithScene(scene_);
  }
  void TearDown() override {
    Director::destroyInstance();
    // Objects still waiting in the pool count as live, so it is drained after the director is gone
    // and before the count is compared.
    AutoreleasePool::current().drain();
    EXPECT_EQ(EngineEditBox::getActive(), nullptr);
    EXPECT_EQ(Ref::liveCount(), live_) << "objects leaked";
  }
  // A 200 x 40 box centred at (320, 480): it spans (220..420, 460..500).
  EngineEditBox* addBox(int maxLength = 16) {
    EngineEditBox* box = EngineEditBox::create(Size(200, 40));
    box->setPosition(Vec2(320, 480));
    box->setMaxLength(maxLength);
    // All boxes made here report to the same recorder; a test that must tell two boxes apart gives
    // one its own delegate.
    box->setDelegate(&delegate_);
    scene_->addChild(box);
    return box;
  }
  // Sends a press and a release with no move between them. The two points may differ, so a test
  // can start or end a tap off the box.
  void tap(Vec2 down, Vec2 up) {
    TouchDispatcher* t = Director::getInstance()->getTouchDispatcher();
    t->touchBegan(down);
    t->touchEnded(up);
  }

  long live_ = 0;
  Scene* scene_ = nullptr;
  RecordingDelegate delegate_;
};

TEST_F(EditBox, CharacterCountOfUtf8Text) {
  // Lengths are in characters, not bytes: the six bytes of the CJK case count as 2. The literal
  // with the stray byte is split because b is a hex digit and would otherwise be read as part of
  // the \xff escape.
  const struct {
    const char* text;
    std::size_t length;
  } cases[] = {{"", 0},
               {"Warden", 6},
               {"\xe5\x90\x8d\xe5\xad\x97", 2},  // two CJK characters
               {"caf\xc3\xa9", 4},               // é in two bytes
               {"\xf0\x9f\x98\x80!", 2},         // a four-byte emoji
               {"a\xff"
                "b",
                2},                   // a stray byte counts for nothing
               {"\xe5\x90", 0},       // a cut-off character
               {"\xc0\xaf", 0},       // overlong form of '/'
               {"\xed\xa0\x80", 0}};  // a surrogate
  for (const auto& c : cases) EXPECT_EQ(EngineEditBox::utf8Length(c.text), c.length) << c.text;
}

TEST_F(EditBox, TypedTextStopsAtTheLimitOnAWholeCharacter) {
  const struct {
    // 0 means no limit.
    int maxLength;
    // Each piece is one insertText call.
    std::vector<std::string> typed;
    std::string text;
    // Counts text-changed notifications. A piece that adds nothing sends none: with limit 4,
    // "abcd" reports one change and the "e" after it is dropped silently. A piece that fits in
    // part still reports one, as when two of three CJK characters go in after "ab".
    int changes;
  } cases[] = {
      {4, {"ab", "\xe4\xb8\xad\xe6\x96\x87\xe5\xad\x97"}, "ab\xe4\xb8\xad\xe6\x96\x87", 2},
      {4, {"abcd", "e"}, "abcd", 1},
      {2,
       {"\xf0\x9f\x98\x80\xf0\x9f\x98\x80\xf0\x9f\x98\x80"},
       "\xf0\x9f\x98\x80\xf0\x9f\x98\x80",
       1},
      {0, {"unlimited ", "text"}, "unlimited text", 2},
      {16,
       {"a\xff\xfe"
        "b",
        "\xe5\x90"},
       "ab",
       1},
      {16, {"line\nbreak\r\t"}, "linebreak", 1},
      // C1 controls (U+0085 next line, U+009B) are controls too.
      {16,
       {"a\xc2\x85"
        "b\xc2\x9b"
        "c\xc2\xa0"},
       "abc\xc2\xa0",
       1},
  };
  for (const auto& c : cases) {
    EngineEditBox* box = addBox(c.maxLength);
    box->beginEditing();
    // Removes the "begin" just logged, and the "end" from the previous case's box, so the list
    // size equals the number of changes.
    delegate_.events.clear();
    for (const auto& t : c.typed) box->insertText(t);
    EXPECT_EQ(box->getText(), c.text) << c.maxLength;
    EXPECT_EQ(static_cast<int>(delegate_.events.size()), c.changes) << c.maxLength;
    box->removeFromParent();
  }
}

TEST_F(EditBox, DeleteRemovesOneWholeCharacter) {
  EngineEditBox* box = addBox();
  box->beginEditing();
  // Characters of one, two, three and four bytes, so the deletions below have to take off 4, 3, 2
  // and 1 bytes in turn. The fifth finds the text empty and leaves it so.
  box->insertText("a\xc3\xa9\xe4\xb8\xad\xf0\x9f\x98\x80");
  const char* expected[] = {"a\xc3\xa9\xe4\xb8\xad", "a\xc3\xa9", "a", "", ""};
  for (const char* e : expected) {
    box->deleteBackward();
    EXPECT_EQ(box->getText(), e);
  }
}

TEST_F(EditBox, SetTextAndALowerLimitCutByCharacters) {
  EngineEditBox* box = addBox(3);
  // Four characters of three bytes against a limit of 3: the first nine bytes stay.
  box->setText("\xe5\x90\x8d\xe5\xad\x97\xe5\x90\x8d\xe5\xad\x97");
  EXPECT_EQ(box->getText(), "\xe5\x90\x8d\xe5\xad\x97\xe5\x90\x8d");
  // Lowering the limit cuts text that is already there, here from three characters to one.
  box->setMaxLength(1);
  EXPECT_EQ(box->getText(), "\xe5\x90\x8d");
  EXPECT_TRUE(delegate_.events.empty()) << "text set by code is not typing";
}

TEST_F(EditBox, ATapInsideBeginsEditingAndReturnEndsIt) {
  EngineEditBox* box = addBox();
  // The box is not being edited yet, so typed text is dropped.
  box->insertText("ignored");
  EXPECT_EQ(box->getText(), "");
  // Press and release are far apart but both within the box's bounds, which is enough for a tap.
  tap(Vec2(230, 470), Vec2(400, 495));
  ASSERT_EQ(EngineEditBox::getActive(), box);
  box->insertText("Tom");
  box->returnPressed();
  EXPECT_EQ(EngineEditBox::getActive(), nullptr);
  box->insertText("!");
  EXPECT_EQ(box->getText(), "Tom");
  // "end" comes before "return", and the text typed outside editing leaves no entry.
  EXPECT_EQ(delegate_.events, (std::vector<std::string>{"begin", "changed Tom", "end", "return"}));
}

TEST_F(EditBox, TapsThatDoNotStartAndEndOnTheBoxDoNothing) {
  EngineEditBox* box = addBox();
  // The box spans 220..420 by 460..500. The first tap starts one unit left of it, the second ends
  // one unit above it, and the third starts far away and ends inside.
  const struct {
    Vec2 down, up;
  } cases[] = {{Vec2(219, 480), Vec2(300, 480)},
               {Vec2(300, 480), Vec2(300, 501)},
               {Vec2(10, 10), Vec2(300, 480)}};
  for (const auto& c : cases) tap(c.down, c.up);
  EXPECT_EQ(EngineEditBox::getActive(), nullptr);
  box->setEnabled(false);
  tap(Vec2(300, 480), Vec2(300, 480));
  EXPECT_EQ(EngineEditBox::getActive(), nullptr);
  // Enabled again so that being invisible is the only thing left to stop the next tap.
  box->setEnabled(true);
  box->setVisible(false);
  tap(Vec2(300, 480), Vec2(300, 480));
  EXPECT_EQ(EngineEditBox::getActive(), nullptr);
}

TEST_F(EditBox, OnlyOneBoxEditsAtATime) {
  EngineEditBox* first = addBox();
  // A separate recorder, so the events of the two boxes do not mix.
  RecordingDelegate other;
  EngineEditBox* second = EngineEditBox::create(Size(100, 40));
  second->setDelegate(&other);
  scene_->addChild(second);
  first->beginEditing();
  second->beginEditing();
  EXPECT_EQ(EngineEditBox::getActive(), second);
  // Starting the second box ended the first. It gets "end" without "return", since nobody pressed
  // return there.
  EXPECT_EQ(delegate_.events, (std::vector<std::string>{"begin", "end"}));
  first->insertText("x");
  EXPECT_EQ(first->getText(), "");
  // Ends editing while other still exists; the box stays in the scene until TearDown, when that
  // local is gone.
  second->endEditing();
  EXPECT_EQ(other.events, (std::vector<std::string>{"begin", "end"}));
}

TEST_F(EditBox, LeavingTheSceneEndsEditing) {
  EngineEditBox* box = addBox();
  box->beginEditing();
  box->removeFromParent();
  EXPECT_EQ(EngineEditBox::getActive(), nullptr);
  EXPECT_EQ(delegate_.events.back(), "end");
}

TEST_F(EditBox, ReturnHandlerMayRemoveTheBox) {
  EngineEditBox* box = addBox();
  // Takes the box out of the scene while its own returnPressed is still running.
  delegate_.onReturn = [](EngineEditBox* b) { b->removeFromParent(); };
  box->beginEditing();
  box->insertText("Ann");
  box->returnPressed();
  // Runs one frame after the removal, so the director also has to cope with the box being gone.
  Director::getInstance()->advance(1.0 / 60);
  EXPECT_EQ(scene_->getChildrenCount(), 0u);
}

TEST_F(EditBox, LabelShowsTextPlaceholderOrMask) {
  EngineEditBox* box = addBox();
  box->setPlaceHolder("Input the Name");
  box->setFont("Arial", 24);
  box->setFontColor(Color3B(0, 0, 0));
  box->setPlaceholderFontColor(Color3B(128, 128, 128));
  LabelTTF* label = box->getLabel();
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(label->getString(), "Input the Name");
  // The label takes its colour along with its content: grey for the placeholder here, black once
  // there is real text.
  EXPECT_EQ(label->getFontFillColor(), Color3B(128, 128, 128));
  EXPECT_FLOAT_EQ(label->getFontSize(), 24);
  box->setText("\xe5\x90\x8d\xe5\xad\x97");
  EXPECT_EQ(label->getString(), "\xe5\x90\x8d\xe5\xad\x97");
  EXPECT_EQ(label->getFontFillColor(), Color3B(0, 0, 0));
  box->setInputFlag(EngineEditBox::InputFlag::Password);
  // One asterisk per character, not per byte: the six bytes of text give two.
  EXPECT_EQ(label->getString(), "**");
}

TEST_F(EditBox, AtTheLowestPriorityItTakesTheTapBeforeAMenuBelow) {
  int menuTaps = 0;
  auto* item = MenuItem::create([&](Ref*) { ++menuTaps; });
  // The item covers (0..640, 0..960), so the box lies wholly within it and a tap on the box hits
  // both.
  item->setContentSize(Size(640, 960));
  item->setPosition(Vec2(320, 480));
  engine::Menu* menu = engine::Menu::createWithItems({item});
  menu->setPosition(Vec2(0, 0));
  scene_->addChild(menu);
  EngineEditBox* box = addBox();
  // Lower numbers are served first, so INT_MIN puts the box ahead of the menu.
  box->setTouchPriority(INT_MIN);
  tap(Vec2(320, 480), Vec2(320, 480));
  EXPECT_EQ(EngineEditBox::getActive(), box);
  EXPECT_EQ(menuTaps, 0);
  // At y = 100 the tap is below the box, which starts at 460, so it goes through to the menu.
  tap(Vec2(320, 100), Vec2(320, 100));
  EXPECT_EQ(menuTaps, 1);
}

TEST_F(EditBox, TheCaretShowsOnlyInTheBoxBeingEditedAtTheEndOfItsText) {
  EngineEditBox* first = addBox();
  EngineEditBox* second = EngineEditBox::create(Size(100, 40));
  scene_->addChild(second);
  first->setTextInset(20);
  EXPECT_FLOAT_EQ(first->getLabel()->getPositionX(), 20);
  ASSERT_NE(first->getCaret(), nullptr);
  EXPECT_FALSE(first->getCaret()->isVisible());
  first->beginEditing();
  EXPECT_TRUE(first->getCaret()->isVisible());
  EXPECT_FLOAT_EQ(first->getCaret()->getPositionX(), 20) << "before the placeholder";
  first->insertText("abc");
  const float end = 20 + first->getLabel()->getContentSize().width;
  // Checked apart from the next line, which would also pass at 20 if the label had no width.
  EXPECT_GT(first->getCaret()->getPositionX(), 20);
  EXPECT_NEAR(first->getCaret()->getPositionX(), end, 2);
  // end keeps the width measured for "abc", so with "ab" left the caret has to be to its left.
  first->deleteBackward();
  EXPECT_LT(first->getCaret()->getPositionX(), end) << "it follows the text";
  // Moving the editing to another box hides the first caret without any call on the first box.
  second->beginEditing();
  EXPECT_FALSE(first->getCaret()->isVisible());
  EXPECT_TRUE(second->getCaret()->isVisible());
  second->returnPressed();
  EXPECT_FALSE(second->getCaret()->isVisible());
}

}  // namespace
