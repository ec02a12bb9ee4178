// SdlWindow: the game's window with its OpenGL context (GL 2.1, or OpenGL ES
// 2.0 where only that exists), a stencil buffer for the clipping nodes, and
// PNG output of what it shows. Opening one starts SDL's video; the last window
// closed stops it again.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/Geometry.h"

struct SDL_Window;

namespace engine {

class SdlWindow {
 public:
  struct Options {
    int width = 480;
    int height = 720;
    std::string title = "Tile Warden";
    bool resizable = true;
    bool hidden = false;
    bool vsync = true;
    // The pack's picture of the window's icon (its ".pma" fast form is what
    // is read); "" for none.
    std::string icon;
    // The colour the window shows from the moment it opens until the game's
    // first picture; none: whatever the window system fills it with.
    std::optional<Color4B> firstColour;
  };

  // Null, with the reason in `error`, when there is no display or no GL.
  static std::unique_ptr<SdlWindow> open(const Options& options, std::string& error);
  ~SdlWindow();
  SdlWindow(const SdlWindow&) = delete;
  SdlWindow& operator=(const SdlWindow&) = delete;

  SDL_Window* handle() const { return window_; }
  // In window coordinates (what mouse positions are measured in).
  void size(int& width, int& height) const;
  // In pixels (what GL draws into; larger on high-density screens).
  void drawableSize(int& width, int& height) const;
  void swap();
  const std::string& glVersion() const { return glVersion_; }
  // Whether the icon of the options was handed to the window.
  bool hasIcon() const { return hasIcon_; }

  // Writes RGBA rows (top first) as a PNG, through a temporary file renamed
  // into place. False with the reason in `error`.
  static bool savePng(const std::string& path, const std::vector<unsigned char>& rgba, int width,
                      int height, std::string& error);

 private:
  SdlWindow() = default;

  SDL_Window* window_ = nullptr;
  void* context_ = nullptr;
  std::string glVersion_;
  bool hasIcon_ = false;
};

}  // namespace engine
