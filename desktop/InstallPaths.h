// InstallPaths: where the host finds its parts, from the folder of the program
// itself, so that a build folder runs as it stands and an installed prefix
// still works after it is moved:
//   build folder:  <build>/tilewarden, <build>/Resources, <build>/libtilewarden_window.so
//   installed:     <prefix>/bin/tilewarden
//                  <prefix>/share/tilewarden/            the resource pack, demo.tw
//                  <prefix>/lib/<arch>/tilewarden/       libtilewarden_window.so
#pragma once

#include <string>

// The folder of the running program, with its trailing slash; "" if unknown.
std::string programFolder();
// The resource pack's root: "Resources" beside the program, else the installed
// data folder; "" when neither is there.
std::string installedResourceRoot();
// The window module beside the program, else in the installed library folder.
std::string windowModulePath();
