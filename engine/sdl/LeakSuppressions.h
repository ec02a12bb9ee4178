// What the window's system libraries keep until the process ends (D-Bus,
// which SDL opens, and the GL driver's once-per-process tables) is not the
// game's to free: the leak checker is told so by every program that opens a
// window, the host (which loads the window as a module, too late for the
// checker to read a module's list) and the window tests.
#pragma once

namespace engine {

inline const char* windowLeakSuppressions() {
  return "leak:libdbus-1.so\n"
         "leak:libGLX_mesa.so\n"
         "leak:libEGL_mesa.so\n"
         "leak:libgallium\n"
         "leak:_dri.so\n"
         "leak:libLLVM\n";
}

}  // namespace engine
