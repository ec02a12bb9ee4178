// NormalCrossTool: the game's side of the host application's platform
// services: the device identifier the host delivers, the result of a share,
// and the external calls that hand the host a code ("7" pause, "8" statistics
// done, "10" Back on the main menu...; what it does with them is its own
// business).
//
// External calls go to the activity class "com/tarsel/app/tileWarden": its
// static "getActivity" gives the activity, whose "callExternal" takes four
// texts; the game fills only the code, the other three reach Java as null.
// Every call is logged with its code, so a host without a Java side (the
// desktop) still shows what the game asked for.
//
// Threads: the game calls from the engine thread (the one that made the
// singleton). The host's deliveries (deliverUDIDFromHost,
// deliverShareResultFromHost) may come from any thread; away from the engine
// thread, and before launch has made the singleton, they are kept and applied
// on the engine thread (the next frame, or when the singleton is made), so the
// host never writes the store while the game does.
#pragma once

#include <functional>
#include <string>

class NormalCrossTool {
 public:
  static constexpr const char* kActivityClass = "com/tarsel/app/tileWarden";
  static constexpr const char* kCallExternalMethod = "callExternal";
  static constexpr const char* kCallExternalSignature =
      "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V";
  // The codes the game sends.
  static constexpr const char* kCodeMainMenuBuilt = "1";
  static constexpr const char* kCodeShare = "3";  // a share button (main menu, game over)
  static constexpr const char* kCodeMainSceneFirstBuilt = "6";  // once per run
  static constexpr const char* kCodePause = "7";
  static constexpr const char* kCodeGameOverCounted = "8";  // the restart button comes in
  static constexpr const char* kCodeMoreGames = "9";        // also: too few coins in the prop shop
  static constexpr const char* kCodeBackOnMainMenu = "10";

  static constexpr const char* kUDIDKey = "device_UDID";

  // Engine thread only.
  static NormalCrossTool* getInstance();
  static void releaseInstance();

  NormalCrossTool(const NormalCrossTool&) = delete;
  NormalCrossTool& operator=(const NormalCrossTool&) = delete;

  // The identifier stored under "device_UDID"; "" until the host delivered one.
  std::string getUDID();
  // Stores the identifier whole (an empty one stores "").
  void setUDID_Android(const std::string& id);
  std::string getUDID_Android();

  // ok: the share-done action runs (the application's launch installs the
  // share mission's: 1 under "TWMissionAch_5", even when it already was);
  // not ok: nothing changes.
  void UMengShareResult(bool ok);
  // What a share the host reports done changes in the game; null (the
  // default): nothing.
  static void setShareDoneAction(void (*action)());

  // Hands the host a code; a, b and c are absent (null) unless given. True when
  // the host's "callExternal" was reached; a host without it never stops the game.
  bool callExternal(const char* code, const char* a = nullptr, const char* b = nullptr,
                    const char* c = nullptr);

  // The start-up notification of the other platform; nothing to do here.
  void sendNotificationForIOS();

  // The host's deliveries, from any thread (the native entry points call these).
  static void deliverUDIDFromHost(std::string id);
  static void deliverShareResultFromHost(bool ok);
  // Applies deliveries kept for the engine thread; engine thread only (the
  // scheduler runs it the frame after a delivery, getInstance when it makes
  // the singleton).
  static void applyHostDeliveries();

 private:
  NormalCrossTool() = default;
  ~NormalCrossTool() = default;

  static void runFromHost(std::function<void(NormalCrossTool&)> fn);
};
