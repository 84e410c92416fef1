// Scroll views with centre-on-child, and text inputs.
#include <gtest/gtest.h>

#include "UITestScene.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIGrid.h"
#include "engine/ui/UIInput.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UIScrollView.h"

using namespace engine;
using namespace ui_test;

namespace {

class ScrollTest : public UIScreenTest {
 protected:
  // A horizontal list 800 units wide showing 20 buttons 200 units apart.
  ScrollTest() {
    list = GameObject::Create("LevelList");
    list->SetLayer(kUiLayer);
    list->GetTransform().SetParent(&root->GetTransform(), false);
    auto* panel = list->AddComponent<UIPanel>();
    panel->clipping = UIPanel::Clipping::Clip;
    panel->baseClipRegion = {0, 0, 800, 300};
    view = list->AddComponent<UIScrollView>();
    // Gaps between buttons still scroll: a touch area over the window that stays put.
    GameObject* background = GameObject::Create("ListBackground");
    background->SetLayer(kUiLayer);
    background->GetTransform().SetParent(&root->GetTransform(), false);
    background->GetTransform().SetLocalPosition({0, 0, 1});
    auto* area = background->AddComponent<UIBoxCollider>();
    area->size = {800, 300};
    background->AddComponent<UIDragScrollView>()->scrollView = view;
    GameObject* gridObject = GameObject::Create("Grid");
    gridObject->SetLayer(kUiLayer);
    gridObject->GetTransform().SetParent(&list->GetTransform(), false);
    gridObject->GetTransform().SetLocalPosition({-300, 0, 0});
    grid = gridObject->AddComponent<UIGrid>();
    for (int i = 0; i < 20; ++i) {
      GameObject* b = UIObject("Level" + std::to_string(i + 1), {0, 0}, {180, 180}, gridObject);
      b->AddComponent<UIButton>()->onClick.Add([this, i] { clicked = i + 1; });
      b->AddComponent<UIDragScrollView>();
      buttons.push_back(b);
    }
    grid->Reposition();
  }

  // Where a button is now, in UI units from the window's centre.
  float ShownX(int index) const {
    return buttons[index]->GetTransform().Position().x - root->GetTransform().Position().x;
  }

  GameObject* list = nullptr;
  UIScrollView* view = nullptr;
  UIGrid* grid = nullptr;
  std::vector<GameObject*> buttons;
  int clicked = 0;
};

TEST_F(ScrollTest, CentreOnChildBringsTheButtonToTheMiddle) {
  Step();
  auto* center = buttons[9]->AddComponent<UICenterOnChild>();
  center->SetEnabled(false);
  ASSERT_TRUE(Host().StepUntil([&] { return !list->GetComponent<SpringPanel>()->Enabled(); }));
  EXPECT_NEAR(ShownX(9), 0.0f, 1.0f);
  // The window moved over the content, not away from the screen.
  EXPECT_NEAR(list->GetComponent<UIPanel>()->WorldClipBounds().center.x,
              root->GetTransform().Position().x, 0.01f);

  // Near the end the list stops at its last button instead of showing empty space.
  buttons[19]->AddComponent<UICenterOnChild>();
  ASSERT_TRUE(Host().StepUntil([&] { return !list->GetComponent<SpringPanel>()->Enabled(); }));
  EXPECT_NEAR(ShownX(19), 400.0f - 90.0f, 1.0f);
}

TEST_F(ScrollTest, DraggingOverButtonsScrollsWithoutClickingAndATapClicks) {
  Step();
  float before = ShownX(0);
  DragPath(UiScreen({300, 0}), UiScreen({0, 0}));
  EXPECT_EQ(clicked, 0);
  Host().StepSeconds(1.0);
  EXPECT_LT(ShownX(0), before - 250.0f);

  // A button scrolled out of the window cannot be touched through the clipping.
  int hidden = -1;
  for (int i = 0; i < 20; ++i) {
    if (ShownX(i) < -450.0f && ShownX(i) > -700.0f) hidden = i;
  }
  ASSERT_GE(hidden, 0);
  Tap(UiScreen({ShownX(hidden), 0}));
  EXPECT_EQ(clicked, 0);

  // Flung back past the start, the list springs back so that it begins at the window's edge.
  DragPath(UiScreen({-300, 0}), UiScreen({350, 0}), 3);
  Host().StepSeconds(2.0);
  EXPECT_NEAR(ShownX(0), -310.0f, 1.0f);
  Tap(UiScreen({-310, 0}));
  EXPECT_EQ(clicked, 1);
}

class InputFieldTest : public UIScreenTest {};

TEST_F(InputFieldTest, TypedDigitsFillTheFieldAndReturnSubmits) {
  GameObject* field = UIObject("TimerInput", {0, 0}, {300, 80});
  auto* label = field->AddComponent<UILabel>();
  auto* input = field->AddComponent<UIInput>();
  input->validation = UIInput::Validation::Integer;
  input->characterLimit = 4;
  input->defaultText = "0";
  int submitted = 0;
  input->onSubmit.Add([&] { ++submitted; });
  Step();
  EXPECT_EQ(label->Text(), "0");

  Tap(UiScreen({0, 0}));
  EXPECT_TRUE(input->IsSelected());
  Push(InputInjector::Text("1a2-0"));  // letters and a late minus are not a whole number
  Step();
  EXPECT_EQ(input->Value(), "120");
  Push(InputInjector::KeyDown(KeyCode::Backspace));
  Step();
  Push(InputInjector::KeyUp(KeyCode::Backspace));
  Push(InputInjector::Text("99"));
  Step();
  EXPECT_EQ(input->Value(), "1299");  // "12" then "99"; a fifth digit would pass the limit
  Push(InputInjector::Text("7"));
  Step();
  EXPECT_EQ(input->Value(), "1299");
  Push(InputInjector::KeyDown(KeyCode::Return));
  Step();
  EXPECT_EQ(submitted, 1);
  EXPECT_FALSE(input->IsSelected());
  EXPECT_EQ(label->Text(), "1299");

  // A press elsewhere takes the keyboard away without submitting.
  Tap(UiScreen({0, 0}));
  EXPECT_TRUE(input->IsSelected());
  Tap(UiScreen({0, 400}));
  EXPECT_FALSE(input->IsSelected());
  EXPECT_EQ(submitted, 1);
}

}  // namespace
