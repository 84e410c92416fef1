/*
 * Assembles the game scene in code: the world with its camera and background, the interface, and
 * the level editor's controls. BuildGameScene is registered under kGameScene and finds its level
 * in NextGameScene, which callers fill before loading. It creates GameManager and LevelBuilder
 * first, and the Build functions then store the widgets they make in fields of those two, which
 * work the scene from there. Clicks travel the other way, from button callbacks through handles to
 * the manager or builder.
 */
#include "content/scenes/GameScene.h"

#include <string>

#include "content/controls/ConstructionControls.h"
#include "content/dialogs/DialogKit.h"
#include "content/economy/Counters.h"
#include "content/parts/PartCatalogue.h"
#include "content/parts/PhysicsLayers.h"
#include "content/scenes/GameSceneShell.h"
#include "content/scenes/Scenes.h"
#include "content/scenes/StartFlow.h"
#include "content/tutorial/TutorialPointers.h"
#include "engine/render/Camera.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/UIBoxCollider.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UICamera.h"
#include "engine/ui/UIGrid.h"
#include "engine/ui/UIInput.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIRoot.h"
#include "engine/ui/UISprite.h"
#include "src/core/MainBootstrapper.h"
#include "src/level/GameManager.h"
#include "src/level/GameZone.h"
#include "src/level/LevelBuilder.h"
#include "src/media/LocalizedLabel.h"
#include "src/shell/ScenesManager.h"

