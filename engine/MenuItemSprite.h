// MenuItemSprite: a menu item drawn by up to three images (any nodes, usually
// sprites): normal, selected and disabled. The images are the item's children,
// placed at its bottom-left corner, and exactly one of them shows at a time:
// disabled (or normal when there is none) while disabled, selected (or normal)
// while selected, normal otherwise. One node may serve as several images.
// The item takes the normal image's content size.
#pragma once

#include "engine/MenuItem.h"

namespace engine {

class MenuItemSprite : public MenuItem {
 public:
  static MenuItemSprite* create(Node* normal, Node* selected, Callback callback = nullptr);
  static MenuItemSprite* create(Node* normal, Node* selected, Node* disabled,
                                Callback callback = nullptr);
  virtual bool initWithNormalSprite(Node* normal, Node* selected, Node* disabled,
                                    Callback callback);

  Node* getNormalImage() const { return normal_; }
  Node* getSelectedImage() const { return selectedImage_; }
  Node* getDisabledImage() const { return disabled_; }
  void setNormalImage(Node* image);
  void setSelectedImage(Node* image);
  void setDisabledImage(Node* image);

  void selected() override;
  void unselected() override;
  void setEnabled(bool on) override;

  // Passed on to the images, which draw the item.
  void setOpacity(unsigned char o) override;
  void setColor(Color3B c) override;

 protected:
  MenuItemSprite() = default;
  // Shows the image that fits the state and hides the others.
  void updateImagesVisibility();

 private:
  void replaceImage(Node*& slot, Node* image, int z);
  bool isImageInUse(const Node* image) const;

  // Children of this item (the tree holds their references).
  Node* normal_ = nullptr;
  Node* selectedImage_ = nullptr;
  Node* disabled_ = nullptr;
};

}  // namespace engine
