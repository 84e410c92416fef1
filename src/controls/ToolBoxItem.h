// One available part in a toolbox cell: an icon that the player drags out of the open panel.
// Once the finger leaves the panel for the play area the real part is made under it and
// follows the finger; releasing places it and selects it. The item then stays hidden until
// the part is sent back (MoveToToolbox). In the level editor the icon is copied on each drag,
// so the supply never runs out.
#pragma once

#include <string>

#include "engine/scene/Object.h"
#include "engine/ui/UIDragDropItem.h"

namespace engine {
class GameObject;
}

namespace mechanova {

class BaseObject;
class SlidePanel;

class ToolBoxItem : public engine::UIDragDropItem {
 public:
  // The part template this item places ("Parts/Ball").
  std::string prefab;
  // The icon template this item was made from, for the editor's copies.
  std::string iconTemplate;

  // The part made from this item, or none.
  BaseObject* GameElement() const;
  // The item is in its cell and can be dragged (not placed, not hidden).
  bool IsShown() const;

  // A placed part goes back: the item shows again in its cell and the part is destroyed.
  void MoveToToolbox(engine::GameObject* part);

  void StartDragging() override;

  static constexpr const char* DragDropSurfaceName = "DragDropSurface";

 protected:
  void Start() override;
  engine::GameObject* CreateDragCopy() override;
  void OnDragDropMove(glm::vec2 delta) override;
  void OnDragDropRelease(engine::GameObject* surface) override;

 private:
  SlidePanel* Panel() const;
  void MakePart();
  void SetSpriteShown(bool shown);

  engine::Handle<BaseObject> _gameElement;
  engine::Handle<SlidePanel> _slidePanel;
  // A part was made during the current drag.
  bool _madePart = false;
};

// Marks the play-area surface that toolbox items are dropped on. Its collider is on only
// while an item is dragged, so it never stands in the way of touches on the parts.
class DragDropSurface : public engine::Component {
 public:
  static void SetSurfaceEnabled(bool enabled);
};

}  // namespace mechanova
