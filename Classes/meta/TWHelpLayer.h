// TWHelpLayer: the rules of the game as one tall picture scrolled vertically
// inside a panel, with a back button under it. It comes up from below over
// the main menu (which has moved out upwards) and, when closed, goes down
// again and brings the main menu back. A host with keys of its own (the
// desktop's keyboard) gives their list, which follows the picture as text.
#pragma once

#include <string>

#include "engine/Geometry.h"
#include "engine/Layer.h"
#include "engine/ScrollViewDelegate.h"
#include "frame/BackHandler.h"

namespace engine {
class Ref;
class ScrollView;
}  // namespace engine

class NRVEatMenu;

class TWHelpLayer : public engine::Layer, public engine::ScrollViewDelegate, public BackHandler {
 public:
  static TWHelpLayer* create();
  bool init() override;

  // Lines shown under the picture ("" for none, the default): the host's own keys.
  static void setHostNotes(const std::string& text);
  static const std::string& getHostNotes();

  // The scrolled content: the help picture with 10 points below and above,
  // then the host's notes. The view shows it inside the panel's frame
  // (GamePanelLayout::inside).
  engine::Layer* getContainerLayer();
  void closeLayerButton_CallBack(engine::Ref* sender);

  // The picture only scrolls; nothing follows it.
  void scrollViewDidScroll(engine::ScrollView* view) override;
  void scrollViewDidZoom(engine::ScrollView* view) override;

  // Back: the back button.
  engine::Node* backButton() override;

  engine::ScrollView* getScrollView() const { return scrollView; }
  NRVEatMenu* getMenu() const { return menu; }

 protected:
  TWHelpLayer() = default;

 private:
  engine::Size viewSize;
  engine::ScrollView* scrollView = nullptr;  // child of the panel
  NRVEatMenu* menu = nullptr;                // child
};
