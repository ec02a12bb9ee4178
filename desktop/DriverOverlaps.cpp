// The driver's layout check, `overlaps` in a dump. What the player sees is
// read: the screen on top (other screens are behind it or off the screen), or
// the dialog on top and what is drawn after it; a veil over the whole screen
// hides what is drawn before it. Its things are the text labels (by their
// text or number), the buttons, badges and text pictures (by their picture)
// and the heroes' figures and heads, each with the box it is drawn in (world
// points, cut by the scroll views and clipping nodes around it). The list holds
//   - every pair whose boxes overlap, unless one is drawn as part of the other
//     (a badge or a label on its own button), a label lies wholly on a badge
//     or bar picture (its number), or the pair is in kMeantToOverlap below;
//   - every label whose text is wider or taller than the box it is wrapped in
//     ("wider", "taller") or runs outside the screen ("offscreen");
//   - every thing in a scroll view that no scrolling shows whole, as it
//     reaches past the content the view scrolls over ("cut");
//   - every scroll view that clips its content to a box reaching over the
//     frame of a framed picture drawn under it ("overFrame"), so that what
//     scrolls is drawn over that frame.
// Null while no screen is on top.
#include <cJSON.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "DriverParts.h"
#include "battle/TWBaseRole.h"
#include "engine/ClippingNode.h"
#include "engine/Director.h"
#include "engine/LabelBMFont.h"
#include "engine/LabelTTF.h"
#include "engine/LayerColor.h"
#include "engine/MenuItem.h"
#include "engine/Scene.h"
#include "engine/ScrollView.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrame.h"
#include "engine/SpriteFrameCache.h"
#include "engine/Texture2D.h"
#include "frame/GamePanelLayout.h"
#include "frame/MyEffectNum.h"
#include "frame/TimeNumLabel.h"
#include "frame/numLabel.h"

