// The game session's scenes, installed into the frame's scene factory so that
// scene tag 2 builds the game scene. The host calls this once at start.
#pragma once

void registerGameScenes();
