// The dialog layer's controls: sliders, buttons and the canvas groups above them.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "UITestScene.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"

using namespace engine;
using namespace ui_test;

namespace {

// Builds a small options panel on the dialog canvas and checks how it reacts to code and to
// touches. The constructor nests a canvas group, a 400 x 40 slider track and its fill image, and
// the slider's change handler appends each reported value to a list. Touch tests queue an input,
// run a frame with Step, then compare that list or the slider's value. The fade and layer tests
// read results from the same hierarchy.
class DialogLayerTest : public UIScreenTest {
 protected:
  DialogLayerTest() {
    group = GameObject::Create("Options");
    group->GetTransform().SetParent(&dialogCanvas->GetTransform(), false);
    groupAlpha = group->AddComponent<CanvasGroup>();

    GameObject* track = GameObject::Create("MusicSlider");
    track->GetTransform().SetParent(&group->GetTransform(), false);
    auto* image = track->AddComponent<Image>();
    image->width = 400;
    image->height = 40;
    slider = track->AddComponent<Slider>();
    GameObject* fill = GameObject::Create("Fill");
    fill->GetTransform().SetParent(&track->GetTransform(), false);
    auto* fillImage = fill->AddComponent<Image>();
    // With its raycast off, the fill leaves touches to the track's image.
    fillImage->raycastTarget = false;
    fillImage->height = 40;
    slider->fillRect = fillImage;
    slider->onValueChanged.Add([this](float v) { values.push_back(v); });
  }

  // Screen point at `t` (0..1) along the slider's track.
  glm::vec2 Along(float t) const { return UiScreen({-200.0f + 400.0f * t, 0.0f}); }

  GameObject* group = nullptr;
  CanvasGroup* groupAlpha = nullptr;
  Slider* slider = nullptr;
  std::vector<float> values;
};

TEST_F(DialogLayerTest, SliderReportsValueChangesFromCode) {
  slider->SetValue(0.5f);
  slider->SetValue(0.5f);  // the same value again tells nobody
  slider->SetValue(3.0f);  // clamped to the top
  slider->SetValue(-1.0f);
  slider->SetValueWithoutNotify(0.25f);
  slider->SetValue(std::numeric_limits<float>::quiet_NaN());  // ignored
  // The repeated 0.5, the silent 0.25 and the NaN leave no entry; 3 arrives as 1 and -1 as 0.
  EXPECT_EQ(values, (std::vector<float>{0.5f, 1.0f, 0.0f}));
  EXPECT_FLOAT_EQ(slider->Value(), 0.25f);
  // A value of 0.25 fills a quarter of the 400 wide track.
  EXPECT_FLOAT_EQ(slider->fillRect->width, 100.0f);

  slider->wholeNumbers = true;
  slider->maxValue = 10.0f;
  slider->SetValue(6.6f);
  EXPECT_FLOAT_EQ(slider->Value(), 7.0f);
}

TEST_F(DialogLayerTest, SliderFollowsATouchAlongItsTrack) {
  Step();
  Down(Along(0.25f));
  Step();
  ASSERT_EQ(values.size(), 1u);
  EXPECT_NEAR(values.back(), 0.25f, 0.01f);
  for (float t : {0.4f, 0.6f, 0.75f}) {
    MoveTo(Along(t));
    Step();
  }
  EXPECT_NEAR(values.back(), 0.75f, 0.01f);
  // Beyond the end of the track the value stops at the maximum.
  MoveTo(Along(1.5f));
  Step();
  Up(Along(1.5f));
  Step();
  EXPECT_FLOAT_EQ(slider->Value(), 1.0f);
  // A drag to the right must not report a step back; equal neighbours would still pass.
  EXPECT_TRUE(std::is_sorted(values.begin(), values.end()));
}

TEST_F(DialogLayerTest, NonInteractableGroupStopsItsControlsButStillTakesTheTouch) {
  groupAlpha->interactable = false;
  std::vector<std::string> log;
  // The tap lands at x = -200 + 320 = 120, inside this 600 wide widget, so a touch let through
  // would show in the log.
  UIObject("Behind", {0, 0}, {600, 200})->AddComponent<EventLog>(&log);
  Step();
  Tap(Along(0.8f));
  EXPECT_TRUE(values.empty());
  EXPECT_TRUE(log.empty());  // the dialog still keeps the touch from the widget behind it
}

TEST_F(DialogLayerTest, CanvasGroupAlphaFadesEverythingBelow) {
  auto* fill = slider->fillRect.Get();
  groupAlpha->alpha = 0.5f;
  EXPECT_FLOAT_EQ(fill->FinalColor().a, 0.5f);
  auto* inner = slider->GetGameObject().AddComponent<CanvasGroup>();
  inner->alpha = 0.5f;
  fill->color.a = 0.8f;
  // Each group multiplies in: 0.8 * 0.5 * 0.5 = 0.2.
  EXPECT_FLOAT_EQ(fill->FinalColor().a, 0.2f);
  inner->ignoreParentGroups = true;
  // The outer group drops out, which leaves 0.8 * 0.5.
  EXPECT_FLOAT_EQ(fill->FinalColor().a, 0.4f);
}

TEST_F(DialogLayerTest, DialogObjectsJoinTheCanvasLayer) {
  Step();
  // No layer was set on these objects by hand; they have it after one frame under the canvas.
  EXPECT_EQ(slider->GetGameObject().Layer(), kDialogLayer);
  EXPECT_EQ(slider->fillRect->GetGameObject().Layer(), kDialogLayer);
  Camera* camera = dialogCanvas->GetComponent<Canvas>()->GetCamera();
  ASSERT_NE(camera, nullptr);
  EXPECT_EQ(camera->cullingMask, Camera::LayerMask({kDialogLayer}));
  EXPECT_GT(camera->depth, 1.0f);  // above the UI camera
}

}  // namespace
