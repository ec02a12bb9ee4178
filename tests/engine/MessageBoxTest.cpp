/*
 * Sends boxes before, during and after a handler is installed: the handler gets just the two sent
 * in between, while the record and the log get all four. Null arguments become empty text, so that
 * call is shown as "|".
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PlatformTestSupport.h"
#include "engine/MessageBox.h"

using platform_test::LogCapture;

TEST(MessageBox, IsLoggedAndRecordedAndShownByAnInstalledHandler) {
  // Boxes recorded earlier in the process would upset the count of four.
  engine::clearRecordedMessageBoxes();
  LogCapture capture;
  std::vector<std::string> shown;
  engine::messageBox("first", "t1");
  engine::setMessageBoxHandler(
      [&shown](const std::string& m, const std::string& t) { shown.push_back(t + "|" + m); });
  engine::messageBox("服务器连接失败,请检查网络环境!", "提示");
  engine::messageBox(nullptr, nullptr);
  engine::setMessageBoxHandler(nullptr);
  engine::messageBox("after", "t3");

  auto boxes = engine::recordedMessageBoxes();
  ASSERT_EQ(boxes.size(), 4u);
  EXPECT_EQ(boxes[1].message, "服务器连接失败,请检查网络环境!");
  EXPECT_EQ(boxes[1].title, "提示");
  EXPECT_EQ(boxes[2].message, "");
  EXPECT_EQ(shown, (std::vector<std::string>{"提示|服务器连接失败,请检查网络环境!", "|"}));
  EXPECT_EQ(capture.count("服务器连接失败"), 1);
  EXPECT_EQ(capture.lines().size(), 4u);
  engine::clearRecordedMessageBoxes();
  EXPECT_TRUE(engine::recordedMessageBoxes().empty());
}
