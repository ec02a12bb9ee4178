#include "tools/respack/Sheets.h"

namespace respack {

Sheet uiMissionSheet()
{
    Sheet s("ui_mission");
    s.add("ui_mission_placeholder.png", 8, 8, nullptr);
    return s;
}

}  // namespace respack
