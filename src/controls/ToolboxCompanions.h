// Small helpers of the toolbox layer: a drop shadow for a toolkit sprite, the level list's
// grid with its two background pictures, a drag item that carries a picture built from a
// template, and a drag item that pulls a game object along under it.
#pragma once

#include <string>

#include <glm/glm.hpp>

#include "engine/render/Color.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/ui/UIDragDropItem.h"
#include "engine/ui/UIGrid.h"

namespace engine {
class GameObject;
class UISprite;
}  // namespace engine

namespace mechanova {

// At start, a child showing the owner's sprite in the shadow colour, offset down-right.
class ToolBoxShadow : public engine::Component {
 public:
  engine::Color Color{0.0f, 0.0f, 0.0f, 50.0f / 255.0f};
  glm::vec3 Offset{0.1f, -0.1f, 0.0f};  // world units
  glm::vec3 Scale{1.0f, 1.0f, 1.0f};

 protected:
  void Start() override;
};

// The level list's grid: after each layout it sizes and places its two background pictures.
class UIGridEx : public engine::UIGrid {
 public:
  UIGridEx();
  engine::Handle<engine::UISprite> BgSpriteTop;
  engine::Handle<engine::UISprite> BgSpriteBottom;

  // The top picture's size and place, and the bottom picture's place, for `children` cells.
  struct Backgrounds {
    glm::ivec2 topSize;
    glm::vec3 topPosition;
    glm::vec3 bottomPosition;
  };
  static Backgrounds Layout(float cellWidth, float cellHeight, int maxPerLine, int children);

 protected:
  void ResetPosition(const std::vector<engine::Transform*>& list) override;
};

// A drag item that carries a picture built from a template.
class DraggableElement : public engine::UIDragDropItem {
 public:
  std::string ToolboxItemPerfab;

 protected:
  void Start() override;
};

// A drag item that keeps a game object at the play-area point under it.
class DragControl : public engine::UIDragDropItem {
 public:
  engine::Handle<engine::GameObject> ConnectedElement;

 protected:
  void OnDragDropMove(glm::vec2 delta) override;
};

}  // namespace mechanova
