/*
 * Puts stars into boardCells, which says what stands where, while sprite actions show the stars
 * arriving. The three board fills first clear boardOver and end a bonus still announced, then pass
 * each star through placeStar, which checks the cell, sets the star's indexes and either sets it
 * down or lets it drop. The random and teaching fills plan on a BoardGrid copy from toGrid() and
 * carry the plan out on the real cells. None of them empties the board first, so a star already in
 * a cell keeps it.
 */
#include "board/TWChessLayer.h"

// The fills of the board: a new random board or the saved one, the teaching
// board, and single stars placed by tests and tools.

#include <vector>

#include "board/BoardRules.h"
#include "board/DBController.h"
#include "board/SaveStarInfo.h"
#include "engine/DelayTime.h"
#include "engine/EaseCurve.h"
#include "engine/Log.h"
#include "engine/MoveTo.h"
#include "engine/Random.h"
#include "engine/Sequence.h"
#include "engine/Sprite.h"
#include "frame/GameHelpers.h"

using engine::Vec2;

// ---- Filling -----------------------------------------------------------------------------

TWBaseChess* TWChessLayer::addChessToCell(int kind, int column, int row, bool drop) {
  // A negative delay tells placeStar to set the star down without a fall. The random source is
  // drawn from for a drop alone, so a still placement leaves its sequence as it was.
  return placeStar(kind, column, row, drop ? BoardRules::dropDelay(engine::random()) : -1.0f);
}

// Returns null when the cell is off the board or taken, or when the star cannot be created, so a
// caller that goes on to use the star has to test the result.
TWBaseChess* TWChessLayer::placeStar(int kind, int column, int row, float dropDelay) {
  // The range test comes first, so boardCells is not indexed with a cell off the board.
  if (!BoardGrid::inside(column, row) || boardCells[column][row]) {
    engine::log("TWChessLayer: no star of kind %d placed in cell (%d, %d): %s", kind, column, row,
                BoardGrid::inside(column, row) ? "the cell is taken" : "off the board");
    return nullptr;
  }
  TWBaseChess* star = TWBaseChess::create(kind);
  if (!star) return nullptr;
  const engine::Size size = star->getContentSize();
  const Vec2 centre(BoardRules::cellCentreX(column, size.width),
                    BoardRules::cellCentreY(row, size.height));
  star->setHomePoint(centre);
  star->setRowIndex(row);
  star->setColIndex(column);
  chessBoard->addChild(star);
  // The cell counts as taken from here on, even while the star is still above the screen. A grid
  // read during the fall already holds it.
  boardCells[column][row] = star;
  if (dropDelay < 0) {
    star->setPosition(centre);
    return star;
  }
  // Above the top of the screen, straight over the cell.
  const Vec2 start(centre.x, winSize().height + size.height);
  star->setPosition(start);
  // Start and centre share their x, so the distance is the pure fall height: with a window 960
  // high, a star 60 high and a centre at 90, it is 1020 - 90 = 930.
  star->runAction(
      engine::Sequence::create(engine::DelayTime::create(dropDelay),
                               engine::EaseExponentialIn::create(engine::MoveTo::create(
                                   BoardRules::dropDuration(start.distance(centre)), centre))));
  return star;
}

