/*
 * Parses a property list into one dictionary when the instance is made, then answers each lookup
 * from memory. The typed getters all go through stringFromKey and convert its text on each call,
 * so a missing key takes the same path as an empty text.
 */
#include "online/NormalConfig.h"

#include <cctype>
#include <cstdlib>

#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "engine/PlistParser.h"

namespace {
NormalConfig* instance = nullptr;
}  // namespace

NormalConfig* NormalConfig::getInstance() {
  if (!instance) instance = new NormalConfig();
  return instance;
}

void NormalConfig::purge() {
  delete instance;
  instance = nullptr;
}

NormalConfig::NormalConfig() : fileName_(kFileName) {
  engine::FileUtils* files = engine::FileUtils::getInstance();
  const std::string path = files->fullPathForFilename(fileName_);
  std::string xml;
  if (path.empty() || !files->getFileData(path, xml)) {
    engine::log("NormalConfig: %s missing; every text reads empty", fileName_.c_str());
    return;
  }
  engine::PlistParser parser;
  engine::PlistValue root;
  if (!parser.parseString(xml, root, fileName_) || !root.isDict()) {
    engine::log("NormalConfig: %s is not a dictionary of texts; every text reads empty",
                fileName_.c_str());
    return;
  }
  // Reached only after both checks, so a failed load leaves texts_ as constructed and the getters
  // need no check of loaded_.
  texts_ = std::move(root);
  loaded_ = true;
}

std::string NormalConfig::stringFromKey(const std::string& key) const {
  const engine::PlistValue* value = texts_.find(key);
  return value ? value->asString() : std::string();
}

int NormalConfig::intFromKey(const std::string& key) const {
  // atoi stops at the first character that cannot belong to an integer: "12.7" and "12px" give 12,
  // "abc" gives 0.
  return std::atoi(stringFromKey(key).c_str());
}

float NormalConfig::floatFromKey(const std::string& key) const {
  return static_cast<float>(std::atof(stringFromKey(key).c_str()));
}

bool NormalConfig::booleanFromKey(const std::string& key) const {
  std::string text = stringFromKey(key);
  // tolower is undefined for negative values other than EOF, which bytes of UTF-8 text can be as
  // plain char; hence the cast.
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  if (text == "true" || text == "yes") return true;
  // Numbers count by value: "0.5" is true, while "0.0" and "on" are false.
  return std::atof(text.c_str()) != 0;
}

engine::Vec2 NormalConfig::pointFromKey(const std::string& key) const {
  return engine::pointFromString(stringFromKey(key));
}

engine::Rect NormalConfig::rectFromKey(const std::string& key) const {
  return engine::rectFromString(stringFromKey(key));
}

engine::Size NormalConfig::sizeFromKey(const std::string& key) const {
  return engine::sizeFromString(stringFromKey(key));
}
