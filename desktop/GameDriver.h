// GameDriver: the game's own commands and state for the script driver:
// scene, mode, set, setraw, tapcell, and the game's members of `dump`.
#pragma once

class ScriptDriver;

// Adds the game's commands to the driver and its state to every dump.
void installGameCommands(ScriptDriver& driver);
