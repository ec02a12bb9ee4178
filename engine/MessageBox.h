// MessageBox: the platform's modal message ("服务器连接失败..." titled "提示").
// Every box is logged and recorded, so the headless driver and tests can see it;
// a window host installs a handler to show it for real as well.
// Main thread only.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace engine {

struct RecordedMessageBox {
  std::string message;
  std::string title;
};

// Null texts count as empty.
void messageBox(const char* message, const char* title);

// Shows each box after it was logged and recorded; an empty function shows nothing.
void setMessageBoxHandler(
    std::function<void(const std::string& message, const std::string& title)> handler);

std::vector<RecordedMessageBox> recordedMessageBoxes();
void clearRecordedMessageBoxes();

}  // namespace engine
