// The four corner glints of the hero, prop, mission and series panels: the
// frames "ui_roleBoard_1..4.png", anchored at the panel's top-left, top-right,
// bottom-left and bottom-right corners, each fading in over 0.3 s and out over
// 0.4 s forever, after its own wait of 0.5, 1.3, 2.1 or 2.9 s (and the same
// wait again before the next round).
#pragma once

namespace engine {
class SpriteBatchNode;
struct Size;
}  // namespace engine

// Adds them to `batch`, a batch of the "ui_roleBoard" sheet inside the panel;
// a frame that is missing or on another texture is left out.
void addPanelGlints(engine::SpriteBatchNode* batch, const engine::Size& panelSize);