namespace {

using engine::Node;
using engine::Rect;

enum class Kind { Label, Button, Badge, Picture, Figure };

// The pictures drawn with a frame round an inside, which a scroll view on them
// must keep to: the inside's insets from the left and right, and from the top
// and bottom, in the picture's points.
struct FramedPicture {
  const char* name;
  float side;
  float ends;
};
const FramedPicture kFramedPictures[] = {
    {GamePanelLayout::kPicture, GamePanelLayout::kFrameSide, GamePanelLayout::kFrameEnds}};

// A colour layer at least this opaque over the whole screen hides what is under it.
constexpr unsigned char kVeilOpacity = 128;

// The pictures that are badges (small counts pinned on a button or a
// picture), and those that are read like text or carry a number (titles,
// captions, the bars of the coin count and the best score); '*' matches
// any run of characters.
const char* const kBadgePictures[] = {"ui_main_prop_num_bg.png", "ui_game_prop_num_bg.png",
                                      "ui_gameoverBomb*"};
const char* const kTextPictures[] = {
    "ui_main_rank_title.png", "ui_main_rank_lv.png", "people_name*",
    "ui_main_bar_bg.png",     "ui_main_best.png",    "ui_gameover_0.png",
    "ui_gameover_1.png",      "ui_gameover_2.png",   "ui_gameover_3.png"};
// The pictures that are figures, as the heroes' are: the best-score board's heads.
const char* const kFigurePictures[] = {"ui_people*_head.png"};

// Pairs drawn over each other on purpose, by name ('*' matches any run of
// characters, "#" any number); the order within a pair does not matter.
struct MeantPair {
  const char* a;
  const char* b;
};
const std::vector<MeantPair> kMeantToOverlap = {
    // The coin bar's "+" sits on the bar's right end.
    {"ui_main_bar_bg.png", "ui_main_button_moreGames.png"},
    // The hero's skill bonus rises from the hero as a number.
    {"hero *", "#"},
    // The revive offer's countdown digits stand on their bombs.
    {"ui_gameoverBomb*", "ui_gameover_0.png"},
    {"ui_gameoverBomb*", "ui_gameover_1.png"},
    {"ui_gameoverBomb*", "ui_gameover_2.png"},
    {"ui_gameoverBomb*", "ui_gameover_3.png"},
};

// '*' (one, anywhere) matches any run of characters.
bool nameMatches(const std::string& name, const char* pattern) {
  const std::string p(pattern);
  if (p == "#") return !name.empty() && name.find_first_not_of("0123456789") == std::string::npos;
  const size_t star = p.find('*');
  if (star == std::string::npos) return name == p;
  const size_t tail = p.size() - star - 1;
  return name.size() >= star + tail && name.compare(0, star, p, 0, star) == 0 &&
         name.compare(name.size() - tail, tail, p, star + 1, tail) == 0;
}

bool meantToOverlap(const std::string& a, const std::string& b) {
  for (const MeantPair& m : kMeantToOverlap) {
    if ((nameMatches(a, m.a) && nameMatches(b, m.b)) ||
        (nameMatches(a, m.b) && nameMatches(b, m.a)))
      return true;
  }
  return false;
}

struct Thing {
  Node* node;
  Kind kind;
  std::string name;
  Rect box;
  // Labels only: the text's own extent, when it does not fit its box.
  const char* misfit = nullptr;
  float textW = 0, textH = 0;
  // A thing no scrolling shows whole ("cut"): the whole box it is drawn in.
  Rect drawn = Rect();
};

// A scroll view whose clip reaches over a framed picture's frame ("overFrame").
struct OverFrame {
  std::string picture;
  Rect view;    // the view's box
  Rect inside;  // the picture's inside
};

Rect unite(const Rect& a, const Rect& b) {
  if (a.size.width <= 0 && a.size.height <= 0) return b;
  const float x0 = std::min(a.minX(), b.minX()), y0 = std::min(a.minY(), b.minY());
  const float x1 = std::max(a.maxX(), b.maxX()), y1 = std::max(a.maxY(), b.maxY());
  return Rect(x0, y0, x1 - x0, y1 - y0);
}

Rect intersect(const Rect& a, const Rect& b) {
  const float x0 = std::max(a.minX(), b.minX()), y0 = std::max(a.minY(), b.minY());
  const float x1 = std::min(a.maxX(), b.maxX()), y1 = std::min(a.maxY(), b.maxY());
  if (x1 <= x0 || y1 <= y0) return Rect();
  return Rect(x0, y0, x1 - x0, y1 - y0);
}

bool empty(const Rect& r) { return r.size.width <= 0.01f || r.size.height <= 0.01f; }

// Overlapping by more than a hair: boxes that only touch do not count.
bool overlap(const Rect& a, const Rect& b) {
  const Rect common = intersect(a, b);
  return common.size.width > 0.5f && common.size.height > 0.5f;
}

bool contains(const Rect& outer, const Rect& inner) {
  return inner.minX() >= outer.minX() - 0.5f && inner.maxX() <= outer.maxX() + 0.5f &&
         inner.minY() >= outer.minY() - 0.5f && inner.maxY() <= outer.maxY() + 0.5f;
}

bool shownWithAncestors(const Node* node) {
  for (; node; node = node->getParent())
    if (!node->isVisible()) return false;
  return true;
}

Rect contentBoxInWorld(const Node* node) {
  const engine::Size s = node->getContentSize();
  return node->nodeToWorldTransform().apply(Rect(0, 0, s.width, s.height));
}

bool inside(const Node* node, const Node* ancestor) {
  for (const Node* n = node->getParent(); n; n = n->getParent())
    if (n == ancestor) return true;
  return false;
}

// Whether some offset of the view's content, inside its bounds, shows the whole
// of a box drawn in the content (world points) in the view: along a direction
// the view scrolls the content moves from its lowest offset to its highest
// (content smaller than the view stays at the lowest); across it, it stays.
bool scrollsIntoSight(const engine::ScrollView* view, const Rect& world) {
  const Rect box = view->worldToNodeTransform().apply(world);
  const engine::Size size = view->getViewSize();
  const engine::Vec2 now = view->getContentOffset();
  const engine::Vec2 lo = view->minContainerOffset(), hi = view->maxContainerOffset();
  const engine::ScrollView::Direction d = view->getDirection();
  const bool alongX =
      d == engine::ScrollView::Direction::Horizontal || d == engine::ScrollView::Direction::Both;
  const bool alongY =
      d == engine::ScrollView::Direction::Vertical || d == engine::ScrollView::Direction::Both;
  // The box moves by the offset's change; some change in reach brings it in.
  const auto fits = [](float from, float to, float length, bool scrolls, float at, float low,
                       float high) {
    const float least = scrolls ? low - at : 0, most = scrolls ? std::max(low, high) - at : 0;
    return std::max(least, -from) <= std::min(most, length - to) + 0.5f;
  };
  return fits(box.minX(), box.maxX(), size.width, alongX, now.x, lo.x, hi.x) &&
         fits(box.minY(), box.maxY(), size.height, alongY, now.y, lo.y, hi.y);
}

class Reader {
 public:
  Reader(Node* top, Node* dialog) : top_(top), dialog_(dialog) {
    engine::SpriteFrameCache::getInstance()->forEachFrame(
        [this](const std::string& name, const engine::SpriteFrame* frame) {
          byTexture_.emplace(frame->getTexture(), std::make_pair(name, frame));
        });
    const engine::Size win = engine::Director::getInstance()->getWinSize();
    screen_ = Rect(0, 0, win.width, win.height);
  }

