// TWMainController: where the main scene's layers find one another. The main
// scene and every screen that replaces the main menu (prop shop, hero shop,
// missions) store themselves here when initialised and clear their pointer
// when destroyed; the pointers are not owned, so a reader checks them for
// null. The best-score board keeps its own (TWRankLayer::current).
#pragma once

class TWMain;
class TWMainLayer;
class TWPropLayer;
class TWRoleSelectLayer;
class TWMissionLayer;

class TWMainController {
 public:
  static TWMainController* getInstance();
  static void releaseInstance();

  TWMainController(const TWMainController&) = delete;
  TWMainController& operator=(const TWMainController&) = delete;

  TWMain* mainScene = nullptr;
  TWMainLayer* mainLayer = nullptr;
  TWPropLayer* propLayer = nullptr;
  TWRoleSelectLayer* roleLayer = nullptr;
  TWMissionLayer* missionLayer = nullptr;

 private:
  TWMainController() = default;
};
