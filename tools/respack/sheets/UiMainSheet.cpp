#include "tools/respack/Sheets.h"

namespace respack {

Sheet uiMainSheet()
{
    Sheet s("ui_main");
    s.add("ui_main_placeholder.png", 8, 8, nullptr);
    return s;
}

}  // namespace respack
