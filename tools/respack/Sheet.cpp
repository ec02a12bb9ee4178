/*
 * Collects named draw callbacks, then turns them into one texture and its frame list. The write
 * step packs the sizes first, draws each frame into its place on a shared canvas, and saves the
 * PNG followed by the plist.
 */
#include "tools/respack/Sheet.h"

#include <algorithm>
#include <cstdio>

#include "tools/respack/Canvas.h"
#include "tools/respack/FileWriter.h"
#include "tools/respack/PlistWriter.h"
#include "tools/respack/ShelfPacker.h"

namespace respack {

void Sheet::add(const std::string& name, int width, int height, DrawFn draw) {
  frames_.push_back(FrameSpec{name, width, height, std::move(draw)});
}

bool Sheet::write(const std::string& dir) const {
  std::vector<PackRect> rects;
  rects.reserve(frames_.size());
  // Same order as frames_, so rects[i] is the place of frames_[i] in the loop below.
  for (const FrameSpec& f : frames_) rects.push_back(PackRect{f.width, f.height, 0, 0});
  int sheetW = 0, sheetH = 0;
  ShelfPacker(2).pack(rects, sheetW, sheetH);

  Canvas canvas(sheetW, sheetH);
  cairo_t* cr = canvas.cr();
  std::vector<PlistFrame> listed;
  for (size_t i = 0; i < frames_.size(); ++i) {
    const FrameSpec& f = frames_[i];
    const PackRect& r = rects[i];
    cairo_save(cr);
    // The clip keeps a callback from painting over its neighbours, and the translation lets it
    // draw from 0,0.
    cairo_rectangle(cr, r.x, r.y, f.width, f.height);
    cairo_clip(cr);
    cairo_translate(cr, r.x, r.y);
    cairo_new_path(cr);
    if (f.draw) f.draw(cr, f.width, f.height);
    cairo_restore(cr);
    // A cairo error sticks to the context, so checking after each frame names the one that caused
    // it.
    if (cairo_status(cr) != CAIRO_STATUS_SUCCESS) {
      std::fprintf(stderr, "respack: drawing %s failed: %s\n", f.name.c_str(),
                   cairo_status_to_string(cairo_status(cr)));
      return false;
    }
    listed.push_back(PlistFrame{f.name, r.x, r.y, f.width, f.height});
  }
  std::sort(listed.begin(), listed.end(),
            [](const PlistFrame& a, const PlistFrame& b) { return a.name < b.name; });

  const std::string png = stem_ + ".png";
  // The plist is written only once the PNG has succeeded.
  return writeFileAtomic(dir + "/" + png, canvas.pngBytes()) &&
         writeFileAtomic(dir + "/" + stem_ + ".plist",
                         spriteSheetPlist(listed, png, sheetW, sheetH));
}

}  // namespace respack
