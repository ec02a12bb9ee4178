// The game's two scenes, installed into the frame's scene factory so that
// scene tag 1 builds the main scene and tag 2 the game scene, and the writer of the live game's
// board snapshot for going to the background. The host calls this once at start.
#pragma once

void registerGameScenes();
