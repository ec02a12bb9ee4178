/*
 * Logs and stores each message, then passes it to the handler if one is set.
 */
#include "engine/MessageBox.h"

#include "engine/Log.h"

namespace engine {

namespace {

std::function<void(const std::string&, const std::string&)>& handler() {
  static std::function<void(const std::string&, const std::string&)> h;
  return h;
}

std::vector<RecordedMessageBox>& recorded() {
  static std::vector<RecordedMessageBox> boxes;
  return boxes;
}

}  // namespace

void messageBox(const char* message, const char* title) {
  RecordedMessageBox box{message ? message : "", title ? title : ""};
  log("message box [%s]: %s", box.title.c_str(), box.message.c_str());
  // Recorded before the handler runs, so a handler that reads the list finds this box in it.
  recorded().push_back(box);
  if (handler()) handler()(box.message, box.title);
}

void setMessageBoxHandler(
    std::function<void(const std::string& message, const std::string& title)> h) {
  handler() = std::move(h);
}

// Returns a copy, which later boxes or a clear do not change.
std::vector<RecordedMessageBox> recordedMessageBoxes() { return recorded(); }

void clearRecordedMessageBoxes() { recorded().clear(); }

}  // namespace engine
