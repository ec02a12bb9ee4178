// GameShutdown: the one place that ends every singleton of the engine and the
// game, in the order they depend on each other. The host calls it at exit; the
// tests call it around each test so that none inherits another's state.
#pragma once

// Ends the running scene first (its layers may still reach the controller,
// the player's data and the sound on the way out), then the game's singletons,
// then the engine services they were built on. Safe to call when nothing
// exists yet and to call twice.
void releaseGameSingletons();
