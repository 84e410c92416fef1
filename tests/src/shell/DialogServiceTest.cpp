// Dialogs open by class, stack, close once, animate on real time and keep the toolkit's
// input blocked until half a second after the last one closed.
#include <gtest/gtest.h>

#include "ShellFixture.h"
#include "content/dialogs/DialogKit.h"
#include "engine/scene/Templates.h"
#include "engine/ui/UIBoxCollider.h"
#include "engine/ui/UIRoot.h"
#include "engine/ui/UISprite.h"
#include "src/core/MainBootstrapper.h"
#include "src/shell/DialogService.h"

namespace mechanova::tests {
namespace {

// Builds small dialogs from templates registered by the tests and opens them through the dialog
// service, in a scene with a canvas and one toolkit button behind it. An open dialog blocks the
// toolkit's input, which the tests follow through UICamera::IsDisabled and the clicks counted on
// that button. Closing makes the service forget the dialog at once, while its object lives on
// until the closing animation ends, so handles are used to see it go. Seconds moves time to points
// just before and just after an expected change, which pins the moment down from both sides.
class FirstDialog : public BaseDialog {
 public:
  // Counts the runs of OnOpen, so one opening can be told from a repeated one.
  int opened = 0;
  bool flag = false;

 protected:
  void OnOpen(const DialogParams& param) override {
    ++opened;
    flag = FirstParam(param, false);
  }
};
class SecondDialog : public BaseDialog {};
// Gets a path in one test but no template behind it, to see how Open fails.
class NoTemplateDialog : public BaseDialog {};

// Two registrations work together: the locator leads from the class to a path, and the template
// under that path builds the dialog. With the first alone Open throws, as NoTemplateDialog shows.
template <class T>
void RegisterTestDialog(const std::string& path) {
  engine::Templates::Register(path, [](engine::GameObject& root) {
    auto* dialog = root.AddComponent<T>();
    engine::GameObject* body = dialog_kit::Frame(root, *dialog, {800, 500}, "TitleOptions");
    auto* ok = dialog_kit::ActionButton(*body, "ButtonOk", dialog_kit::ButtonColour::Green,
                                        {0, -120}, {300, 120}, "ButtonOk");
    // The click callback outlives this function, so it holds a handle and not the pointer. Once
    // the dialog is destroyed the handle yields null and a late click does nothing.
    engine::Handle<T> self(dialog);
    ok->onClick.Add([self] {
      if (T* d = self.Get()) d->Close();
    });
  });
  ResourceLocator::Register<T>(path);
}

class DialogServiceTest : public ShellTest {
 protected:
  DialogServiceTest() {
    RegisterTestDialog<FirstDialog>("Dialogs/FirstDialog");
    RegisterTestDialog<SecondDialog>("Dialogs/SecondDialog");
    engine::SceneManager::RegisterScene("Dialogs", [](engine::Scene& scene) {
      engine::GameObject::Create("Bootstrapper", &scene)->AddComponent<MainBootstrapper>();
      dialog_kit::CreateDialogCanvas(&scene);
      // A toolkit button behind the dialogs, to see when the input block lets it through.
      auto* root = engine::GameObject::Create("UI Root", &scene);
      root->SetLayer(5);
      root->AddComponent<engine::UIRoot>();
      auto* cameraObject = engine::GameObject::Create("UICamera", &scene);
      cameraObject->SetLayer(5);
      cameraObject->GetTransform().SetParent(&root->GetTransform(), false);
      auto* camera = cameraObject->AddComponent<engine::Camera>();
      // This camera draws layer 5 alone, so the root, the camera and the button are all put on
      // that layer.
      camera->cullingMask = engine::Camera::LayerMask({5});
      cameraObject->AddComponent<engine::UICamera>();
      auto* widget = engine::GameObject::Create("Behind", &scene);
      widget->SetLayer(5);
      widget->GetTransform().SetParent(&root->GetTransform(), false);
      // Well off centre, so the 800 by 500 frame of a dialog does not lie over the button and a
      // tap there meets only the shade.
      widget->GetTransform().SetLocalPosition({700, 400, 0});
      widget->AddComponent<engine::UISprite>("ButtonWide");
      widget->AddComponent<engine::UIBoxCollider>();
    });
    engine::SceneManager::LoadScene("Dialogs");
    // Looked up only after the scene is loaded, because the start-up component is part of that
    // scene.
    dialogs = ServiceLocator::Get<IDialogService>();
    behindClicks = 0;
    engine::UIEventListener::Get(*engine::GameObject::Find("Behind"))->onClick.Add([this] {
      ++behindClicks;
    });
    Step();
  }
  // Only its own templates: the game's stay for the suites after this one.
  ~DialogServiceTest() override {
    engine::Templates::UnRegister("Dialogs/FirstDialog");
    engine::Templates::UnRegister("Dialogs/SecondDialog");
  }

