/*
 * Builds the menu scene in code: a camera that clears the screen, a UI root with its own camera,
 * and under that root a menu panel and a level list that trade places by sliding. BuildMainScene
 * adds the manager before the menu, because the menu's buttons call into it, and builds the list
 * before the menu, because the start button needs the list as a target. Each panel has a single
 * tween; the start button plays both forward and the back button plays the same two in reverse.
 */
#include "content/scenes/MainScene.h"

#include "content/dialogs/DialogKit.h"
#include "content/economy/Counters.h"
#include "content/menu/LevelButton.h"
#include "content/menu/MenuWidgets.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/TweenTransform.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UICamera.h"
#include "engine/ui/UIGrid.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UIPlayTween.h"
#include "engine/ui/UIRoot.h"
#include "engine/ui/UIScrollView.h"
#include "engine/ui/UISprite.h"
#include "src/level/LevelsView.h"
#include "src/shell/IDialogService.h"
#include "src/shell/OptionsDialog.h"
#include "src/shell/StartupDialogsController.h"
#include "src/shell/UIManager.h"

namespace mechanova {

namespace {

using menu::kUiLayer;

// Outbound links of the menu.
constexpr const char* kFacebookAppUrl = "fb://page/mechanova.game";
constexpr const char* kFacebookWebUrl = "https://www.facebook.com/mechanova.game";
constexpr const char* kOtherGameUrl =
    "https://play.google.com/store/apps/details?id=com.mechanova.zynthos";
constexpr const char* kContactMailUrl = "mailto:hello@mechanova.game?subject=Mechanova";

// How far the menu and the level list slide when the one replaces the other.
constexpr float kSlide = 2400.0f;
constexpr float kSlideSeconds = 0.45f;

const engine::Color kWhite = engine::Color::FromBytes(255, 251, 241);
const engine::Color kInk = engine::Color::FromBytes(30, 42, 74);

// A slide of `object` from `from` to `to`, played by the start and back buttons.
void AddSlide(engine::GameObject& object, glm::vec2 from, glm::vec2 to) {
  auto* tween = object.AddComponent<engine::TweenPosition>();
  tween->from = {from, 0.0f};
  tween->to = {to, 0.0f};
  tween->duration = kSlideSeconds;
  tween->method = engine::UITweener::Method::EaseInOut;
  // The object is placed at the start of its slide straight away, so the panel is where it belongs
  // before a button is pressed.
  object.GetTransform().SetLocalPosition({from, 0.0f});
}

// Each call puts one more player on the button, so a button given two calls moves two targets with
// one press. Reverse runs the target's own tween from its end back to its start, so the target
// must already have its slide.
engine::UIPlayTween* AddPlay(engine::GameObject& button, engine::GameObject& target, bool forward) {
  auto* play = button.AddComponent<engine::UIPlayTween>();
  play->tweenTarget = &target;
  play->playDirection =
      forward ? engine::UITweener::Direction::Forward : engine::UITweener::Direction::Reverse;
  return play;
}

template <class F>
void OnClick(engine::UIButton* button, F action) {
  button->onClick.Add(std::move(action));
}

engine::GameObject* BuildUIRoot(engine::Scene& scene) {
  auto* root = engine::GameObject::Create("UI Root", &scene);
  root->SetLayer(kUiLayer);
  root->AddComponent<engine::UIRoot>()->manualHeight = 1080;
  auto* cameraObject = menu::Child(*root, "UICamera");
  auto* camera = cameraObject->AddComponent<engine::Camera>();
  camera->depth = 1.0f;
  // Clearing depth alone keeps the colour already in the frame, so the UI is laid over what the
  // main camera has filled in.
  camera->clearFlags = engine::CameraClearFlags::Depth;
  camera->cullingMask = engine::Camera::LayerMask({kUiLayer});
  cameraObject->AddComponent<engine::UICamera>();
  return root;
}

// A round button with a picture on it and a localized caption below.
engine::UIButton* RoundMenuButton(engine::GameObject& parent, const std::string& name, glm::vec2 at,
                                  const std::string& icon, const std::string& captionKey) {
  engine::UIButton* button = menu::Button(parent, name, "ButtonRound", at, {150, 150}, 4);
  menu::Sprite(button->GetGameObject(), "Icon", icon, {0, 6}, {84, 84}, 5);
  if (!captionKey.empty()) {
    // The caption hangs on the parent, not on the button, so its place is worked out from the
    // button's: a button at y -315 has its caption at -417. An empty key leaves the caption out.
    menu::Label(parent, name + "Caption", captionKey, at + glm::vec2(0, -102), {240, 52}, 34, 4,
                kWhite, kInk);
  }
  return button;
}

engine::UIButton* WideMenuButton(engine::GameObject& parent, const std::string& name, glm::vec2 at,
                                 glm::ivec2 size, const std::string& sprite, const std::string& key,
                                 int fontSize) {
  engine::UIButton* button = menu::Button(parent, name, sprite, at, size, 4);
  // The label is sized from the button: 90 less in width and half the height, so the 560 by 180
  // play button gets a 470 by 90 label.
  menu::Label(button->GetGameObject(), "Label", key, {0, 8}, {size.x - 90, size.y / 2}, fontSize, 5,
              kWhite, kInk);
  return button;
}

engine::GameObject* BuildMenu(engine::GameObject& root, UIManager& manager,
                              engine::GameObject& levels) {
  engine::GameObject* menuPanel = menu::Child(root, "Menu");
  AddSlide(*menuPanel, {0, 0}, {-kSlide, 0});
  menu::Sprite(*menuPanel, "Logo", "Art/Splash/Logo", {0, 290}, {1000, 400}, 3);

  engine::UIButton* start = WideMenuButton(*menuPanel, UIManager::StartButton, {0, 10}, {560, 180},
                                           "Art/Dialogs/ButtonOrange", "ButtonPlay", 70);
  // One press runs both slides. The menu goes from 0 to -2400 while the list comes from 2400 to 0
  // over the same time and easing, so the two stay 2400 apart all the way.
  AddPlay(start->GetGameObject(), *menuPanel, true);
  AddPlay(start->GetGameObject(), levels, true);

  engine::UIButton* options = WideMenuButton(*menuPanel, "ButtonOptions", {0, -165}, {420, 140},
                                             "Art/Dialogs/ButtonGreen", "ButtonOptions", 48);
  OnClick(options, [] {
    // The service is looked up when the button is pressed, not while the scene is built, so it may
    // be registered later. Without one the press does nothing.
    if (ServiceLocator::Has<IDialogService>()) {
      ServiceLocator::Get<IDialogService>()->Open<OptionsDialog>();
    }
  });

  // The click handlers keep a handle instead of a raw pointer and resolve it on each press, so a
  // press after the manager is gone does nothing. The helper below turns a member function of the
  // manager into such a handler.
  engine::Handle<UIManager> m(&manager);
  auto call = [m](void (UIManager::*what)()) {
    return [m, what] {
      if (UIManager* manager = m.Get()) (manager->*what)();
    };
  };
  // The four round buttons share this height and stand 300 apart; their captions are 240 wide,
  // which leaves 60 between neighbours.
  float y = -315.0f;
  OnClick(RoundMenuButton(*menuPanel, "ButtonMoreGames", {-450, y}, "Art/Dialogs/Icons/Store",
                          "ButtonMoreGames"),
          call(&UIManager::Zynthos));
  OnClick(RoundMenuButton(*menuPanel, "ButtonFollowUs", {-150, y}, "Art/Dialogs/Icons/Share",
                          "ButtonFollowUs"),
          call(&UIManager::OpenFacebookUrl));
  OnClick(RoundMenuButton(*menuPanel, "ButtonContactUs", {150, y}, "Art/Dialogs/Icons/Mail",
                          "ButtonContactUs"),
          call(&UIManager::RateUs));
  OnClick(RoundMenuButton(*menuPanel, "ButtonExit", {450, y}, "Art/UI/Icons/Back", "ButtonExit"),
          call(&UIManager::Exit));
  return menuPanel;
}

// What the caller needs to wire the back button once the menu exists: the panel that slides and
// the object that is clicked.
struct LevelsScreen {
  engine::GameObject* levels;
  engine::GameObject* back;
};

LevelsScreen BuildLevels(engine::GameObject& root) {
  engine::GameObject* levels = menu::Child(root, "Levels");
  // The list waits to the right of the view. Its 1720 wide window then begins at 2400 - 860 =
  // 1540, while a 16:9 view 1080 high ends at 960.
  AddSlide(*levels, {kSlide, 0}, {0, 0});
  menu::Label(*levels, "TitleLevels", "TitleLevels", {0, 440}, {1100, 110}, 76, 3, kWhite, kInk);

  // The list: a window over a grid of eight buttons a row, dragged up and down.
  engine::GameObject* scroll = menu::Child(*levels, "LevelsScroll", {0, -60});
  auto* panel = scroll->AddComponent<engine::UIPanel>();
  panel->clipping = engine::UIPanel::Clipping::Clip;
  // Centre first, then size: a window 1720 by 780 around the scroll object. Eight cells of 210
  // take 1680 of that width, so a change to the columns or the cell width has to be checked
  // against it.
  panel->baseClipRegion = {0.0f, 0.0f, 1720.0f, 780.0f};
  panel->depth = 1;
  auto* view = scroll->AddComponent<engine::UIScrollView>();
  view->movement = engine::UIScrollView::Movement::Vertical;
  // Half the window's height less half a cell puts the centre of the first row at 290, so the
  // row's top edge meets the window's top at 390.
  engine::GameObject* grid = menu::Child(*scroll, "Grid", {0, 390.0f - 100.0f});
  auto* layout = grid->AddComponent<engine::UIGrid>();
  layout->arrangement = engine::UIGrid::Arrangement::Horizontal;
  layout->maxPerLine = 8;
  layout->cellWidth = 210.0f;
  layout->cellHeight = 200.0f;
  layout->pivot = engine::UIPivot::Top;
  // No level buttons are made here; the view is only told which template to use for them.
  grid->AddComponent<LevelsView>()->ItemPerfab = kLevelButtonTemplate;

  // Back hangs on the level panel and not in the scroll window, so it slides with the list but
  // does not scroll. Its lower edge at 440 - 65 = 375 stays above the window's top at -60 + 390 =
  // 330.
  engine::UIButton* back =
      menu::Button(*levels, "ButtonBack", "ButtonRound", {-800, 440}, {130, 130}, 4);
  menu::Sprite(back->GetGameObject(), "Icon", "Art/UI/Icons/Back", {0, 5}, {74, 74}, 5);
  return {levels, &back->GetGameObject()};
}

void BuildMusic(engine::Scene& scene) {
  auto* music = engine::GameObject::Create("Music", &scene);
  engine::AudioSourceSettings settings;
  settings.clip = engine::AudioClip::Load("music_build");
  settings.output = &engine::AudioMixer::Main().Music();
  settings.loop = true;
  settings.volume = 0.8f;
  music->AddComponent<engine::AudioSource>(settings);
}

}  // namespace

void BuildMainScene(engine::Scene& scene) {
  auto* cameraObject = engine::GameObject::Create("MainCamera", &scene);
  cameraObject->SetTag("MainCamera");
  auto* camera = cameraObject->AddComponent<engine::Camera>();
  camera->backgroundColor = engine::Color::FromBytes(27, 75, 138);
  // An empty mask draws no layer, so this camera only fills the screen with its colour. The
  // background picture, 2400 wide in a view 1080 high, covers shapes up to about 2.22 to 1; on
  // wider screens this colour shows at the sides.
  camera->cullingMask = 0;

  engine::GameObject* root = BuildUIRoot(scene);
  menu::Sprite(*root, "Background", "Art/Splash/SplashBackground", {0, 0}, {2400, 1350}, 0);

  auto* manager = root->AddComponent<UIManager>();
  manager->FacebookAppUrl = kFacebookAppUrl;
  manager->FacebookWebUrl = kFacebookWebUrl;
  manager->OtherGameUrl = kOtherGameUrl;
  manager->ContactMailUrl = kContactMailUrl;
  root->AddComponent<StartupDialogsController>();

  LevelsScreen levels = BuildLevels(*root);
  engine::GameObject* menuPanel = BuildMenu(*root, *manager, *levels.levels);
  // Back plays the start button's slides in reverse.
  AddPlay(*levels.back, *menuPanel, false);
  AddPlay(*levels.back, *levels.levels, false);

  // The counters go on a canvas of their own, outside both sliding panels, so they are not carried
  // along when menu and list change places.
  AddEconomyCounters(*dialog_kit::CreateDialogCanvas(&scene));
  BuildMusic(scene);
}

}  // namespace mechanova
