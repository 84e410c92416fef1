/*
 * Turns the progress list into level buttons. Build instantiates the template under this object,
 * hands each LevelItem its entry and lets the grid arrange them at the end. For a current level
 * far enough down the list it also starts a coroutine that scrolls to that button a moment later.
 */
#include "src/level/LevelsView.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Templates.h"
#include "engine/ui/UIGrid.h"
#include "engine/ui/UIScrollView.h"
#include "src/core/StorageManager.h"
#include "src/level/LevelItem.h"

namespace mechanova {

namespace {

engine::Routine CentreOn(engine::Handle<engine::GameObject> button) {
  // The wait lets Build finish and the grid place the buttons first. The button may be destroyed
  // meanwhile, so its handle is read only afterwards.
  co_await engine::WaitForSeconds(0.1);
  engine::GameObject* target = button.Get();
  if (!target) co_return;
  auto* centre = target->AddComponent<engine::UICenterOnChild>();  // recentres as it wakes
  centre->SetEnabled(false);
}

}  // namespace

void LevelsView::Build() {
  const auto& items = StorageManager::Levels().Items;
  int count = std::min<int>(kListedLevels, static_cast<int>(items.size()));
  for (int i = 0; i < count; ++i) {
    engine::GameObject* button = engine::Templates::Instantiate(ItemPerfab, &GetTransform());
    if (!button) return;
    button->SetName("Level" + std::to_string(items[i].LevelNumber));  // found by tests and tools
    auto* item = button->GetComponent<LevelItem>();
    if (!item) continue;
    item->InfoItem = items[i];
    item->RefreshLabel();
    if (items[i].State == LevelStateEnum::Current && items[i].LevelNumber >= kFirstCentredLevel) {
      StartCoroutine(CentreOn(engine::Handle<engine::GameObject>(button)));
    }
  }
  // Comes after the loop, so the grid arranges all the buttons in one go.
  if (auto* grid = GetComponent<engine::UIGrid>()) grid->Reposition();
}

}  // namespace mechanova
