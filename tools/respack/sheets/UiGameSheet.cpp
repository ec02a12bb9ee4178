#include "tools/respack/Sheets.h"

namespace respack {

Sheet uiGameSheet()
{
    Sheet s("ui_game");
    s.add("ui_game_placeholder.png", 8, 8, nullptr);
    return s;
}

}  // namespace respack
