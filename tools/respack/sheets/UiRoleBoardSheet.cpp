#include "tools/respack/Sheets.h"

namespace respack {

Sheet uiRoleBoardSheet()
{
    Sheet s("ui_roleBoard");
    s.add("ui_roleBoard_placeholder.png", 8, 8, nullptr);
    return s;
}

}  // namespace respack