  // Reads `node` and what it draws. Screens other than the one on top (and
  // the ones holding it) are not read: they are behind it or off screen.
  // With a dialog open, only the dialog and what is drawn after it count.
  void read(Node* node, Rect clip) {
    if (!node->isVisible()) return;
    if (!node->getName().empty() && node != top_ && !inside(top_, node)) return;
    const bool counts = !dialog_ || started_ || node == dialog_ || inside(node, dialog_);
    const engine::ScrollView* outerView = view_;
    if (auto* scroll = dynamic_cast<engine::ScrollView*>(node)) {
      if (scroll->isClippingToBounds()) {
        clip = intersect(clip, scroll->viewRectInWorld());
        view_ = scroll;
        if (counts) checkFrames(scroll);
      }
    } else if (auto* clipper = dynamic_cast<engine::ClippingNode*>(node)) {
      if (!clipper->isInverted()) {
        Node* stencil = clipper->getStencil();
        clip = stencil ? intersect(clip, contentBoxInWorld(stencil)) : Rect();
      }
    }
    // A veil over the whole screen (a modal's dimming) puts what is under it out of sight.
    if (auto* veil = dynamic_cast<engine::LayerColor*>(node);
        veil && veil->getDisplayedOpacity() >= kVeilOpacity &&
        contains(contentBoxInWorld(veil), screen_)) {
      things_.clear();
      framed_.clear();
      overFrames_.clear();
    }
    if (!counts || !readThing(node, clip))
      for (Node* child : node->getChildren()) read(child, clip);
    view_ = outerView;
    if (node == dialog_) started_ = true;
  }

  const std::vector<Thing>& things() const { return things_; }
  const std::vector<OverFrame>& overFrames() const { return overFrames_; }
  const Rect& screen() const { return screen_; }

 private:
  // The name of the sheet frame (or picture file) a sprite shows, "" when unknown.
  std::string pictureOf(const engine::Sprite* sprite) const {
    const auto range = byTexture_.equal_range(sprite->getTexture());
    for (auto it = range.first; it != range.second; ++it)
      if (sprite->isFrameDisplayed(it->second.second)) return it->second.first;
    if (const engine::Texture2D* t = sprite->getTexture()) {
      const std::string& path = t->getPath();
      const size_t slash = path.rfind('/');
      return slash == std::string::npos ? path : path.substr(slash + 1);
    }
    return "";
  }

