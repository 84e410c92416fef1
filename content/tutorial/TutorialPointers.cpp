#include "content/tutorial/TutorialPointers.h"

#include <cmath>
#include <string>

#include "content/scenes/GameScene.h"
#include "engine/render/Camera.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "src/controls/SlidePanel.h"
#include "src/level/GameManager.h"
#include "src/level/Tips.h"
#include "src/media/LocalizedLabel.h"
#include "src/parts/BaseObject.h"

namespace mechanova {

namespace {

using engine::Color;
using engine::GameObject;

const Color kInk = Color::FromBytes(30, 42, 74);

// Keeps a world marker on a part of the level: the first solution part, or the first bonus.
class FollowLevelPart : public engine::Component {
 public:
  bool bonus = false;

 protected:
  void LateUpdate() override {
    GameManager* manager = GameManager::Instance.Get();
    if (!manager) return;
    const auto& parts = bonus ? manager->BonusObjects : manager->HintObjects;
    for (const auto& handle : parts) {
      if (BaseObject* part = handle.Get()) {
        glm::vec3 at = part->GetTransform().Position();
        GetTransform().SetPosition({at.x, at.y, -4.0f});
        return;
      }
    }
  }
};

GameObject* UiChild(GameObject& parent, const std::string& name, glm::vec2 position) {
  GameObject* object = GameObject::Create(name, &parent.GetScene());
  object->SetLayer(kUiLayer);
  object->GetTransform().SetParent(&parent.GetTransform(), false);
  object->GetTransform().SetLocalPosition({position, 0.0f});
  return object;
}

engine::UISprite* Picture(GameObject& object, const std::string& art, glm::ivec2 size, int depth) {
  auto* sprite = object.AddComponent<engine::UISprite>(art);
  sprite->width = size.x;
  sprite->height = size.y;
  sprite->depth = depth;
  return sprite;
}

// A message on a paper slip, in the current language.
GameObject* Message(GameObject& parent, const std::string& name, int step, glm::vec2 at,
                    int width = 620) {
  GameObject* slip = UiChild(parent, name, at);
  Picture(*slip, "Panel", {width, 150}, 60)->border = glm::vec4(60.0f);
  GameObject* text = UiChild(*slip, "Text", {0.0f, 0.0f});
  auto* label = text->AddComponent<engine::UILabel>("");
  label->width = width - 70;
  label->height = 110;
  label->fontSize = 38;
  label->depth = 61;
  label->color = kInk;
  label->fontStyle = engine::UILabel::FontStyle::Bold;
  text->AddComponent<LocalizedLabel>("Hint" + std::to_string(step));
  return slip;
}

// An arrow `away` UI units off its target, along `angle` degrees (0: the arrow sits to the
// left and points right), moving onto the target and back.
GameObject* Arrow(GameObject& parent, const std::string& name, engine::Transform& target,
                  glm::vec2 targetLocal, float angle, float away = 190.0f) {
  const float radians = angle * 3.14159265f / 180.0f;
  const glm::vec2 direction{std::cos(radians), std::sin(radians)};
  GameObject* arrow = UiChild(parent, name, targetLocal - direction * away);
  arrow->GetTransform().SetLocalEulerAngles({0.0f, 0.0f, angle});
  // The picture's tip, not its middle, reaches the target.
  GameObject* picture = UiChild(*arrow, "Picture", {-80.0f, 0.0f});
  Picture(*picture, "Art/Tutorial/Arrow", {170, 102}, 62);
  auto* move = arrow->AddComponent<GoalArrowAnimation>();
  move->_speed = 0.55f;
  move->_toPosition = &target;
  return arrow;
}

// The gloved hand, its fingertip at the object's origin.
GameObject* Hand(GameObject& parent, const std::string& name, glm::vec2 at) {
  GameObject* hand = UiChild(parent, name, at);
  GameObject* picture = UiChild(*hand, "Picture", {64.0f, -60.0f});
  Picture(*picture, "Art/Tutorial/Hand", {160, 180}, 63);
  return hand;
}

Tips* AddTips(GameObject& root, int step, int level, std::vector<GameObject*> items,
              bool showToPerform = false) {
  GameObject* holder = UiChild(root, "Tips" + std::to_string(step), {0.0f, 0.0f});
  auto* tips = holder->AddComponent<Tips>();
  tips->_step = step;
  tips->_level = level;
  tips->_showToPerform = showToPerform;
  for (GameObject* item : items) {
    item->SetActive(false);
    tips->_tipsItems.emplace_back(item);
  }
  return tips;
}

GameObject* WorldMarker(engine::Scene& scene, const std::string& name, bool bonus) {
  GameObject* marker = GameObject::Create(name, &scene);
  if (GameObject* root = GameObject::Find(GameManager::GameRootName)) {
    marker->GetTransform().SetParent(&root->GetTransform(), false);
  }
  auto* picture =
      marker->AddComponent<engine::SpriteRenderer>(engine::Sprite::Load("Art/Tutorial/DropTarget"));
  picture->sortingOrder = 40;
  marker->AddComponent<FollowLevelPart>()->bonus = bonus;
  return marker;
}

}  // namespace

void AddTutorialPointers(engine::Scene& scene, GameManager& manager) {
  GameObject& uiRoot = manager.GetGameObject();
  GameObject* root = UiChild(uiRoot, tutorial_names::Root, {0.0f, 0.0f});
  root->AddComponent<TipsController>();

  GameObject* panelObject = GameObject::Find("UI Root/ToolboxAnchor/Toolbox");
  GameObject* tab = GameObject::Find("UI Root/ToolboxAnchor/Toolbox/ButtonArrow");
  GameObject* play = manager._buttonPlay.Get();
  GameObject* stop = manager._buttonStop.Get();
  engine::UIButton* help = manager._buttonHelp.Get();

  // The panel's expand and collapse drive the first two steps.
  if (panelObject) {
    if (auto* panel = panelObject->GetComponent<SlidePanel>()) {
      engine::Handle<TipsController> controller(root->GetComponent<TipsController>());
      panel->_expandActions.Add([controller] {
        if (TipsController* c = controller.Get()) c->OnExpandPressed();
      });
      panel->_collapseActions.Add([controller] {
        if (TipsController* c = controller.Get()) c->OnCollapsePressed();
      });
    }
  }

  // 1: open the toolbox. The arrow sits right of the tab and points at it.
  if (tab) {
    const glm::vec3 tabAt = tab->GetTransform().Position() - uiRoot.GetTransform().Position();
    AddTips(*root, 1, 1,
            {Arrow(*root, "Arrow1", tab->GetTransform(), {tabAt.x, tabAt.y}, 180.0f),
             Message(*root, "Message1", 1, {tabAt.x + 560.0f, tabAt.y})});
  }

  // 2: drag the part out. The hand pulls sideways from the first cell of the open panel (an
  // item leaves the panel only that way); the ring shows where the part goes.
  GameObject* dropTarget2 = WorldMarker(scene, tutorial_names::DropTarget, false);
  if (panelObject) {
    GameObject* hand = Hand(*panelObject, "Hand2", {-85.0f, 255.0f});
    GameObject* out = UiChild(*panelObject, "Hand2Target", {415.0f, 255.0f});
    auto* move = hand->AddComponent<GoalArrowAnimation>();
    move->_speed = 1.0f;
    move->_toPosition = &out->GetTransform();
    AddTips(*root, 2, 1, {hand, dropTarget2, Message(*root, "Message2", 2, {0.0f, 300.0f})});
  }

  // 3: let go there. The ring stays on the spot while the part is on its way.
  GameObject* dropTarget3 =
      WorldMarker(scene, std::string(tutorial_names::DropTarget) + "3", false);
  AddTips(*root, 3, 1, {dropTarget3, Message(*root, "Message3", 3, {0.0f, 300.0f})});

  // 4: press Play.
  if (play) {
    const glm::vec3 at = play->GetTransform().LocalPosition();
    // The ring stays up, so a part that landed beside it can still be moved onto it.
    AddTips(*root, 4, 1,
            {Arrow(*root, "Arrow4", play->GetTransform(), {at.x, at.y}, -30.0f, 230.0f),
             Message(*root, "Message4", 4, {at.x - 560.0f, at.y + 170.0f}),
             WorldMarker(scene, std::string(tutorial_names::DropTarget) + "4", false)});
  }

  // 5: during the first run, Stop leads back to building. Hung on the Stop button, so they
  // show only while it does.
  if (stop) {
    AddTips(*root, 5, 1,
            {Arrow(*stop, "Arrow5", stop->GetTransform(), {0.0f, 0.0f}, -30.0f, 230.0f),
             Message(*stop, "Message5", 5, {-560.0f, 170.0f})});

    // The ball has flown off: the same pointer, for levels 1 to 3, put up by the controller.
    GameObject* lost = UiChild(uiRoot, tutorial_names::StopArrow, {0.0f, 0.0f});
    const glm::vec3 at = stop->GetTransform().LocalPosition();
    Arrow(*lost, "Arrow", stop->GetTransform(), {at.x, at.y}, -30.0f, 230.0f);
    Message(*lost, "Message", 5, {at.x - 560.0f, at.y + 170.0f});
    lost->SetActive(false);
    manager._tipsArrow = lost;
  }

  // 7 (level 2, where the hint is free): the light bulb. 8: the bonus flask, from then until
  // level 2 is won.
  if (help) {
    const glm::vec3 at = help->GetTransform().LocalPosition();
    AddTips(*root, 7, 2,
            {Arrow(*root, "Arrow7", help->GetTransform(), {at.x, at.y}, 150.0f, 200.0f),
             Message(*root, "Message7", 7, {at.x + 560.0f, at.y - 140.0f})});
  }
  GameObject* bonus = WorldMarker(scene, tutorial_names::BonusTarget, true);
  AddTips(*root, 8, 2, {bonus, Message(*root, "Message8", 8, {250.0f, 60.0f})});
}

}  // namespace mechanova
