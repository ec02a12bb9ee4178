/*
 * Lets JavaScript on the page ask for the script driver's dump and for the place where a tapping
 * command would land. The tap handler added here records the point instead of pressing, so
 * twLocate can run a command, read the point back and convert it to page coordinates. Both replies
 * are kept in the probe, and a pointer into it holds until the next query.
 */
#include "WebProbe.h"

#include <emscripten.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "GameDriver.h"
#include "ScriptDriver.h"

namespace web {

namespace {

// out stands before driver, which is built on it, so that it is destroyed after it.
struct Probe {
  std::ostringstream out;
  std::unique_ptr<ScriptDriver> driver;
  std::function<engine::Vec2(engine::Vec2)> toPage;
  bool located = false;
  engine::Vec2 point;
  std::string answer;
};
Probe* g_probe = nullptr;

std::string quoted(const std::string& text) {
  std::string q = "\"";
  for (char c : text) {
    if (c == '"' || c == '\\') q += '\\';
    // Control characters are dropped; the unsigned cast keeps UTF-8 bytes from 0x80 up, which a
    // signed char would make negative.
    if (static_cast<unsigned char>(c) >= 0x20) q += c;
  }
  return q + "\"";
}

}  // namespace

void installProbe(engine::Application* app, std::function<engine::Vec2(engine::Vec2)> toPage) {
  g_probe = new Probe();
  g_probe->toPage = std::move(toPage);
  g_probe->driver = std::make_unique<ScriptDriver>(app, g_probe->out);
  installGameCommands(*g_probe->driver);
  // Every tapping command ends in `tap X Y`: here it only tells where.
  g_probe->driver->addCommand("tap", [](const std::vector<std::string>& a, std::string& e) {
    if (a.size() != 2) {
      e = "expected: tap X Y";
      return false;
    }
    g_probe->point = engine::Vec2(std::strtof(a[0].c_str(), nullptr), std::strtof(a[1].c_str(), nullptr));
    g_probe->located = true;
    return true;
  });
}

}  // namespace web

extern "C" EMSCRIPTEN_KEEPALIVE const char* twDump() {
  if (!web::g_probe) return "null";
  web::g_probe->answer = web::g_probe->driver->dump();
  return web::g_probe->answer.c_str();
}

extern "C" EMSCRIPTEN_KEEPALIVE const char* twLocate(const char* line) {
  using web::g_probe;
  if (!g_probe) return "{\"error\":\"the game has not started\"}";
  const std::string command = line ? line : "";
  std::string error;
  // Cleared first, or the point of an earlier command would pass for this one's.
  g_probe->located = false;
  // Other commands are turned away before they run, so asking cannot set them off.
  if (command.rfind("tap", 0) != 0) {
    error = "only tapping commands are located";
  } else if (g_probe->driver->runLine(command, error) && !g_probe->located) {
    error = "the command taps nowhere";
  }
  if (!g_probe->located || !error.empty()) {
    g_probe->answer = "{\"error\":" + web::quoted(error) + "}";
    return g_probe->answer.c_str();
  }
  const engine::Vec2 p = g_probe->toPage(g_probe->point);
  char text[96];
  std::snprintf(text, sizeof text, "{\"x\":%.2f,\"y\":%.2f}", p.x, p.y);
  g_probe->answer = text;
  return g_probe->answer.c_str();
}
