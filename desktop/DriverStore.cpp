// The store's health in the driver's dump: how many steps of writing to disk
// this run took (a crash test kills the driver at one of them with
// --kill-at-write-step) and how many changes wait in memory for the file.
#include <cJSON.h>

#include "DriverParts.h"
#include "engine/KeyValueStore.h"
#include "engine/WriteSteps.h"

namespace {

const bool registered = registerDriverPart(
    {"store health", nullptr, [](cJSON* root) {
       cJSON_AddNumberToObject(root, "writeSteps", static_cast<double>(engine::writeStepCount()));
       cJSON_AddNumberToObject(
           root, "storeUnwritten",
           static_cast<double>(engine::KeyValueStore::getInstance()->unwrittenCount()));
     }});

}  // namespace