  // The digit a digit sprite shows: the character before ".png" of its frame.
  std::string digitOf(const engine::Sprite* sprite) const {
    const std::string frame = pictureOf(sprite);
    const size_t dot = frame.rfind(".png");
    if (dot == std::string::npos || dot == 0) return "?";
    const char c = frame[dot - 1];
    return c >= '0' && c <= '9' ? std::string(1, c) : "?";
  }

  void add(Node* node, Kind kind, std::string name, Rect box, const Rect& clip) {
    const Rect drawn = box;
    box = intersect(box, clip);
    if (empty(box)) return;
    things_.push_back({node, kind, std::move(name), box});
    if (kind == Kind::Label && !contains(screen_, drawn)) {
      things_.back().misfit = "offscreen";
      things_.back().textW = drawn.size.width;
      things_.back().textH = drawn.size.height;
    } else if (view_ && !scrollsIntoSight(view_, drawn)) {
      things_.back().misfit = "cut";
      things_.back().drawn = drawn;
    }
  }

  // A framed picture drawn so far whose box the view overlaps: the view keeps
  // to its inside, or what scrolls is drawn over its frame.
  void checkFrames(const engine::ScrollView* view) {
    const Rect box = view->viewRectInWorld();
    for (const auto& [name, inner, whole] : framed_)
      if (overlap(box, whole) && !contains(inner, box)) overFrames_.push_back({name, box, inner});
  }

  void noteFramed(const engine::Sprite* sprite, const std::string& picture) {
    for (const FramedPicture& f : kFramedPictures) {
      if (picture != f.name) continue;
      const engine::Size s = sprite->getContentSize();
      const Rect inner(f.side, f.ends, std::max(0.0f, s.width - 2 * f.side),
                       std::max(0.0f, s.height - 2 * f.ends));
      const engine::AffineTransform toWorld = sprite->nodeToWorldTransform();
      framed_.push_back({picture, toWorld.apply(inner), contentBoxInWorld(sprite)});
    }
  }

  template <class Digits>
  void addDigits(Digits* label, const Rect& clip) {
    Rect box;
    for (const auto& digit : label->getDigitSprites())
      if (shownWithAncestors(digit.get()) && digit->getDisplayedOpacity() > 0)
        box = unite(box, contentBoxInWorld(digit.get()));
    add(label, Kind::Label, std::to_string(label->getNum()), box, clip);
  }

  void addLabel(engine::LabelTTF* label, const Rect& clip) {
    const auto& lines = label->lines();
    if (lines.empty()) return;
    const engine::Size box = label->getContentSize();
    const float lh = label->getLineHeight();
    const float textH = lh * static_cast<float>(lines.size());
    float top = box.height;
    if (label->getVerticalAlignment() == engine::TextVAlignment::Center)
      top = (box.height + textH) / 2;
    if (label->getVerticalAlignment() == engine::TextVAlignment::Bottom) top = textH;
    float x0 = lines[0].baseline.x, x1 = x0, widest = 0;
    for (const auto& line : lines) {
      x0 = std::min(x0, line.baseline.x);
      x1 = std::max(x1, line.baseline.x + line.width);
      widest = std::max(widest, line.width);
    }
    std::string text;
    for (const auto& line : lines) text += (text.empty() ? "" : " ") + line.text;
    const Rect drawn = label->nodeToWorldTransform().apply(Rect(x0, top - textH, x1 - x0, textH));
    const size_t before = things_.size();
    add(label, Kind::Label, text, drawn, clip);
    if (things_.size() == before) return;
    Thing& t = things_.back();
    t.textW = widest;
    t.textH = textH;
    const engine::Size dims = label->getDimensions();
    if (dims.width > 0 && widest > dims.width + 0.5f)
      t.misfit = "wider";
    else if (dims.height > 0 && textH > dims.height + 0.5f)
      t.misfit = "taller";
  }

