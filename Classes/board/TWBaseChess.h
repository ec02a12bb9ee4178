// TWBaseChess: one star of the board. A sprite that knows its kind, its cell,
// whether it is drawn selected, and the attachments (coin, heart, hammer) it
// carries off as items when it is removed. The board layer owns the stars and
// moves them; a star never changes its own cell or home point.
#pragma once

#include <cstdint>
#include <string>

#include "engine/Geometry.h"
#include "engine/Ref.h"
#include "engine/Sprite.h"

// The star kind. The board uses the five colours; any other value is drawn as
// colour 1 but groups only with stars of the same value.
enum K_chess_Type : int32_t {
  K_chess_1 = 1,  // blue
  K_chess_2 = 2,  // green
  K_chess_3 = 3,  // purple
  K_chess_4 = 4,  // red
  K_chess_5 = 5,  // yellow
};

class TWBaseChess : public engine::Sprite {
 public:
  // TWChess1..TWChess5 (StarKinds.h) for kinds 1..5, a TWChess1 for any other value (which
  // keeps the value it was given). Null when the star's frames are missing
  // (the sheet "game_chess.plist" has not been loaded).
  static TWBaseChess* create(K_chess_Type kind);
  static TWBaseChess* create(int kind) { return create(static_cast<K_chess_Type>(kind)); }

  ~TWBaseChess() override;

  virtual bool getIsAddCoin() const { return isAddCoin; }
  virtual void setIsAddCoin(bool on) { isAddCoin = on; }
  virtual bool getIsAddHeart() const { return isAddHeart; }
  virtual void setIsAddHeart(bool on) { isAddHeart = on; }
  virtual bool getIsAddHammer() const { return isAddHammer; }
  virtual void setIsAddHammer(bool on) { isAddHammer = on; }
  // Builds the colour's picture and its two frames; each colour class has its own.
  virtual bool initAttribute() = 0;

  bool initBase(K_chess_Type kind);

  // Selected frame with a short bounce (1.5 in 0.1 s, back to 1.0 in 0.08 s).
  void setSelect();
  // Normal frame again; no action (the pulse is over by then).
  void setUnSelect();

  // Attaching sets the flag and adds the attachment's picture at the star's
  // centre. Nothing ever takes an attachment off again; attaching twice shows
  // the picture twice (the flag is set once).
  void attachCoin();
  void attachHeart();
  void attachHammer();

  // A new colour keeping the attachments: the star shows the colour's normal
  // frame at once and its normal and selected frames become the colour's
  // (the brush and the magic star). A colour whose frames are missing only
  // changes the kind.
  void repaint(int kind);

  K_chess_Type getChessType() const { return chessType; }
  engine::Vec2 getHomePoint() const { return homePoint; }
  void setHomePoint(engine::Vec2 p) { homePoint = p; }
  int getRowIndex() const { return rowIndex; }
  void setRowIndex(int row) { rowIndex = row; }
  int getColIndex() const { return colIndex; }
  void setColIndex(int column) { colIndex = column; }

  engine::Sprite* getSelectFrame() const { return selectFrame; }
  engine::Sprite* getNormalFrame() const { return normalFrame; }
  // True while the selected frame is the one shown.
  bool isShowingSelectFrame() const;

  // The frame names of a colour ("game_star_%d_1.png" normal, "_2" selected).
  static std::string normalFrameName(int colour);
  static std::string selectFrameName(int colour);

 protected:
  TWBaseChess() = default;
  // What every colour's initAttribute does, for its own colour number.
  bool initColour(int colour);

  bool isAddCoin = false;
  bool isAddHeart = false;
  bool isAddHammer = false;
  engine::Sprite* selectFrame = nullptr;  // retained
  engine::Sprite* normalFrame = nullptr;  // retained
  K_chess_Type chessType = K_chess_1;
  engine::Vec2 homePoint;
  int32_t rowIndex = 0;
  int32_t colIndex = 0;

 private:
  void addAttachmentPicture(const char* frameName);
};
