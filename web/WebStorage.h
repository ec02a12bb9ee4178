// WebStorage: the player's data folder in the browser's persistent storage.
// The folder ("/data") is Emscripten's IndexedDB file system: the game reads
// and writes it in memory as it would a disk folder (the store's SQLite file
// with its journal, the snapshot's temporary file renamed over the old one),
// and every write step of the game (each statement and commit of the store,
// each file written, synced or renamed) schedules a copy of the folder to
// IndexedDB as soon as the step's frame has run: one copy in flight at a time,
// one more after it when something changed meanwhile. A copy carries the whole
// folder in one IndexedDB transaction, so the store's file and its journal, a
// value and its digest, arrive together or not at all.
#pragma once

namespace web {

// Mounts the folder and reads it back from IndexedDB, then calls `ready`
// (also when the storage cannot be had or read: the game then plays without
// keeping progress, which the log says, and what IndexedDB holds is left as
// it was).
void openStorage(void (*ready)());

// The data folder, with its trailing slash.
const char* dataFolder();

// Copies the folder now if it changed since the last copy (the page calls it
// when it is hidden or closed).
void flushStorage();

}  // namespace web
