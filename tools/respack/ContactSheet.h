// ContactSheet: reads a generated pack back (every sheet's plist and PNG,
// and the separate pictures) and draws each frame with its name, so the pack
// can be reviewed at a glance. Writes OUT.png, or OUT-1.png, OUT-2.png ...
// when one page is not enough.
#pragma once

#include <string>

namespace respack {

bool writeContactSheet(const std::string& outPng, const std::string& resourceDir);

}  // namespace respack
