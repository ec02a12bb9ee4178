// TWTeachLayer: one step of the tutorial's guide. The game scene adds it
// (depth 5, tag 1013) when a step begins and removes it when the player has
// done what it asks (TWGame::TeachGuide_CallBack).
//
// A step dims the window but for one spot (a clipping node with an inverted,
// pulsing stencil over a dark veil), points at the spot with a pulsing finger
// and drops a text panel in from above; which spot, where the finger and the
// panel go and what the panel says are TeachSteps' tables. Only touches that
// begin strictly inside the step's spot reach the game: the layer is a
// swallowing touch handler one above the pop-up menus, refusing those touches
// and claiming every other. Step 9 lets nothing through.
#pragma once

#include <climits>

#include "engine/LayerColor.h"
#include "session/TeachSteps.h"

namespace engine {
class ClippingNode;
class Sprite;
}  // namespace engine

class TWTeachLayer : public engine::LayerColor {
 public:
  static constexpr int kTouchPriority = INT_MIN + 1;
  static constexpr unsigned char kVeilOpacity = 170;
  // The chooser picture's pixels above this alpha are the step-4 hole.
  static constexpr float kPictureAlphaThreshold = 0.05f;

  static TWTeachLayer* create(int step);
  // White at opacity 0 (the layer itself is invisible); another step number
  // builds nothing and lets nothing through.
  bool init(int step);
  using engine::LayerColor::init;

  void initStep1();
  void initStep2();
  void initStep3();
  void initStep4();
  void initStep5();
  void initStep6();
  void initStep7();
  void initStep8();
  void initStep9();

  void registerWithTouchDispatcher() override;
  bool touchBegan(engine::Touch* touch) override;
  void touchMoved(engine::Touch* touch) override;
  void touchEnded(engine::Touch* touch) override;
  void touchCancelled(engine::Touch* touch) override;

  int getStep() const { return step; }
  // The window rectangle whose inside lets a touch through now (a HUD button
  // and the step-4 picture as they stand at this moment); empty for step 9.
  engine::Rect allowedArea() const;

  // The places of the live game scene the steps point at: the board picture,
  // the HUD's prop buttons, the sizes of the finger and the chooser.
  static TeachSteps::ScenePlaces livePlaces();

  engine::ClippingNode* getClipper() const { return clipper; }
  engine::Sprite* getFinger() const { return finger; }
  engine::Sprite* getPanel() const { return panel; }
  engine::Sprite* getStencilSprite() const { return stencilSprite; }

 protected:
  TWTeachLayer() = default;

 private:
  // The step's veil, finger and panel from the tables.
  void buildStep();
  void addVeil(const TeachSteps::Hole& hole);
  void addFinger(engine::Vec2 place);
  void addPanel(const TeachSteps::StepText& text, engine::Vec2 place, bool bounceInAndOut);

  int step = 0;
  engine::Sprite* stencilSprite = nullptr;  // step 4 only; held by the clipping node
  engine::ClippingNode* clipper = nullptr;  // child
  engine::Sprite* finger = nullptr;         // child
  engine::Sprite* panel = nullptr;          // child
};
