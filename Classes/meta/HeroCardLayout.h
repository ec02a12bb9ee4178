// HeroCardLayout: what the hero card's pictures and the card's code must
// agree on, in panel points (the 600 x 620 panel, origin bottom left).
//  - The description's board, centred at (401, 505); the description is
//    wrapped inside it, kDescPad from its edges.
//  - The skill plate: its icon (48 wide) is centred on the plate's left edge,
//    so the plate's caption "SKILL" begins kSkillCaptionLeft in, past it.
//  - The attack strip, centred at (292, 111) and kAttackStripH tall, holds the
//    two item slots (90 x 90 at (85, 111) and (285, 111)); its captions "NOW"
//    and "+5 LV" are written under them, kAttackCaptionUp above its lower
//    edge (their middle) at kAttackCaptionSize.
#pragma once

namespace HeroCardLayout {

constexpr float kDescBoardX = 401.0f;
constexpr float kDescBoardY = 505.0f;
constexpr float kDescBoardW = 380.0f;
constexpr float kDescBoardH = 140.0f;
constexpr float kDescPad = 10.0f;

constexpr float kSkillCaptionLeft = 32.0f;

constexpr float kAttackStripY = 111.0f;
constexpr float kAttackStripH = 124.0f;
constexpr float kAttackCaptionUp = 9.0f;
constexpr float kAttackCaptionSize = 11.0f;

}  // namespace HeroCardLayout