  IDialogService* dialogs = nullptr;
  int behindClicks = 0;
};

TEST_F(DialogServiceTest, OpensUnderTheCanvasWithItsParametersAndClosesOnce) {
  int closed = 0;
  auto* first = dialogs->Open<FirstDialog>(false, [&] { ++closed; }, {true});
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->opened, 1);
  EXPECT_TRUE(first->flag);
  EXPECT_TRUE(first->IsOpened());
  EXPECT_EQ(first->GetTransform().Parent(),
            &engine::GameObject::Find("DialogCanvas")->GetTransform());
  EXPECT_EQ(dialogs->GetOpenedDialog<FirstDialog>(), first);

  // The second call meets a dialog that is already closing and must not run the close callback
  // again, so the count stays at 1.
  first->Close();
  first->Close();
  EXPECT_EQ(closed, 1);
  EXPECT_FALSE(dialogs->HasOpenedDialogs());  // untracked as soon as it starts closing
  // The handle turns false when the object is destroyed, which has to happen between 0.8 and 1.0
  // seconds after the close.
  engine::Handle<engine::GameObject> object(&first->GetGameObject());
  Seconds(0.8);
  EXPECT_TRUE(object);  // still sinking away
  Seconds(0.2);
  EXPECT_FALSE(object);
}

TEST_F(DialogServiceTest, DialogsNeedingTheInternetOrATemplateOpenNothing) {
  // The first argument asks for an internet connection. A refused opening returns null and must
  // leave neither a tracked dialog nor blocked input behind.
  EXPECT_EQ(dialogs->Open<FirstDialog>(true), nullptr);
  EXPECT_FALSE(dialogs->HasOpenedDialogs());
  EXPECT_FALSE(engine::UICamera::IsDisabled);
  ResourceLocator::Register<NoTemplateDialog>("Dialogs/NoTemplateDialog");
  try {
    dialogs->Open<NoTemplateDialog>();
    // Reached only if Open returns normally; without it a missing exception would let the test
    // pass.
    ADD_FAILURE() << "expected the resource error";
  } catch (const RegistryError& e) {
    EXPECT_STREQ(e.what(), "Resource not available.");
  }
  // The exception must not leave the input blocked, as there is no dialog whose closing would
  // release it.
  EXPECT_FALSE(engine::UICamera::IsDisabled);
}

TEST_F(DialogServiceTest, StackNewestLastAndReopeningAClassTracksTheNewerOne) {
  EXPECT_EQ(dialogs->GetLastDialog(), nullptr);
  auto* first = dialogs->Open<FirstDialog>();
  auto* second = dialogs->Open<SecondDialog>();
  EXPECT_EQ(dialogs->GetLastDialog(), second);
  second->Close();
  EXPECT_EQ(dialogs->GetLastDialog(), first);

  auto* again = dialogs->Open<FirstDialog>();
  EXPECT_NE(again, first);
  EXPECT_EQ(dialogs->GetOpenedDialog<FirstDialog>(), again);
  first->Close();  // closing either instance forgets the class
  EXPECT_EQ(dialogs->GetOpenedDialog<FirstDialog>(), nullptr);
  EXPECT_FALSE(dialogs->HasOpenedDialogs());
  // The newer dialog is no longer tracked but is still on screen: forgetting a class does not
  // close its other instance.
  EXPECT_TRUE(again->IsOpened());
}

TEST_F(DialogServiceTest, InputStaysBlockedUntilHalfASecondAfterTheLastClose) {
  auto behind = GetPlayer().ScreenPointOf("Behind");
  ASSERT_TRUE(behind);
  // This first tap shows that the button can be reached, so an unchanged count later means that
  // the tap was stopped.
  TapAt(*behind);
  EXPECT_EQ(behindClicks, 1);

  dialogs->Open<FirstDialog>();
  auto* second = dialogs->Open<SecondDialog>();
  Seconds(1.0);
  EXPECT_TRUE(engine::UICamera::IsDisabled);
  TapAt(*behind);
  EXPECT_EQ(behindClicks, 1);  // the shade takes it

  second->Close();
  Seconds(1.0);
  EXPECT_TRUE(engine::UICamera::IsDisabled);  // the first is still open

  // The player closes the last one with its button.
  ASSERT_TRUE(TapOn("ButtonOk"));
  EXPECT_FALSE(dialogs->HasOpenedDialogs());
  // The two checks stand at 0.4 and 0.55 seconds after the tap, either side of the half second.
  Seconds(0.4);
  EXPECT_TRUE(engine::UICamera::IsDisabled);
  Seconds(0.15);
  EXPECT_FALSE(engine::UICamera::IsDisabled);
  Seconds(0.5);  // the dialog is gone
  TapAt(*behind);
  EXPECT_EQ(behindClicks, 2);
}

TEST_F(DialogServiceTest, ReleaseCountsFromTheLastCloseNotTheFirst) {
  auto* first = dialogs->Open<FirstDialog>();
  auto* second = dialogs->Open<SecondDialog>();
  first->Close();
  Seconds(0.3);
  second->Close();
  Seconds(0.3);  // 0.6 s after the first close, 0.3 s after the last
  EXPECT_TRUE(engine::UICamera::IsDisabled);
  // Now 0.55 seconds after the second close, so the half second counted from there has passed.
  Seconds(0.25);
  EXPECT_FALSE(engine::UICamera::IsDisabled);
}

TEST_F(DialogServiceTest, AnimatesInAndOutWhileTheGameIsPaused) {
  // Scaled time stands still from here on, so any progress in the animation has to come from real
  // time.
  engine::Time::SetTimeScale(0.0f);
  auto* first = dialogs->Open<FirstDialog>();
  engine::CanvasGroup* body = first->_dialogPart.Get();
  ASSERT_NE(body, nullptr);
  // Before any time passes the body is fully transparent and raised by kDropHeight; it fades in
  // while it drops to 0.
  EXPECT_FLOAT_EQ(body->alpha, 0.0f);
  EXPECT_FLOAT_EQ(body->GetTransform().LocalPosition().y, BaseDialog::kDropHeight);
  Seconds(0.4);
  EXPECT_GT(body->alpha, 0.2f);
  EXPECT_LT(body->GetTransform().LocalPosition().y, 10.0f);  // overshoots below, then settles
  Seconds(0.5);
  EXPECT_FLOAT_EQ(body->alpha, 1.0f);
  EXPECT_NEAR(body->GetTransform().LocalPosition().y, 0.0f, 0.01f);

  engine::Handle<engine::GameObject> object(&first->GetGameObject());
  first->Close();
  // After 0.55 seconds the body has faded out but is still there to be read through the plain
  // pointer; the object's removal is checked at 0.95 seconds.
  Seconds(0.55);
  EXPECT_FLOAT_EQ(body->alpha, 0.0f);
  Seconds(0.4);
  EXPECT_FALSE(object);
  EXPECT_FALSE(engine::UICamera::IsDisabled);
}

}  // namespace
}  // namespace mechanova::tests
