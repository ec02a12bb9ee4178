// The store's loading: any bytes as the database file (and its log) are
// opened, read, written to and closed; a damaged file is moved aside, and a
// value written can always be read back.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include "FuzzSupport.h"
#include "engine/FileUtils.h"
#include "engine/KeyValueStore.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::quietLog();
  const std::string& folder = fuzz::scratchFolder();
  if (folder.empty()) return 0;
  const std::string file = folder + "UserDefault.sqlite";
  for (const char* suffix : {"", "-wal", "-shm", ".damaged", ".damaged-wal", ".damaged-shm"})
    std::remove((file + suffix).c_str());
  // The first byte says how much of the rest is the log beside the file.
  const size_t split = size > 0 ? (size - 1) * data[0] / 255 : 0;
  const char* rest = reinterpret_cast<const char*>(data) + (size > 0 ? 1 : 0);
  const size_t restSize = size > 0 ? size - 1 : 0;
  std::ofstream(file, std::ios::binary) << std::string(rest, restSize - split);
  if (split > 0)
    std::ofstream(file + "-wal", std::ios::binary) << std::string(rest + restSize - split, split);

  engine::FileUtils::getInstance()->setWritablePath(folder);
  engine::KeyValueStore* store = engine::KeyValueStore::getInstance();
  store->setBusyTimeout(1);
  store->allEntries();
  store->getStringForKey("TWCoinNum");
  store->setStringForKey("TWCoinNum", "250");
  if (store->getStringForKey("TWCoinNum") != "250") std::abort();
  engine::KeyValueStore::destroyInstance();
  return 0;
}
