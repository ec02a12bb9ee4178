# In a cross build pkg-config must see only the target's libraries: left alone
# it reads this machine's .pc files (x86_64 headers and archives) and the build
# fails far from the cause, or links the wrong thing. So when cross-compiling,
# pkg-config looks only in TW_PKG_CONFIG_SYSROOT: its lib/pkgconfig and
# share/pkgconfig, under usr/ and at its top (or TW_PKG_CONFIG_LIBDIR when given), with the .pc files'
# paths taken inside it (PKG_CONFIG_SYSROOT_DIR). The sysroot defaults to the
# toolchain's CMAKE_SYSROOT, else the first entry of CMAKE_FIND_ROOT_PATH.
# A native build leaves pkg-config as the environment set it.
if(NOT CMAKE_CROSSCOMPILING)
  return()
endif()

set(_tw_default_sysroot "")
if(CMAKE_SYSROOT)
  set(_tw_default_sysroot "${CMAKE_SYSROOT}")
elseif(CMAKE_FIND_ROOT_PATH)
  list(GET CMAKE_FIND_ROOT_PATH 0 _tw_default_sysroot)
endif()
set(TW_PKG_CONFIG_SYSROOT "${_tw_default_sysroot}" CACHE PATH
    "Cross builds: the target's sysroot, the only place pkg-config looks for libraries")
set(TW_PKG_CONFIG_LIBDIR "" CACHE STRING
    "Cross builds: pkg-config's search path (default: the sysroot's [usr/]lib/pkgconfig and [usr/]share/pkgconfig)")

if(NOT TW_PKG_CONFIG_SYSROOT AND NOT TW_PKG_CONFIG_LIBDIR)
  message(FATAL_ERROR "A cross build needs the target's sysroot for pkg-config: pass "
                      "-DTW_PKG_CONFIG_SYSROOT=<sysroot> (or set CMAKE_SYSROOT in the toolchain), "
                      "so that this machine's libraries are never found.")
endif()
if(TW_PKG_CONFIG_LIBDIR)
  set(_tw_libdir "${TW_PKG_CONFIG_LIBDIR}")
else()
  set(_tw_root "${TW_PKG_CONFIG_SYSROOT}")
  set(_tw_libdir "${_tw_root}/usr/lib/pkgconfig:${_tw_root}/usr/share/pkgconfig:${_tw_root}/lib/pkgconfig:${_tw_root}/share/pkgconfig")
  unset(_tw_root)
endif()
set(ENV{PKG_CONFIG_LIBDIR} "${_tw_libdir}")
set(ENV{PKG_CONFIG_PATH} "")
set(ENV{PKG_CONFIG_SYSROOT_DIR} "${TW_PKG_CONFIG_SYSROOT}")
# The module's own additions from CMAKE_PREFIX_PATH would bring this machine's folders back.
set(PKG_CONFIG_USE_CMAKE_PREFIX_PATH OFF)
message(STATUS "Cross build: pkg-config looks only in ${_tw_libdir}")
unset(_tw_default_sysroot)
unset(_tw_libdir)
