// NormalConfig: the game's texts by key from the configuration file
// "config.plist" (a dictionary of strings): captions such as "RewardScore" and
// "ExpectedScore", dialog texts such as "warning_desc1", the prop, hero and
// mission descriptions.
//
// The file is read once, when the singleton is first asked for. A missing or
// malformed file is logged once and every key then reads as an empty text, as
// does any key the file lacks: a missing caption never stops a screen.
// Main thread only.
#pragma once

#include <string>

#include "engine/Geometry.h"
#include "engine/PlistValue.h"

class NormalConfig {
 public:
  static constexpr const char* kFileName = "config.plist";

  static NormalConfig* getInstance();
  // Forgets the texts; the next getInstance() reads the file again.
  static void purge();

  NormalConfig(const NormalConfig&) = delete;
  NormalConfig& operator=(const NormalConfig&) = delete;

  // The text under the key; "" when the key (or the file) is missing.
  std::string stringFromKey(const std::string& key) const;
  // The text converted: decimal integer and float (0 when not a number),
  // boolean (true for "true", "yes" or a non-zero number), and the engine's text
  // forms of a point "{x,y}", a rectangle "{{x,y},{w,h}}" and a size "{w,h}"
  // (zeros when malformed).
  int intFromKey(const std::string& key) const;
  float floatFromKey(const std::string& key) const;
  bool booleanFromKey(const std::string& key) const;
  engine::Vec2 pointFromKey(const std::string& key) const;
  engine::Rect rectFromKey(const std::string& key) const;
  engine::Size sizeFromKey(const std::string& key) const;

  // The file name, "config.plist".
  const std::string& getFileDataPath() const { return fileName_; }
  // False when the file was missing or malformed.
  bool isLoaded() const { return loaded_; }

 private:
  NormalConfig();
  ~NormalConfig() = default;

  std::string fileName_;
  engine::PlistValue texts_;  // the root dictionary; empty when not loaded
  bool loaded_ = false;
};
