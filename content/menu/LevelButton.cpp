/*
 * Registers a builder that turns an empty object into one cell of the level list. The picture,
 * touch area, button and scroll drag sit on the root, while the number and the three stars are
 * child widgets. The builder picks no level state: it only stores the looks of the states in
 * LevelItem as data.
 */
#include "content/menu/LevelButton.h"

#include "content/menu/MenuWidgets.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Templates.h"
#include "engine/ui/UIBoxCollider.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIScrollView.h"
#include "engine/ui/UISprite.h"
#include "src/level/LevelItem.h"

namespace mechanova {

namespace {

using engine::Color;

void BuildLevelButton(engine::GameObject& root) {
  // Must come before the number and stars are made, since menu::Child copies the parent's layer at
  // that moment.
  root.SetLayer(menu::kUiLayer);
  auto* cell = root.AddComponent<engine::UISprite>("Art/Dialogs/LevelCell");
  cell->width = 180;
  cell->height = 180;
  cell->depth = 2;
  root.AddComponent<engine::UIBoxCollider>();
  auto* button = root.AddComponent<engine::UIButton>();
  // White in all three states keeps the button from tinting the cell.
  button->hover = Color::White();
  button->pressed = Color::White();
  button->disabledColor = Color::White();
  root.AddComponent<engine::UIDragScrollView>();
  menu::AddClickSound(root);

  auto* item = root.AddComponent<LevelItem>();
  // Locked names one picture twice, so it has no separate second look; both its colours are about
  // 60% opaque (156 / 255 = 0.61).
  item->Looks[static_cast<size_t>(LevelStateEnum::Locked)] = {
      "Art/Dialogs/LevelCellLocked", "Art/Dialogs/LevelCellLocked",
      Color::FromBytes(241, 245, 248, 156), Color{0.0f, 0.0f, 0.0f, 0.6f}};
  item->Looks[static_cast<size_t>(LevelStateEnum::Current)] = {
      "Art/Dialogs/LevelCell", "Art/Dialogs/LevelCellPressed", Color::FromBytes(241, 245, 248, 255),
      Color::FromBytes(0, 117, 172, 255)};
  item->Looks[static_cast<size_t>(LevelStateEnum::Completed)] = {
      "Art/Dialogs/LevelCellDone", "Art/Dialogs/LevelCellDonePressed",
      Color::FromBytes(241, 245, 248, 255), Color::FromBytes(163, 63, 2, 255)};

  // With an empty key Label adds no LocalizedLabel, so the text is free to be set from code.
  engine::UILabel* number =
      menu::Label(root, "Label", "", {0, 14}, {140, 90}, 72, 3, Color::White(), Color::Black());
  number->effectDistance = {4.0f, 4.0f};
  // Three small stars along the bottom edge, hidden until earned.
  const glm::vec2 at[3] = {{-50, -62}, {0, -70}, {50, -62}};
  // Names run from Star1 to Star3; depth 4 puts them over the number (3) and the cell (2).
  for (int i = 0; i < 3; ++i) {
    engine::UISprite* star =
        menu::Sprite(root, "Star" + std::to_string(i + 1), "StarFilled", at[i], {54, 54}, 4);
    star->GetGameObject().SetActive(false);
  }
}

}  // namespace

void RegisterLevelButton() {
  engine::Templates::Register(kLevelButtonTemplate, BuildLevelButton);
}

}  // namespace mechanova