namespace mechanova {

// One setup for the whole process, made on the first call and returned by reference so that
// callers assign through it. It keeps its value until someone overwrites it; building the scene
// does not clear it.
GameSceneSetup& NextGameScene() {
  static GameSceneSetup setup;
  return setup;
}

namespace {

using engine::Color;
using engine::GameObject;

// The backgrounds are 20 x 11.25 world units; the camera shows their height.
constexpr float kBackgroundHalfHeight = 5.625f;

const Color kInk = Color::FromBytes(30, 42, 74);
const Color kPaper = Color::FromBytes(255, 251, 241);

// The position is relative to the parent, so the interface moves as one with its root. The layer
// is set on every child because the UI camera draws only kUiLayer.
GameObject* UiChild(GameObject& parent, const std::string& name, glm::vec2 position) {
  GameObject* object = GameObject::Create(name, &parent.GetScene());
  object->SetLayer(kUiLayer);
  object->GetTransform().SetParent(&parent.GetTransform(), false);
  object->GetTransform().SetLocalPosition({position, 0.0f});
  return object;
}

engine::UISprite* Picture(GameObject& object, const std::string& sprite, glm::ivec2 size,
                          int depth) {
  auto* picture = object.AddComponent<engine::UISprite>(sprite);
  picture->width = size.x;
  picture->height = size.y;
  picture->depth = depth;
  return picture;
}

// Gives outlined text by default; a caller that wants it plain changes the returned label, as the
// level message does. Pass a higher depth than the picture behind it, or the words may be covered.
engine::UILabel* Text(GameObject& object, const std::string& text, glm::ivec2 size, int fontSize,
                      int depth, Color colour = kPaper) {
  auto* label = object.AddComponent<engine::UILabel>(text);
  label->width = size.x;
  label->height = size.y;
  label->fontSize = fontSize;
  label->depth = depth;
  label->color = colour;
  label->fontStyle = engine::UILabel::FontStyle::Bold;
  label->effectStyle = engine::UILabel::Effect::Outline;
  label->effectColor = kInk;
  label->effectDistance = {3.0f, 3.0f};
  return label;
}

// A round button with an icon from the UI art.
engine::UIButton* RoundButton(GameObject& root, const std::string& name, glm::vec2 position,
                              const std::string& icon, int size) {
  GameObject* object = UiChild(root, name, position);
  Picture(*object, "ButtonRound", {size, size}, 10);
  object->AddComponent<engine::UIBoxCollider>();
  auto* button = object->AddComponent<engine::UIButton>();
  button->pressedSprite = "ButtonRoundPressed";
  // The icon scales with the button and sits a little above its centre: size 220 gives an icon 220
  // * 11 / 20 = 121 wide, raised by 8.8. It is one depth above the button's picture.
  GameObject* iconObject = UiChild(*object, "Icon", {0.0f, size * 0.04f});
  Picture(*iconObject, icon, {size * 11 / 20, size * 11 / 20}, 11);
  return button;
}

void BuildWorld(engine::Scene& scene, LevelBuilder& builder) {
  GameObject* cameraObject = GameObject::Create("GameCamera", &scene);
  cameraObject->SetTag("MainCamera");
  cameraObject->GetTransform().SetPosition({0.0f, 0.0f, -10.0f});
  auto* camera = cameraObject->AddComponent<engine::Camera>();
  camera->orthographicSize = kBackgroundHalfHeight;
  camera->backgroundColor = Color::FromBytes(27, 75, 138);
  // Sets every layer bit except the interface's and the dialogs', so this camera does not draw
  // them a second time. A layer numbered 5, for example, is bit 1 << 5 = 32, which the complement
  // clears.
  camera->cullingMask = ~((1u << kUiLayer) | (1u << kDialogLayer));
  auto* events = cameraObject->AddComponent<engine::UICamera>();
  events->eventType = engine::UICamera::EventType::World2D;

  GameObject* root = GameObject::Create(GameManager::GameRootName, &scene);

  GameObject* background = GameObject::Create("Background", &scene);
  background->GetTransform().SetParent(&root->GetTransform(), false);
  background->GetTransform().SetLocalPosition({0.0f, 0.0f, 5.0f});
  auto* backgroundSprite = background->AddComponent<engine::SpriteRenderer>();
  backgroundSprite->sortingOrder = -100;
  builder.levelBackGround = backgroundSprite;
  builder._levelBackGrounds = {"Art/Backgrounds/Background1", "Art/Backgrounds/Background2",
                               "Art/Backgrounds/Background3"};

  GameObject* zone = GameObject::Create(GameManager::GameZoneName, &scene);
  zone->GetTransform().SetParent(&root->GetTransform(), false);
  zone->AddComponent<GameZone>();
}

void BuildInterface(engine::Scene& scene, GameManager& manager, LevelBuilder& builder) {
  GameObject* root = &manager.GetGameObject();  // "UI Root"
  root->SetLayer(kUiLayer);
  root->GetTransform().SetPosition({1000.0f, 0.0f, 0.0f});  // well away from the play area
  root->AddComponent<engine::UIRoot>();

  GameObject* uiCamera = UiChild(*root, "UICamera", {0.0f, 0.0f});
  uiCamera->GetTransform().SetLocalPosition({0.0f, 0.0f, -10.0f});
  auto* camera = uiCamera->AddComponent<engine::Camera>();
  // Depth 1 draws this camera over the game view, and clearing only the depth buffer keeps the
  // world's picture behind the interface.
  camera->depth = 1.0f;
  camera->clearFlags = engine::CameraClearFlags::Depth;
  camera->cullingMask = engine::Camera::LayerMask({kUiLayer});
  uiCamera->AddComponent<engine::UICamera>();

  (void)scene;
  // The callbacks capture this handle by value and ask it again at each click, so a click after
  // the manager is gone does nothing.
  engine::Handle<GameManager> controller(&manager);

  // Play and Stop share the bottom right corner; exactly one shows.
  engine::UIButton* play =
      RoundButton(*root, "ButtonPlay", {810.0f, -400.0f}, "Art/UI/Icons/Play", 220);
  play->onClick.Add([controller] {
    if (GameManager* m = controller.Get()) m->StartGame();
  });
  engine::UIButton* stop =
      RoundButton(*root, "ButtonStop", {810.0f, -400.0f}, "Art/UI/Icons/Stop", 220);
  stop->onClick.Add([controller] {
    if (GameManager* m = controller.Get()) m->StopGame();
  });
  // The scene starts in construction mode, so Stop begins hidden. The manager receives both
  // objects, since showing one means hiding the other.
  stop->GetGameObject().SetActive(false);
  manager._buttonPlay = &play->GetGameObject();
  manager._buttonStop = &stop->GetGameObject();

  // The countdown at the top, with the floating bonus text rising into its row.
  GameObject* timer = UiChild(*root, "Timer", {0.0f, 470.0f});
  Picture(*timer, "ButtonWide", {300, 104}, 10);
  GameObject* timerLabel = UiChild(*timer, "TimerLabel", {0.0f, 6.0f});
  manager.TimerLabel = Text(*timerLabel, "", {260, 80}, 64, 12);
  GameObject* timerInput = UiChild(*timer, "TimerInput", {0.0f, 6.0f});
  Text(*timerInput, "", {260, 80}, 56, 12);
  timerInput->AddComponent<engine::UIBoxCollider>();
  auto* input = timerInput->AddComponent<engine::UIInput>();
  input->validation = engine::UIInput::Validation::Integer;
  // Five characters of an integer, so the largest time that can be typed is 99999.
  input->characterLimit = 5;
  manager.TimerInput = input;
  GameObject* floating = UiChild(*timer, "TimerAnimationText", {0.0f, -160.0f});
  manager._timerAnimationText =
      Text(*floating, "", {300, 90}, 72, 20, Color::FromBytes(255, 217, 102));
  floating->SetActive(false);

  // The hint button with the number of hints owned, top left.
  engine::UIButton* help = RoundButton(*root, "ButtonHelp", {-830.0f, 420.0f}, "HintBulb", 170);
  manager._buttonHelp = help;
  help->onClick.Add([controller] {
    if (GameManager* m = controller.Get()) m->ShowHintObjects();
  });
  // A child of the help button, so it moves and hides with it. Its place, relative to the button's
  // (-830, 420), comes to (-772, 368) in the root's units, at the lower right of the bulb.
  GameObject* badge = UiChild(help->GetGameObject(), "HintsCount", {58.0f, -52.0f});
  Picture(*badge, "Art/Controls/CountBadge", {72, 72}, 12);
  GameObject* count = UiChild(*badge, "Label", {0.0f, 2.0f});
  manager._hintsCount = Text(*count, "", {60, 50}, 40, 13);

  // During a run: how to get back to building.
  GameObject* stopMessage = UiChild(*root, "StopMessage", {0.0f, 360.0f});
  Text(*stopMessage, "", {1200, 70}, 44, 12);
  stopMessage->AddComponent<LocalizedLabel>("StopMessage");
  stopMessage->SetActive(false);
  manager._stopMessage = stopMessage;

  // A level that cannot be opened says so here.
  GameObject* message = UiChild(*root, "LevelMessage", {0.0f, 0.0f});
  Picture(*message, "Panel", {1300, 300}, 30);
  GameObject* messageText = UiChild(*message, "Text", {0.0f, 0.0f});
  auto* messageLabel = Text(*messageText, "", {1180, 240}, 44, 31, kInk);
  // The text is already in the outline's colour, kInk, so an outline would only thicken the
  // letters.
  messageLabel->effectStyle = engine::UILabel::Effect::None;
  message->SetActive(false);
  builder.MessageLabel = messageLabel;
}

// The level editor's own controls: save and the version buttons at the right under the counters,
// the line that tells the version and how a save went, and a toolbox slot for every kind of part.
void BuildEditorInterface(GameManager& manager, LevelBuilder& builder) {
  // These controls are made in every game scene and start inactive, whether or not the editor is
  // on; only the toolbox at the end depends on the mode. The manager's fields are therefore filled
  // in ordinary play as well.
  GameObject* root = &manager.GetGameObject();
  engine::Handle<LevelBuilder> editor(&builder);

  GameObject* save = UiChild(*root, "SaveButton", {600.0f, 330.0f});
  Picture(*save, "ButtonWide", {240, 96}, 10);
  save->AddComponent<engine::UIBoxCollider>();
  auto* saveButton = save->AddComponent<engine::UIButton>();
  GameObject* saveText = UiChild(*save, "Label", {0.0f, 6.0f});
  Text(*saveText, "", {210, 70}, 44, 12);
  saveText->AddComponent<LocalizedLabel>("EditorSave");
  saveButton->onClick.Add([editor] {
    if (LevelBuilder* b = editor.Get()) b->SaveLevelClick();
  });
  save->SetActive(false);
  manager.SaveButton = save;

  // Placed so that the three buttons do not touch: Save reaches 120 to each side of 600 and a
  // round button 55, so centres 190 apart leave a gap of 15.
  engine::UIButton* rollback =
      RoundButton(*root, "RollbackButton", {410.0f, 330.0f}, "Art/UI/Icons/Back", 110);
  rollback->onClick.Add([editor] {
    if (LevelBuilder* b = editor.Get()) b->Rollback();
  });
  rollback->GetGameObject().SetActive(false);
  manager.RollbackButton = &rollback->GetGameObject();
  engine::UIButton* next =
      RoundButton(*root, "NextButton", {790.0f, 330.0f}, "Art/Dialogs/Icons/Next", 110);
  next->onClick.Add([editor] {
    if (LevelBuilder* b = editor.Get()) b->NextLevel();
  });
  next->GetGameObject().SetActive(false);
  manager.NextButton = &next->GetGameObject();

  // Room for four lines: a failed save says what happened and what to do, at a readable size.
  GameObject* status = UiChild(*root, "EditorStatus", {600.0f, 220.0f});
  builder.EditorStatusLabel = Text(*status, "", {700, 180}, 34, 12);
  status->SetActive(false);

  if (!GameManager::IsEditorMode) return;
  // Outside the editor the list is left as it was. Here it is rebuilt with one slot for each
  // catalogue entry that names a toolbox prefab, so the builder's _levelObjects must be set before
  // this function runs.
  manager.ToolboxItems.clear();
  for (const LevelObject& entry : builder._levelObjects) {
    if (!entry.ToolboxPrefab.empty()) manager.ToolboxItems.push_back({entry.ToolboxPrefab, 0});
  }
}

}  // namespace

void BuildGameScene(engine::Scene& scene) {
  const GameSceneSetup& setup = NextGameScene();

  GameObject* uiRoot = GameObject::Create("UI Root", &scene);
  GameObject* builderObject = GameObject::Create(LevelBuilder::ObjectName, &scene);

  layers::ApplyCollisionMatrix();
  // Components are added and their references set by hand between this call and EndConstruction,
  // so the wiring is complete when construction ends. New parts of the scene belong inside the
  // pair.
  scene.BeginConstruction();
  auto* manager = uiRoot->AddComponent<GameManager>();
  auto* builder = builderObject->AddComponent<LevelBuilder>();
  builder->levelNumber = setup.LevelNumber;
  // A headless run or a picture supplies the level's data here; OpenGameSceneDirectly leaves it
  // empty and gives just the number.
  builder->PresetLevel = setup.Level;
  // Set before BuildEditorInterface, which fills the toolbox from this list.
  builder->_levelObjects = PartCatalogue();
  manager->_levelBuilder = builder;
  BuildWorld(scene, *builder);
  BuildInterface(scene, *manager, *builder);
  BuildEditorInterface(*manager, *builder);
  AddConstructionControls(scene, *manager);
  AddEconomyCounters(*dialog_kit::CreateDialogCanvas(&scene));
  AddGameSceneShell(scene, *uiRoot);
  AddTutorialPointers(scene, *manager);
  scene.EndConstruction();
}

// Starts the game straight in a level. The bootstrapper and start services come first, then the
// setup is written without level data, replacing any level left from an earlier load, and only
// then is the load requested. The version goes to LoadLevel alone and is not part of the setup.
void OpenGameSceneDirectly(int level, int64_t version) {
  GameObject* boot = GameObject::Create("Bootstrapper");
  boot->AddComponent<MainBootstrapper>();
  BuildStartServices(boot->GetScene());
  NextGameScene() = GameSceneSetup{level, std::nullopt};
  ScenesManager::Get().LoadLevel(level, version);
}

// Has to run before the first load of kGameScene, as the scene manager knows the builder by this
// name.
void RegisterGameScene() {
  engine::SceneManager::RegisterScene(kGameScene, BuildGameScene);
}

}  // namespace mechanova
