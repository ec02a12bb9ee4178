/*
 * Adds four looping corner sprites to a panel's batch, matching frame, corner and wait by one
 * index. The differing waits stagger their first flashes.
 */
#include "meta/PanelGlints.h"

#include <string>

#include "engine/DelayTime.h"
#include "engine/FadeIn.h"
#include "engine/FadeOut.h"
#include "engine/RepeatForever.h"
#include "engine/Sequence.h"
#include "engine/Sprite.h"
#include "engine/SpriteBatchNode.h"

using namespace engine;

void addPanelGlints(SpriteBatchNode* batch, const Size& panelSize) {
  if (!batch) return;
  const Vec2 corners[4] = {{0, 1}, {1, 1}, {0, 0}, {1, 0}};
  const float waits[4] = {0.5f, 1.3f, 2.1f, 2.9f};
  for (int i = 0; i < 4; ++i) {
    Sprite* glint =
        Sprite::createWithSpriteFrameName("ui_roleBoard_" + std::to_string(i + 1) + ".png");
    if (!glint || glint->getTexture() != batch->getTexture()) continue;
    // The same pair serves as anchor and as fraction of the panel size, which keeps each glint
    // inside its corner.
    glint->setAnchorPoint(corners[i]);
    glint->setPosition(corners[i].x * panelSize.width, corners[i].y * panelSize.height);
    // Without this the glint would be visible during its first wait.
    glint->setOpacity(0);
    // A round lasts twice the wait plus 0.7 s: 1.7 s for the first glint, 6.5 s for the last.
    glint->runAction(RepeatForever::create(
        Sequence::create(DelayTime::create(waits[i]), FadeIn::create(0.3f), FadeOut::create(0.4f),
                         DelayTime::create(waits[i]))));
    batch->addChild(glint);
  }
}
