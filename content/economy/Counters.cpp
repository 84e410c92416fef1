/*
 * Adds a bar with the energy and gem counters to a dialog canvas. A small component holds the bar
 * at the top right corner, and both counters are placed to the left of that point. The views get
 * their texts and pictures through fields set here.
 */
#include "content/economy/Counters.h"

#include "content/dialogs/DialogKit.h"
#include "engine/render/Screen.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "src/economy/EnergyView.h"

namespace mechanova {
namespace {

using namespace dialog_kit;

// Keeps the bar's right end a margin from the screen's right edge, whatever its shape.
class TopRightCorner : public engine::Component {
 public:
  glm::vec2 margin{0.0f};

 protected:
  // Placed once at the start, then again every frame after the updates, so a resized or turned
  // screen is followed without any event.
  void Start() override { Place(); }
  void LateUpdate() override { Place(); }

 private:
  void Place() {
    auto* canvas = GetComponentInParent<engine::Canvas>();
    if (!canvas) return;
    const float height = static_cast<float>(canvas->referenceHeight);
    // The canvas height is fixed and its width follows the screen's shape. With a height of 1080
    // on a 1920x1080 screen the width is 1920, and margins of 40 and 62 put the bar at {920, 478}.
    const float width = height * engine::Screen::Width() / engine::Screen::Height();
    GetTransform().SetLocalPosition({width * 0.5f - margin.x, height * 0.5f - margin.y, 0.0f});
  }
};

engine::Text* CounterText(engine::GameObject& parent, const char* name, glm::vec2 at,
                          glm::vec2 size, int fontSize) {
  engine::Text* text = Label(parent, name, "", at, size, fontSize, kLight, true);
  text->effect = engine::TextEffect::Shadow;
  text->effectColor = kInk;
  text->effectDistance = {2.0f, 2.0f};
  return text;
}

}  // namespace

void AddEconomyCounters(engine::GameObject& dialogCanvas) {
  engine::GameObject* bar = Child(dialogCanvas, "TopBar");
  bar->AddComponent<TopRightCorner>()->margin = {40.0f, 62.0f};

  // Energy: the pill takes the tap that opens the store.
  engine::GameObject* energy = Child(*bar, "EnergyView", {-440.0f, 0.0f});
  auto* pill = energy->AddComponent<engine::Image>("Art/Dialogs/CounterPill");
  pill->width = 300.0f;
  pill->height = 84.0f;
  auto* view = energy->AddComponent<EnergyView>();
  view->normalEnergySprite =
      &Picture(*energy, "Energy", "Art/Dialogs/Icons/Energy", {-150, 2}, {104, 104})
           ->GetGameObject();
  view->unlimitedEnergySprite =
      &Picture(*energy, "EnergyUnlimited", "Art/Dialogs/EnergyUnlimited", {-150, 2}, {104, 104})
           ->GetGameObject();
  view->countEnergyText =
      CounterText(*energy, "Count", {-62, 2}, {80, 64}, EnergyView::kCountFontSize);
  view->timerText = CounterText(*energy, "Timer", {62, 2}, {150, 60}, 30);

  // The pill ends at -20 from the bar's point, so 60 from the screen's edge. The gem picture
  // reaches left to -288, just clear of the energy pill's end at -290.
  engine::GameObject* gems = Child(*bar, "GemsView", {-130.0f, 0.0f});
  Picture(*gems, "Pill", "Art/Dialogs/CounterPill", {0, 0}, {220, 84}, false);
  Picture(*gems, "Gem", "Art/UI/Gem", {-110, 2}, {96, 96});
  gems->AddComponent<GemsView>()->gemsCount = CounterText(*gems, "Count", {16, 2}, {150, 60}, 38);
}

}  // namespace mechanova
