#include "tools/respack/Sheets.h"

namespace respack {

Sheet uiGameoverSheet()
{
    Sheet s("ui_gameover");
    s.add("ui_gameover_placeholder.png", 8, 8, nullptr);
    return s;
}

}  // namespace respack
