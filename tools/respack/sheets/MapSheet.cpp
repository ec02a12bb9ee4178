#include "tools/respack/Sheets.h"

namespace respack {

Sheet mapSheet()
{
    Sheet s("map");
    s.add("map_placeholder.png", 8, 8, nullptr);
    return s;
}

}  // namespace respack