void TWChessLayer::addChessForBoard(int level) {
  (void)level;  // every level draws its board alike
  // Left set from the last board, this flag would make runPropEndTest skip the end test on the new
  // one.
  boardOver = false;
  dropPendingBonus();
  if (startMode() == 2) {
    std::vector<Table_Star> saved;
    readSaveStarInfo(saved);
    for (const Table_Star& record : saved) {
      // Saved records pass the same checks as new stars: one off the board or for a cell already
      // taken is logged and skipped, together with its attachments.
      TWBaseChess* star = placeStar(record.starType, record.colIndex, record.rowIndex,
                                    BoardRules::dropDelay(engine::random()));
      if (!star) continue;
      if (record.isAddCoin == 1) star->attachCoin();
      if (record.isAddHeart == 1) star->attachHeart();
      if (record.isAddHammer == 1) star->attachHammer();
    }
    // The saved board is played once; the next board of this game is a new one.
    setStartMode(1);
  } else {
    BoardGrid grid = toGrid();
    for (const BoardRules::NewStar& s : BoardRules::fillNewBoard(grid, engine::random())) {
      placeStar(s.kind, s.cell.column, s.cell.row, s.delay);
    }
    // Drawn after the stars are placed, because the attachment is put on the star found in the
    // cell; a draw for an empty cell is lost.
    for (const BoardRules::AttachmentDraw& draw :
         BoardRules::drawHeroAttachments(link().heroAttachment(), engine::random())) {
      TWBaseChess* star = getBoardCell(draw.cell.column, draw.cell.row);
      if (!star) continue;
      switch (draw.attachment) {
        case BoardRules::StarAttachment::Coin:
          star->attachCoin();
          break;
        case BoardRules::StarAttachment::Heart:
          star->attachHeart();
          break;
        case BoardRules::StarAttachment::Hammer:
          star->attachHammer();
          break;
      }
    }
  }
  playSound("game_sound_20.mp3");
}

void TWChessLayer::addTeachChessForBoard() {
  boardOver = false;
  dropPendingBonus();
  DBController* db = DBController::getInstance();
  db->readStarFromDB();
  const std::vector<Table_Star>& rows = db->getStarList();

  BoardGrid grid = toGrid();
  // Counted before the fill, since the test for missing rows below needs the number from the
  // start.
  const size_t emptyCells = static_cast<size_t>(kColumns * kRows - grid.starCount());
  // The k-th empty cell takes the kind of the k-th row; only kinds are used.
  std::vector<int> kinds;
  int badKinds = 0;
  for (size_t k = 0; k < rows.size() && k < emptyCells; ++k) {
    int kind = rows[k].starType;
    // A bad row is replaced, not skipped: skipping would shift the later rows by one cell. Rows 2,
    // 9, 4 give 2, a random kind, 4.
    if (kind < 1 || kind > BoardRules::kKindCount) {
      kind = BoardRules::uniformKind(engine::random());
      ++badKinds;
    }
    kinds.push_back(kind);
  }
  if (badKinds > 0) {
    engine::log(
        "TWChessLayer: %d rows of the teaching board hold no colour 1..5; random kinds instead",
        badKinds);
  }
  for (const BoardRules::NewStar& s : BoardRules::fillFromKinds(grid, kinds, engine::random())) {
    placeStar(s.kind, s.cell.column, s.cell.row, s.delay);
  }
  // With 28 rows for 30 empty cells, kinds holds 28 entries and the last 2 cells are filled at
  // random. Rows beyond the number of empty cells were already left out by the loop.
  if (kinds.size() < emptyCells) {
    // A board with holes would fall apart at the first removal; the tutorial
    // may not match its board then, but the game goes on.
    engine::log(
        "TWChessLayer: the teaching board has %zu rows for %zu cells; the other %zu are random",
        kinds.size(), emptyCells, emptyCells - kinds.size());
    for (const BoardRules::NewStar& s : BoardRules::fillNewBoard(grid, engine::random())) {
      placeStar(s.kind, s.cell.column, s.cell.row, s.delay);
    }
  }
}

void TWChessLayer::fillForTest(const int kinds[kColumns][kRows]) {
  boardOver = false;
  dropPendingBonus();
  for (int c = 0; c < kColumns; ++c) {
    for (int r = 0; r < kRows; ++r) {
      // 0 leaves a cell as it is, and a taken cell is passed over without placeStar's log line.
      // The array is indexed column first, like boardCells.
      if (kinds[c][r] != 0 && !boardCells[c][r]) placeStar(kinds[c][r], c, r, -1.0f);
    }
  }
}
