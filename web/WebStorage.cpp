#include "WebStorage.h"

#include <emscripten.h>

#include "engine/WriteSteps.h"

namespace web {

namespace {

void (*g_ready)() = nullptr;

// A copy to IndexedDB after the current task (the frame, or the event, that
// wrote): never in the middle of a transaction of the store, which runs
// within one call.
EM_JS(void, scheduleCopy, (), {
  const s = Module.twStorage;
  if (!s || !s.mounted) return;
  s.dirty = true;
  if (s.timer || s.copying) return;
  s.timer = setTimeout(function() {
    s.timer = 0;
    s.copy();
  }, 0);
});

EM_JS(void, mountStorage, (), {
  const s = Module.twStorage = {mounted: false, dirty: false, copying: false, timer: 0, copies: 0};
  s.copy = function() {
    if (!s.dirty || s.copying) return;
    s.dirty = false;
    s.copying = true;
    FS.syncfs(false, function(error) {
      s.copying = false;
      if (error) {
        console.warn("web: progress could not be copied to the browser's storage: " + error);
        s.dirty = true;
      } else {
        s.copies++;
      }
      if (s.dirty) setTimeout(s.copy, error ? 1000 : 0);
    });
  };
  FS.mkdir("/data");
  try {
    FS.mount(IDBFS, {}, "/data");
  } catch (e) {
    console.warn("web: no persistent storage here (" + e + "); progress lasts as long as the page");
    _twStorageReady();
    return;
  }
  // A best-effort request that the browser keep the storage under pressure.
  if (navigator.storage && navigator.storage.persist) navigator.storage.persist().catch(function() {});
  FS.syncfs(true, function(error) {
    // What could not be read is never written over: the page then keeps
    // this visit's progress in memory only.
    if (error) {
      console.warn("web: the saved progress could not be read (" + error +
                   "); this visit's progress is not kept");
    } else {
      s.mounted = true;
    }
    _twStorageReady();
  });
});

EM_JS(void, copyNow, (), {
  const s = Module.twStorage;
  if (s && s.mounted) s.copy();
});

}  // namespace

const char* dataFolder() { return "/data/"; }

extern "C" EMSCRIPTEN_KEEPALIVE void twStorageReady() {
  engine::setWriteStepListener(&scheduleCopy);
  if (g_ready) g_ready();
}

void openStorage(void (*ready)()) {
  g_ready = ready;
  mountStorage();
}

void flushStorage() { copyNow(); }

}  // namespace web
