// WindowIcon: the window's icon from the pack's picture of it. It is read from
// the picture's fast form beside it ("X.png.pma", premultiplied RGBA; see
// GlTextureStore.h) rather than decoded, so that opening the window does not
// load SDL_image, and handed to SDL with straight alpha, as icons want it.
#pragma once

#include <string>

struct SDL_Window;

namespace engine {

// Sets the window's icon from the picture at path; false, with the reason in
// `why`, when its fast form is missing or damaged (the window keeps none).
bool setWindowIcon(SDL_Window* window, const std::string& path, std::string& why);

}  // namespace engine
