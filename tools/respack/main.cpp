// respack: generates the game's resource pack.
//
//   respack OUT_DIR                       writes OUT_DIR/Texture/... (the pack)
//   respack --contact-sheet OUT.png DIR   draws every frame of the pack in DIR
//                                         with its name (OUT-N.png when it
//                                         needs several pages)
//   respack --icons DIR                   writes the desktop's icons into
//                                         DIR/hicolor/<N>x<N>/apps
//
// The pack is the same bytes on every run: no clocks, no unseeded randomness.

#include <cstdio>
#include <cstring>
#include <set>
#include <string>

#include "Classes/frame/PackFiles.h"
#include "tools/respack/AppIcon.h"
#include "tools/respack/BitmapFont.h"
#include "tools/respack/ContactSheet.h"
#include "tools/respack/FileWriter.h"
#include "tools/respack/FontLibrary.h"
#include "tools/respack/Pictures.h"
#include "tools/respack/Premultiplied.h"
#include "tools/respack/Sheets.h"
#include "tools/respack/Sounds.h"
#include "tools/respack/TeachBoard.h"
#include "tools/respack/TextsConfig.h"

using namespace respack;

static int generate(const std::string& outDir) {
  const std::string texture = outDir + "/Texture";
  if (!makeDirs(texture)) {
    std::fprintf(stderr, "respack: cannot create %s\n", texture.c_str());
    return 1;
  }
  bool ok = true;
  std::set<std::string> names;
  for (const Sheet& sheet : allSheets()) {
    // One frame cache serves every sheet, so a name may exist only once.
    for (const FrameSpec& f : sheet.frames()) {
      if (!names.insert(f.name).second) {
        std::fprintf(stderr, "respack: frame %s appears twice\n", f.name.c_str());
        ok = false;
      }
    }
    ok = sheet.write(texture) && ok;
  }
  ok = writePictures(texture) && ok;
  ok = writeSounds(texture) && ok;
  ok = writeGameFont(texture) && ok;
  ok = writeTextsConfig(texture) && ok;
  ok = writeTeachBoardDb(texture + "/" + PackFiles::kTeachDatabase) && ok;
  ok = writeWindowIcon(texture) && ok;
  // Last: the window's fast form of every picture written above.
  ok = ok && writePremultipliedPictures(texture);
  return ok ? 0 : 1;
}

int main(int argc, char** argv) {
  int rc = 2;
  if (argc == 2 && std::strcmp(argv[1], "--help") != 0) {
    rc = generate(argv[1]);
  } else if (argc == 4 && std::strcmp(argv[1], "--contact-sheet") == 0) {
    rc = writeContactSheet(argv[2], argv[3]) ? 0 : 1;
  } else if (argc == 3 && std::strcmp(argv[1], "--icons") == 0) {
    rc = writeAppIcons(argv[2]) ? 0 : 1;
  } else {
    std::fprintf(stderr,
                 "usage: respack OUT_DIR\n       respack --contact-sheet OUT.png RESOURCE_DIR\n"
                 "       respack --icons DIR\n");
  }
  FontLibrary::shutdown();
  return rc;
}
