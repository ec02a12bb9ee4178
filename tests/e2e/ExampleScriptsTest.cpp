// Every example script of desktop/scripts (the README's and the screenshots')
// still runs to its end headless: the screens they walk through change as the
// game grows, and a script that stops half-way shows nothing wrong until
// someone regenerates the pictures.
#include <dirent.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

#include "DriverProcess.h"

namespace {

std::vector<std::string> exampleScripts() {
  std::vector<std::string> names;
  const std::string folder = std::string(TW_SOURCE_DIR) + "/desktop/scripts";
  if (DIR* d = opendir(folder.c_str())) {
    while (dirent* e = readdir(d)) {
      const std::string name = e->d_name;
      if (name.size() > 3 && name.compare(name.size() - 3, 3, ".tw") == 0)
        names.push_back(folder + "/" + name);
    }
    closedir(d);
  }
  std::sort(names.begin(), names.end());
  return names;
}

// The first word of a line.
std::string command(const std::string& line) {
  const size_t start = line.find_first_not_of(" \t");
  if (start == std::string::npos) return "";
  return line.substr(start, line.find_first_of(" \t", start) - start);
}

}  // namespace

TEST(ExampleScripts, EveryScriptRunsToItsEndHeadless) {
  const std::vector<std::string> scripts = exampleScripts();
  ASSERT_GE(scripts.size(), 3u);
  for (const std::string& path : scripts) {
    SCOPED_TRACE(path);
    const std::string dir = makeTempDir("example");
    DriverProcess d(dir, 7);
    ASSERT_TRUE(d.started());
    std::ifstream in(path);
    for (std::string line; std::getline(in, line);) {
      // The window's own commands, and dumps nobody reads here.
      const std::string c = command(line);
      if (c == "shot" || c == "resize" || c == "dump") continue;
      d.send(line);
    }
    EXPECT_EQ(d.finish(), 0) << d.errors();
    EXPECT_EQ(d.errors().find("script line"), std::string::npos) << d.errors();
    EXPECT_EQ(d.errors().find("missing resource"), std::string::npos) << d.errors();
    std::system(("rm -rf '" + dir + "'").c_str());
  }
}