  void addBMFont(engine::LabelBMFont* label, const Rect& clip) {
    Rect box;
    for (const auto& g : label->glyphs()) box = unite(box, g.quad);
    if (empty(box)) return;
    const Rect drawn = label->nodeToWorldTransform().apply(box);
    const size_t before = things_.size();
    add(label, Kind::Label, label->getString(), drawn, clip);
    if (things_.size() == before) return;
    Thing& t = things_.back();
    t.textW = box.size.width;
    t.textH = box.size.height;
    if (label->getWidth() > 0 && box.size.width > label->getWidth() + 0.5f) t.misfit = "wider";
  }

  // True when the node is one thing whose children are part of it.
  bool readThing(Node* node, const Rect& clip) {
    if (node->getDisplayedOpacity() == 0) return true;
    if (auto* l = dynamic_cast<engine::LabelTTF*>(node)) {
      addLabel(l, clip);
      return true;
    }
    if (auto* l = dynamic_cast<engine::LabelBMFont*>(node)) {
      addBMFont(l, clip);
      return true;
    }
    if (auto* n = dynamic_cast<numLabel*>(node)) {
      addDigits(n, clip);
      return true;
    }
    if (auto* n = dynamic_cast<TimeNumLabel*>(node)) {
      addDigits(n, clip);
      return true;
    }
    if (auto* n = dynamic_cast<MyEffectNum*>(node)) {
      std::string digits = digitOf(n);
      Rect box = contentBoxInWorld(n);
      std::vector<engine::Sprite*> rest;
      for (Node* child : n->getChildren())
        if (auto* s = dynamic_cast<engine::Sprite*>(child); s && s->isVisible()) rest.push_back(s);
      std::stable_sort(rest.begin(), rest.end(),
                       [](const engine::Sprite* a, const engine::Sprite* b) {
                         return a->getPositionX() < b->getPositionX();
                       });
      for (engine::Sprite* s : rest) {
        digits += digitOf(s);
        box = unite(box, contentBoxInWorld(s));
      }
      add(n, Kind::Label, digits, box, clip);
      return true;
    }
    if (auto* item = dynamic_cast<engine::MenuItem*>(node)) {
      // A button, named by the picture it shows; what it carries is read too.
      std::string name = "button";
      for (Node* child : item->getChildren())
        if (auto* s = dynamic_cast<engine::Sprite*>(child); s && s->isVisible()) {
          name = pictureOf(s);
          break;
        }
      add(item, Kind::Button, name, contentBoxInWorld(item), clip);
      return false;
    }
    if (auto* role = dynamic_cast<TWBaseRole*>(node)) {
      add(role, Kind::Figure, "hero " + std::to_string(role->getRoleNumber()),
          contentBoxInWorld(role), clip);
      return true;
    }
    if (auto* sprite = dynamic_cast<engine::Sprite*>(node)) {
      const std::string picture = pictureOf(sprite);
      noteFramed(sprite, picture);
      for (const char* figure : kFigurePictures)
        if (nameMatches(picture, figure)) {
          add(sprite, Kind::Figure, picture, contentBoxInWorld(sprite), clip);
          return true;
        }
      for (const char* badge : kBadgePictures)
        if (nameMatches(picture, badge)) {
          add(sprite, Kind::Badge, picture, contentBoxInWorld(sprite), clip);
          return false;
        }
      for (const char* text : kTextPictures)
        if (nameMatches(picture, text)) {
          add(sprite, Kind::Picture, picture, contentBoxInWorld(sprite), clip);
          return false;
        }
    }
    return false;
  }

