/*
 * Registers the game's scenes and builds the first of them: the bootstrapper, the splash, then the
 * services and the timed move to the menu. BuildSplash makes the camera, background and name and
 * hands them to SplashFit, which fits them to the screen again each frame. The name sits in a
 * holder so that two scales can work together: the fit is set on the holder, the breathing
 * animation on the child.
 */
#include <algorithm>

#include "content/Content.h"
#include "content/scenes/GameScene.h"
#include "content/scenes/MainScene.h"
#include "content/scenes/Scenes.h"
#include "content/scenes/StartFlow.h"
#include "engine/render/Animator.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "src/core/MainBootstrapper.h"

namespace mechanova {

namespace {

// The splash is drawn for a full-screen look: one texel per SVG unit suits a 1080p screen.
constexpr float kSplashPixelsPerUnit = 100.0f;

// Keeps the splash covering the screen whatever its shape: the background fills it (cropped
// on the long side) and the name stays inside the width.
class SplashFit : public engine::Component {
 public:
  engine::Handle<engine::Camera> camera;
  engine::Handle<engine::SpriteRenderer> background;
  engine::Handle<engine::Transform> logo;
  // The divisor in Fit. It stays at 1 by 1 when the name's sprite does not load, which keeps the
  // division away from zero.
  glm::vec2 logoSize{1.0f};

 protected:
  void Start() override { Fit(); }
  // Fitting again each frame follows a window that is resized or turned while the splash shows.
  void LateUpdate() override { Fit(); }

 private:
  void Fit() {
    engine::Camera* cam = camera.Get();
    engine::SpriteRenderer* bg = background.Get();
    if (!cam || !bg || !bg->GetSprite()) return;
    glm::vec2 size = bg->GetSprite()->Size();
    float aspect = static_cast<float>(engine::Screen::Width()) / engine::Screen::Height();
    // The orthographic size is half the visible height. Take a background of 24 by 13.5: at aspect
    // 2 the size is 24 / 2 * 0.5 = 6, so the full width shows and 0.75 is cropped at top and
    // bottom; at aspect 1.5 it is 6.75, so the full height shows and the sides are cropped.
    cam->orthographicSize = aspect > size.x / size.y ? size.x / aspect * 0.5f : size.y * 0.5f;
    if (engine::Transform* t = logo.Get()) {
      float visibleWidth = cam->orthographicSize * 2.0f * aspect;
      // The name may take 80% of the visible width and is never enlarged: a name 10 wide in a view
      // 10 wide is scaled to 0.8, in a view 20 wide it stays at 1.
      float scale = std::min(1.0f, visibleWidth * 0.8f / logoSize.x);
      t->SetLocalScale({scale, scale, 1.0f});
    }
  }
};

void BuildSplash(engine::Scene& scene) {
  auto* cameraObject = engine::GameObject::Create("SplashCamera", &scene);
  cameraObject->SetTag("MainCamera");
  cameraObject->GetTransform().SetPosition({0, 0, -10});
  auto* camera = cameraObject->AddComponent<engine::Camera>();
  camera->backgroundColor = engine::Color::FromBytes(27, 75, 138);

  auto* splash = engine::GameObject::Create("Splash", &scene);
  auto* fit = splash->AddComponent<SplashFit>();
  fit->camera = camera;

  auto* background = engine::GameObject::Create("SplashBackground", &scene);
  background->GetTransform().SetParent(&splash->GetTransform(), false);
  background->GetTransform().SetLocalPosition({0, 0, 1});
  fit->background = background->AddComponent<engine::SpriteRenderer>(
      engine::Sprite::Load("Art/Splash/SplashBackground", kSplashPixelsPerUnit));

  auto* holder = engine::GameObject::Create("LogoHolder", &scene);
  holder->GetTransform().SetParent(&splash->GetTransform(), false);
  holder->GetTransform().SetLocalPosition({0, 1.1f, 0});
  auto* logo = engine::GameObject::Create("Logo", &scene);
  logo->GetTransform().SetParent(&holder->GetTransform(), false);
  auto logoSprite = engine::Sprite::Load("Art/Splash/Logo", kSplashPixelsPerUnit);
  auto* logoRenderer = logo->AddComponent<engine::SpriteRenderer>(logoSprite);
  logoRenderer->sortingOrder = 1;
  fit->logo = &holder->GetTransform();
  if (logoSprite) fit->logoSize = logoSprite->Size();

  // A slow breath of the name while the game gets ready.
  auto* breath = logo->AddComponent<engine::Animator>();
  engine::AnimatorState idle;
  idle.name = "Breathe";
  idle.clip.length = 2.4f;
  // The last key repeats the first and falls on the clip's end at 2.4, so a repeat starts without
  // a jump.
  idle.clip.tracks.push_back(engine::AnimationTrack::Keys(
      "", engine::AnimatedProperty::LocalScale,
      {{0.0f, {1, 1, 1}}, {1.2f, {1.03f, 1.03f, 1}}, {2.4f, {1, 1, 1}}}));
  breath->AddState(idle);
}

void BuildStartScene(engine::Scene& scene) {
  auto* boot = engine::GameObject::Create("Bootstrapper", &scene);
  boot->AddComponent<MainBootstrapper>();
  BuildSplash(scene);
  BuildStartFlow(scene);
}

}  // namespace

void RegisterScenes() {
  engine::SceneManager::RegisterScene(kStartScene, BuildStartScene);
  engine::SceneManager::RegisterScene(kMainScene, BuildMainScene);
  RegisterGameScene();
}

}  // namespace mechanova
