/*
 * Shows a button's state by switching the visibility of its image nodes. The image setters go
 * through replaceImage, which keeps slots and child list in agreement, and each change of state or
 * image ends in updateImagesVisibility.
 */
#include "engine/MenuItemSprite.h"

namespace engine {

MenuItemSprite* MenuItemSprite::create(Node* normal, Node* selected, Callback callback) {
  return create(normal, selected, nullptr, std::move(callback));
}

MenuItemSprite* MenuItemSprite::create(Node* normal, Node* selected, Node* disabled,
                                       Callback callback) {
  MenuItemSprite* item = new MenuItemSprite();
  return autoreleasedIf(
      item, item->initWithNormalSprite(normal, selected, disabled, std::move(callback)));
}

bool MenuItemSprite::initWithNormalSprite(Node* normal, Node* selected, Node* disabled,
                                          Callback callback) {
  if (!initWithCallback(std::move(callback))) return false;
  setNormalImage(normal);
  setSelectedImage(selected);
  setDisabledImage(disabled);
  return true;
}

bool MenuItemSprite::isImageInUse(const Node* image) const {
  return image && (image == normal_ || image == selectedImage_ || image == disabled_);
}

void MenuItemSprite::replaceImage(Node*& slot, Node* image, int z) {
  if (slot == image) return;
  Node* old = slot;
  // Emptied first, so isImageInUse looks only at the other two slots. If A is both normal and
  // selected, replacing normal with B leaves A in the tree for the selected slot.
  slot = nullptr;
  // An image shared with another slot stays in the tree.
  if (old && !isImageInUse(old)) removeChild(old, true);
  if (image && !isImageInUse(image)) {
    // Detached without cleanup because the node is about to be used again here. An image already
    // in another slot skips this whole block, being placed and added already.
    if (image->getParent() && image->getParent() != this) image->removeFromParent(false);
    image->setAnchorPoint(Vec2(0, 0));
    image->setPosition(Vec2(0, 0));
    if (!image->getParent()) addChild(image, z);
  }
  slot = image;
  updateImagesVisibility();
}

void MenuItemSprite::setNormalImage(Node* image) {
  replaceImage(normal_, image, 0);
  // A null normal image leaves the content size as it was.
  if (normal_) setContentSize(normal_->getContentSize());
}

void MenuItemSprite::setSelectedImage(Node* image) { replaceImage(selectedImage_, image, 0); }
void MenuItemSprite::setDisabledImage(Node* image) { replaceImage(disabled_, image, 0); }

void MenuItemSprite::updateImagesVisibility() {
  Node* shown = normal_;
  // Disabled wins over selected: with no disabled image the normal one shows, even if selected_ is
  // set.
  if (!enabled_) {
    if (disabled_) shown = disabled_;
  } else if (selected_ && selectedImage_) {
    shown = selectedImage_;
  }
  // Hide first, then show: a node may fill more than one slot.
  for (Node* image : {normal_, selectedImage_, disabled_})
    if (image) image->setVisible(false);
  if (shown) shown->setVisible(true);
}

void MenuItemSprite::selected() {
  // The base call comes first because updateImagesVisibility reads the flag it sets.
  MenuItem::selected();
  updateImagesVisibility();
}

void MenuItemSprite::unselected() {
  MenuItem::unselected();
  updateImagesVisibility();
}

void MenuItemSprite::setEnabled(bool on) {
  MenuItem::setEnabled(on);
  updateImagesVisibility();
}

void MenuItemSprite::setOpacity(unsigned char o) {
  MenuItem::setOpacity(o);
  for (Node* image : {normal_, selectedImage_, disabled_})
    if (image) image->setOpacity(o);
}

void MenuItemSprite::setColor(Color3B c) {
  MenuItem::setColor(c);
  for (Node* image : {normal_, selectedImage_, disabled_})
    if (image) image->setColor(c);
}

}  // namespace engine
