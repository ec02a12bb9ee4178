#include "online/NormalCrossTool.h"

#include <mutex>
#include <optional>
#include <thread>
#include <utility>
#include <vector>

#include "engine/Director.h"
#include "engine/JniHelper.h"
#include "engine/KeyValueStore.h"
#include "engine/Log.h"
#include "engine/Scheduler.h"
#include "online/ExternalCallObserver.h"

namespace {

// Guards the instance pointer, the engine thread and the kept deliveries; the
// host's threads read them.
std::mutex g_mutex;
NormalCrossTool* g_instance = nullptr;
// Taken from the thread that makes the instance; the default id, which no running thread has,
// means there is none.
std::thread::id g_engineThread;
std::vector<std::function<void(NormalCrossTool&)>> g_kept;

// Passing null to a %s format is undefined, so the log lines take their text from here.
std::string text(const char* s) { return s ? s : "(null)"; }

void (*shareDoneAction)() = nullptr;

}  // namespace

NormalCrossTool* NormalCrossTool::getInstance() {
  // Carries the fact out of the locked block: applyHostDeliveries takes the same non-recursive
  // mutex and must not be called while it is held.
  bool made = false;
  {
    std::lock_guard<std::mutex> lock(g_mutex);
    if (!g_instance) {
      g_instance = new NormalCrossTool();
      g_engineThread = std::this_thread::get_id();
      made = true;
    }
  }
  // What the host delivered before launch.
  if (made) applyHostDeliveries();
  return g_instance;
}

void NormalCrossTool::releaseInstance() {
  std::lock_guard<std::mutex> lock(g_mutex);
  delete g_instance;
  g_instance = nullptr;
  g_engineThread = std::thread::id();
  // Deliveries that found no game to take them are dropped with it.
  if (!g_kept.empty())
    engine::log("NormalCrossTool: %zu host deliveries dropped at shutdown", g_kept.size());
  g_kept.clear();
}

std::string NormalCrossTool::getUDID() { return getUDID_Android(); }

void NormalCrossTool::setUDID_Android(const std::string& id) {
  // Stored as delivered: the length cap of player texts would cut a long id.
  engine::KeyValueStore::getInstance()->setStringForKey(kUDIDKey, id);
  engine::log("NormalCrossTool: device identifier stored (%zu bytes)", id.size());
}

std::string NormalCrossTool::getUDID_Android() {
  return engine::KeyValueStore::getInstance()->getStringForKey(kUDIDKey);
}

void NormalCrossTool::setShareDoneAction(void (*action)()) { shareDoneAction = action; }

void NormalCrossTool::UMengShareResult(bool ok) {
  engine::log("NormalCrossTool: share %s", ok ? "done" : "not done");
  if (ok && shareDoneAction) shareDoneAction();
}

bool NormalCrossTool::callExternal(const char* code, const char* a, const char* b, const char* c) {
  using engine::JniHelper;
  engine::log("callExternal(%s)", text(code).c_str());
  notifyExternalCallObserver(code);
  const auto arg = [](const char* s) { return s ? JniHelper::Arg(s) : JniHelper::Arg(); };
  const bool sent =
      JniHelper::callActivityMethod(kActivityClass, kCallExternalMethod, kCallExternalSignature,
                                    {arg(code), arg(a), arg(b), arg(c)});
  // A host without a Java side said so once; the line above is the call's only one.
  if (!sent && !JniHelper::hasNoJavaSide())
    engine::log("callExternal(%s) not delivered", text(code).c_str());
  return sent;
}

void NormalCrossTool::sendNotificationForIOS() {}

void NormalCrossTool::deliverUDIDFromHost(std::string id) {
  // The closure owns the identifier, because it may run long after the caller's string is gone.
  runFromHost([id = std::move(id)](NormalCrossTool& tool) { tool.setUDID_Android(id); });
}

void NormalCrossTool::deliverShareResultFromHost(bool ok) {
  runFromHost([ok](NormalCrossTool& tool) { tool.UMengShareResult(ok); });
}

void NormalCrossTool::runFromHost(std::function<void(NormalCrossTool&)> fn) {
  std::unique_lock<std::mutex> lock(g_mutex);
  if (g_instance && std::this_thread::get_id() == g_engineThread) {
    // The instance is released on the engine thread, which is this one, so the pointer stays valid
    // without the lock. Holding the lock during fn would deadlock if fn reached getInstance.
    NormalCrossTool* tool = g_instance;
    lock.unlock();
    fn(*tool);
    return;
  }
  g_kept.push_back(std::move(fn));
  if (!g_instance) {
    engine::log("NormalCrossTool: host delivery kept until launch");
    return;
  }
  // Under the lock: the director outlives the singleton (shutdown releases the
  // singleton first), so it is still there while the lock is held.
  if (engine::Director* director = engine::Director::getInstanceIfExists())
    director->getScheduler()->performInMainThread([] { applyHostDeliveries(); });
}

void NormalCrossTool::applyHostDeliveries() {
  std::vector<std::function<void(NormalCrossTool&)>> kept;
  NormalCrossTool* tool = nullptr;
  {
    std::lock_guard<std::mutex> lock(g_mutex);
    if (!g_instance || std::this_thread::get_id() != g_engineThread) return;
    // The swap takes the whole queue, so the closures run in arrival order without the lock, and
    // one that arrives meanwhile waits for a later call. If three are queued before the scheduler
    // runs, its first call applies all three and the other two find nothing.
    kept.swap(g_kept);
    tool = g_instance;
  }
  for (auto& fn : kept) fn(*tool);
}
