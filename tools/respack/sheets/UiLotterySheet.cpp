#include "tools/respack/Sheets.h"

namespace respack {

Sheet uiLotterySheet()
{
    Sheet s("ui_lottery");
    s.add("ui_lottery_placeholder.png", 8, 8, nullptr);
    return s;
}

}  // namespace respack
