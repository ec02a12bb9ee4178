/*
 * Gathers the driver parts that other files register and runs their install or dump callbacks in
 * name order, whatever order the registrations came in. It also searches the visible node tree:
 * the search by tag stops at its first match, while the searches by name walk on and keep the last
 * one, which is drawn on top.
 */
#include "DriverParts.h"

#include <algorithm>
#include <vector>

#include "engine/Director.h"
#include "engine/Node.h"
#include "engine/Scene.h"

namespace {

// The list is a local static, built on the first call, so a static initialiser in another file can
// register before this file's own statics are set up.
std::vector<DriverPart>& parts() {
  static std::vector<DriverPart> all;
  return all;
}

std::vector<DriverPart> sortedParts() {
  std::vector<DriverPart> sorted = parts();
  // Building strings compares the text, not the pointers; parts of equal name keep their
  // registration order.
  std::stable_sort(sorted.begin(), sorted.end(), [](const DriverPart& a, const DriverPart& b) {
    return std::string(a.name) < std::string(b.name);
  });
  return sorted;
}

void lastNamed(engine::Node* node, std::string& name) {
  // A hidden node hides its whole subtree from the search.
  if (!node->isVisible()) return;
  if (!node->getName().empty()) name = node->getName();
  for (engine::Node* child : node->getChildren()) lastNamed(child, name);
}

// The last visible node so named in drawing order, as lastNamed walks: of a
// screen sliding out and its successor sliding in, the one on top.
void lastNamedNode(engine::Node* node, const std::string& name, engine::Node*& found) {
  if (!node->isVisible()) return;
  if (node->getName() == name) found = node;
  for (engine::Node* child : node->getChildren()) lastNamedNode(child, name, found);
}

}  // namespace

bool registerDriverPart(DriverPart part) {
  parts().push_back(std::move(part));
  return true;
}

void installDriverParts(ScriptDriver& driver) {
  for (const DriverPart& p : sortedParts())
    if (p.install) p.install(driver);
}

void dumpDriverParts(cJSON* root) {
  for (const DriverPart& p : sortedParts())
    if (p.dump) p.dump(root);
}

engine::Node* findVisibleByTag(engine::Node* from, int tag) {
  for (engine::Node* child : from->getChildren()) {
    if (!child->isVisible()) continue;
    if (child->getTag() == tag) return child;
    if (engine::Node* found = findVisibleByTag(child, tag)) return found;
  }
  return nullptr;
}

std::string screenOnTop() {
  std::string name;
  if (engine::Scene* scene = engine::Director::getInstance()->getRunningScene())
    lastNamed(scene, name);
  return name;
}

engine::Node* findVisibleScreen(const std::string& name) {
  engine::Node* found = nullptr;
  if (engine::Scene* scene = engine::Director::getInstance()->getRunningScene())
    lastNamedNode(scene, name, found);
  return found;
}
