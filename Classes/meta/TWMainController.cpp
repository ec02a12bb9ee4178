/*
 * Holds the one controller, built on first use; after a release the next getInstance builds an
 * empty one.
 */
#include "meta/TWMainController.h"

namespace {
TWMainController* instance = nullptr;
}  // namespace

TWMainController* TWMainController::getInstance() {
  if (!instance) instance = new TWMainController();
  return instance;
}

void TWMainController::releaseInstance() {
  delete instance;
  instance = nullptr;
}