  Node* top_;
  Node* dialog_;
  bool started_ = false;
  Rect screen_;
  std::vector<Thing> things_;
  // The innermost clipping scroll view round the node being read; null when none.
  const engine::ScrollView* view_ = nullptr;
  struct Framed {
    std::string picture;
    Rect inside;  // world points
    Rect box;
  };
  std::vector<Framed> framed_;  // drawn so far, in sight
  std::vector<OverFrame> overFrames_;
  std::multimap<const engine::Texture2D*, std::pair<std::string, const engine::SpriteFrame*>>
      byTexture_;
};

// A badge or a label on its own button, or a label on its own badge or bar:
// one is drawn as part of the other, or a label lies wholly on a badge or a
// bar picture (the number a badge or a bar carries).
bool onItsOwn(const Thing& a, const Thing& b) {
  if (inside(a.node, b.node) || inside(b.node, a.node)) return true;
  const auto carries = [](const Thing& plate, const Thing& label) {
    return label.kind == Kind::Label &&
           (plate.kind == Kind::Badge || plate.kind == Kind::Picture) &&
           contains(plate.box, label.box);
  };
  return carries(a, b) || carries(b, a);
}

void addBox(cJSON* o, const char* member, const Rect& r) {
  const float box[] = {r.origin.x, r.origin.y, r.size.width, r.size.height};
  cJSON* b = cJSON_AddArrayToObject(o, member);
  for (float v : box)
    cJSON_AddItemToArray(b, cJSON_CreateNumber(std::round(static_cast<double>(v) * 10) / 10));
}

cJSON* describe(const Thing& t) {
  cJSON* o = cJSON_CreateObject();
  cJSON_AddStringToObject(o, "name", t.name.c_str());
  addBox(o, "box", t.box);
  return o;
}

void dumpOverlaps(cJSON* root) {
  Node* start = findVisibleScreen(screenOnTop());
  engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
  if (!start || !scene) {
    cJSON_AddNullToObject(root, "overlaps");
    return;
  }
  // A dialog open on the screen is what the player looks at.
  Reader reader(start, findDialogOnTop());
  reader.read(scene, reader.screen());

  cJSON* list = cJSON_AddArrayToObject(root, "overlaps");
  const std::vector<Thing>& things = reader.things();
  for (size_t i = 0; i < things.size(); ++i) {
    const Thing& a = things[i];
    if (a.misfit) {
      cJSON* o = describe(a);
      cJSON_AddStringToObject(o, "misfit", a.misfit);
      if (std::string(a.misfit) == "cut") {
        addBox(o, "drawn", a.drawn);
      } else {
        cJSON* text = cJSON_AddArrayToObject(o, "text");
        cJSON_AddItemToArray(
            text, cJSON_CreateNumber(std::round(static_cast<double>(a.textW) * 10) / 10));
        cJSON_AddItemToArray(
            text, cJSON_CreateNumber(std::round(static_cast<double>(a.textH) * 10) / 10));
      }
      cJSON_AddItemToArray(list, o);
    }
    for (size_t j = i + 1; j < things.size(); ++j) {
      const Thing& b = things[j];
      if (!overlap(a.box, b.box)) continue;
      if (onItsOwn(a, b) || meantToOverlap(a.name, b.name)) continue;
      cJSON* o = cJSON_CreateObject();
      cJSON_AddItemToObject(o, "a", describe(a));
      cJSON_AddItemToObject(o, "b", describe(b));
      cJSON_AddItemToArray(list, o);
    }
  }
  for (const OverFrame& f : reader.overFrames()) {
    cJSON* o = cJSON_CreateObject();
    cJSON_AddStringToObject(o, "name", "scroll view");
    addBox(o, "box", f.view);
    cJSON_AddStringToObject(o, "misfit", "overFrame");
    cJSON_AddStringToObject(o, "picture", f.picture.c_str());
    addBox(o, "inside", f.inside);
    cJSON_AddItemToArray(list, o);
  }
}

const bool registered = registerDriverPart({"overlaps", nullptr, dumpOverlaps});

}  // namespace
