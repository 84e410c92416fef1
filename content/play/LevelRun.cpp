/*
 * Plays a level in a throwaway engine, stepped by hand, to report an outcome, take a picture or
 * name solution parts that overlap others. RunLevel, PictureOfLevel and OverlappingHintParts start
 * from Open, which passes the level to the scene through the global NextGameScene and hands back
 * the host with the scene's GameManager and LevelBuilder. Hints follow one order: reveal the
 * parts, step, tie their links, step. NudgedSolutions and LevelNumberOfFile need no engine.
 */
#include "content/play/LevelRun.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <regex>

#include <unistd.h>

#include "content/Content.h"
#include "content/scenes/GameScene.h"
#include "engine/TestHost.h"
#include "engine/input/InputModule.h"
#include "engine/l10n/LocalizationManager.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/platform/Paths.h"
#include "engine/platform/PreferenceStore.h"
#include "engine/render/Camera.h"
#include "engine/render/Display.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Time.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/UIEventSystem.h"
#include "engine/ui/UILabel.h"
#include "src/controls/IFeedbackControl.h"
#include "src/core/ServiceLocator.h"
#include "src/core/SettingsService.h"
#include "src/core/StorageManager.h"
#include "src/economy/GameInfoServices.h"
#include "src/economy/LifeService.h"
#include "src/economy/SceduleService.h"
#include "src/level/GameManager.h"
#include "src/level/HintLinks.h"
#include "src/level/LevelBuilder.h"
#include "src/parts/BaseObject.h"

namespace mechanova {
namespace {

// One physics step per frame: the machine runs exactly as in the game, with the fewest frames.
constexpr double kFrameSeconds = 0.02;
// A part that breaks just before the limit is still decided, 1.5 s later.
constexpr double kDecisionGrace = 1.5 + 2 * kFrameSeconds;

// A fresh engine with the game scene built on `level`, or null with the reason.
struct Session {
  // The host owns the engine, while manager and builder are plain pointers into its scene, usable
  // only as long as the host lives. A failed Open leaves manager null but keeps the host, so the
  // scene can still be drawn.
  std::unique_ptr<engine::TestHost> host;
  GameManager* manager = nullptr;
  LevelBuilder* builder = nullptr;
};

// The counters a fresh player sees on the level's screen (lives, gems, hints), from services
// kept in a folder of their own for the picture's life: no player's preferences are read or
// touched. Only pictures need them: a headless run plays the same with or without.
class ServiceHost : public engine::Component {};

// The data path it swaps belongs to the whole process and the folder is named after the process
// id, so two of these alive at once would wipe and share one folder. Declare it before the Session
// that uses it.
class FreshPlayer {
 public:
  FreshPlayer() : _previous(engine::Paths::DataPath()) {
    std::error_code ignored;
    _folder = std::filesystem::temp_directory_path() /
              ("mechanova-picture-" + std::to_string(::getpid()));
    std::filesystem::remove_all(_folder, ignored);
    std::filesystem::create_directories(_folder, ignored);
    engine::Paths::SetDataPath(_folder);
  }
  // Open calls this once the engine exists, because the host object goes into the persistent
  // scene, and before the game scene is loaded, so the services are registered when its counters
  // are made.
  void Register() {
    auto* host =
        engine::GameObject::Create("PictureServices", &engine::SceneManager::PersistentScene())
            ->AddComponent<ServiceHost>();
    RegisterSettingsService();
    RegisterGameInfoServices();
    RegisterSceduleService(host);
    RegisterLifeService();
  }
  // The order matters: the services and storage are reset and the preference storage closed before
  // their folder is deleted, and the old data path comes back last.
  ~FreshPlayer() {
    ServiceLocator::Reset();
    StorageManager::Reset();
    engine::PreferenceStorage::Close();
    std::error_code ignored;
    std::filesystem::remove_all(_folder, ignored);
    engine::Paths::SetDataPath(_previous);
  }

 private:
  std::filesystem::path _previous;
  std::filesystem::path _folder;
};

Session Open(const LevelData& level, int levelNumber, bool render, std::string* error,
             FreshPlayer* player = nullptr) {
  Session session;
  session.host = std::make_unique<engine::TestHost>(kFrameSeconds);
  engine::Runner& runner = session.host->GetRunner();
  runner.AddModule(std::make_unique<engine::InputModule>());
  runner.AddModule(std::make_unique<engine::TweenManager>());
  runner.AddModule(std::make_unique<engine::UIEventSystem>());
  if (render) runner.AddModule(std::make_unique<engine::Display>(runner.Options()));
  RegisterContent();
  if (player) player->Register();
  // Labels read their texts in the default language.
  static std::unique_ptr<engine::LocalizationManager> strings;
  // Held in a static so that it outlives this session and serves later ones; an instance that
  // already exists is kept.
  if (!engine::LocalizationManager::HasInstance()) {
    strings = std::make_unique<engine::LocalizationManager>();
    strings->MakeInstance();
  }
  // BuildGameScene receives only the scene and reads the level from here, so this is set before
  // LoadScene and put back to defaults only after the step.
  NextGameScene() = GameSceneSetup{levelNumber, level};
  engine::SceneManager::LoadScene(kGameScene);
  session.host->Step();
  engine::GameObject* root = engine::GameObject::Find("UI Root");
  engine::GameObject* builderObject = engine::GameObject::Find(LevelBuilder::ObjectName);
  session.manager = root ? root->GetComponent<GameManager>() : nullptr;
  session.builder = builderObject ? builderObject->GetComponent<LevelBuilder>() : nullptr;
  NextGameScene() = GameSceneSetup{};
  if (!session.manager || !session.builder || !session.builder->IsBuilt()) {
    if (error) {
      *error = session.builder && !session.builder->LoadError().empty()
                   ? session.builder->LoadError()
                   : "the game scene did not build the level";
    }
    session.manager = nullptr;
  }
  return session;
}

uint64_t HashBodies() {
  uint64_t hash = 1469598103934665603ull;  // FNV-1a
  auto mix = [&hash](float value) {
    uint32_t bits = std::bit_cast<uint32_t>(value);
    // Bytes are taken by shifting, lowest first, whatever the machine's byte order: 1.0f is
    // 0x3F800000 and feeds in 00, 00, 80, 3F.
    for (int i = 0; i < 4; ++i) {
      hash ^= (bits >> (8 * i)) & 0xFFu;
      hash *= 1099511628211ull;
    }
  };
  for (engine::Rigidbody2D* body : engine::SceneManager::FindObjectsOfType<engine::Rigidbody2D>()) {
    glm::vec2 p = body->Position();
    mix(p.x);
    mix(p.y);
    mix(body->Rotation());
  }
  return hash;
}

std::string Fixed(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.2f", value);
  return text;
}

}  // namespace

LevelRunResult RunLevel(const LevelData& level, const LevelRunOptions& options) {
  LevelRunResult result;
  result.Seconds = options.Seconds > 0.0 ? options.Seconds : static_cast<double>(level.LevelTime);
  Session session = Open(level, options.LevelNumber, options.Render, &result.Error);
  GameManager* manager = session.manager;
  if (!manager) return result;
  if (options.Hints) {
    manager->RevealHintObjects();
    // TieHintLinks works on the parts found in the scene, so the revealed ones get a frame first,
    // and the links another before Play.
    session.host->Step();
    TieHintLinks(level, engine::SceneManager::FindObjectsOfType<BaseObject>());
    session.host->Step();
  }
  manager->StartGame();
  const double start = manager->RunStartTime();
  // A cap on frames, so the loop ends even if game time stands still. A limit of 60 s gives 61.54
  // / 0.02, about 3077, plus 10 spare; normally the time checks below stop the run first.
  const int64_t maxFrames =
      static_cast<int64_t>((result.Seconds + kDecisionGrace) / kFrameSeconds) + 10;
  for (int64_t frame = 0; frame < maxFrames; ++frame) {
    session.host->Step();
    result.Simulated = engine::Time::GetTime() - start;
    // A run to the end stops at the limit itself; otherwise the first decision stops it, or 61.54
    // s for a limit of 60. These checks come before OnFrame, so the frame that meets them is not
    // passed to it.
    if (options.RunToTheEnd) {
      if (result.Simulated >= result.Seconds) break;
    } else {
      if (manager->LevelOutcome() != GameManager::Outcome::Undecided) break;
      if (result.Simulated >= result.Seconds + kDecisionGrace) break;
    }
    if (options.OnFrame && options.OnFrame(*manager, result.Simulated)) break;
  }

  result.BonusCount = static_cast<int>(manager->BonusObjects.size());
  result.TimeLeft = manager->CurrentTime();
  result.MaxGameTime = manager->MaxGameTime;
  switch (manager->LevelOutcome()) {
    case GameManager::Outcome::Won:
      result.Result = LevelRunResult::Outcome::Won;
      result.Stars = manager->Stars();
      result.Score = manager->Score();
      result.BonusesCollected = static_cast<int>(manager->BonusesCollected().size());
      break;
    case GameManager::Outcome::LostByFailure:
      result.Result = LevelRunResult::Outcome::Lost;
      result.Reason = "failure flask";
      break;
    case GameManager::Outcome::Lost:
      result.Result = LevelRunResult::Outcome::Lost;
      result.Reason = "out of time";
      break;
    case GameManager::Outcome::Undecided:
      break;
  }
  result.At = manager->DecidedAt();
  // The test is on the moment of the deciding part, not on the frame that announces it. With a
  // limit of 60, a decision at 59.8 seen at 61.3 counts, while one at 60.4 becomes undecided.
  // Reason, Stars and Score keep their values then, so read Result first.
  if (result.Result != LevelRunResult::Outcome::Undecided && result.At > result.Seconds) {
    result.Result = LevelRunResult::Outcome::Undecided;  // decided, but after the limit
  }
  result.StateHash = HashBodies();
  return result;
}

std::string OutcomeName(LevelRunResult::Outcome outcome) {
  switch (outcome) {
    case LevelRunResult::Outcome::Won:
      return "won";
    case LevelRunResult::Outcome::Lost:
      return "lost";
    case LevelRunResult::Outcome::Undecided:
      return "undecided";
  }
  return "undecided";
}

std::string DescribeRun(const LevelRunResult& result) {
  if (!result.Error.empty()) return "cannot be played: " + result.Error;
  switch (result.Result) {
    case LevelRunResult::Outcome::Won:
      return "won at " + Fixed(result.At) + " s, " + std::to_string(result.Stars) +
             (result.Stars == 1 ? " star" : " stars") + ", score " + std::to_string(result.Score) +
             ", bonuses " + std::to_string(result.BonusesCollected) + "/" +
             std::to_string(result.BonusCount);
    case LevelRunResult::Outcome::Lost:
      return "lost at " + Fixed(result.At) + " s (" + result.Reason + ")";
    case LevelRunResult::Outcome::Undecided:
      break;
  }
  return "undecided after " + Fixed(result.Seconds) + " s";
}

namespace {

void AddLabel(const PictureLabel& label) {
  engine::GameObject* root = engine::GameObject::Find("UI Root");
  if (!root) return;
  engine::GameObject* object = engine::GameObject::Create("PictureLabel", &root->GetScene());
  object->SetLayer(kUiLayer);
  object->GetTransform().SetParent(&root->GetTransform(), false);
  auto* text = object->AddComponent<engine::UILabel>(label.Text);
  // A rough width from the text's length in bytes: 10 letters at size 96 give 10 * 96 * 2 / 3 =
  // 640, while 3 letters give 192 and are raised to 400.
  text->width = std::max(400, static_cast<int>(label.Text.size()) * label.FontSize * 2 / 3);
  text->height = label.FontSize * 5 / 4;
  text->fontSize = label.FontSize;
  text->depth = 60;
  text->color = engine::Color::White();
  text->fontStyle = engine::UILabel::FontStyle::Bold;
  text->effectStyle = engine::UILabel::Effect::Outline;
  text->effectColor = engine::Color::FromBytes(20, 36, 66);
  text->effectDistance = {4.0f, 4.0f};
  text->multiLine = false;
  if (!label.At) {
    object->GetTransform().SetLocalPosition({-420.0f, 455.0f, 0.0f});
    return;
  }
  // Through the screen, as the selection ring follows a part.
  engine::Camera* game = engine::Camera::Find("GameCamera");
  // The interface stands far from the play area, so a world point cannot be used directly. The
  // game camera turns it into a screen point, the UI camera turns that into a place in the
  // interface, and the root's z keeps the label in its plane.
  engine::Camera* ui = engine::Camera::Find("UICamera");
  if (!game || !ui) return;
  glm::vec3 screen = game->WorldToScreenPoint({*label.At, 0.0f});
  glm::vec3 world = ui->ScreenToWorldPoint({screen.x, screen.y, 0.0f});
  object->GetTransform().SetPosition({world.x, world.y, root->GetTransform().Position().z});
}

}  // namespace

engine::RgbaImage PictureOfLevel(const LevelData& level, int levelNumber,
                                 const PictureOptions& options, std::string* error) {
  std::string buildError;
  FreshPlayer player;  // outlives the session
  // The build error is kept aside: a missing display is reported first, and a failed build still
  // goes on to give a picture.
  Session session = Open(level, levelNumber, true, &buildError, &player);
  engine::Display* display = engine::Display::Current();
  if (!display || !display->IsOpen()) {
    if (error) *error = "cannot open the off-screen display";
    return {};
  }
  if (session.manager) {
    if (options.Hints) {
      session.manager->RevealHintObjects();
      session.host->Step();
      TieHintLinks(level, engine::SceneManager::FindObjectsOfType<BaseObject>());
    }
    session.host->Step(2);
    if (options.Seconds > 0.0) {
      session.manager->StartGame();
      session.host->StepSeconds(options.Seconds);
    }
  }
  for (const PictureLabel& label : options.Labels) AddLabel(label);
  // The new labels need a frame drawn after them before the pixels are read.
  session.host->Step();
  if (!session.manager && error) *error = buildError;
  return engine::RgbaImage(display->Width(), display->Height(), display->ReadPixels());
}

bool RenderLevel(const LevelData& level, int levelNumber, bool hints, double seconds,
                 const std::string& pngPath, std::string* error) {
  PictureOptions options;
  options.Hints = hints;
  options.Seconds = seconds;
  std::string problem;
  engine::RgbaImage picture = PictureOfLevel(level, levelNumber, options, &problem);
  if (picture.Empty()) {
    if (error) *error = problem;
    return false;
  }
  if (!picture.SavePng(pngPath, error)) return false;
  // A level that did not build still leaves its PNG but returns false with the reason, so false
  // does not mean that no file was written.
  if (!problem.empty() && error) *error = problem;
  return problem.empty();
}

namespace {

std::string KindOf(const LevelData& level, const std::string& id) {
  for (const LevelDataObject& record : level.LevelObjects) {
    if (record.ObjectID == id) return record.ObjectKey;
  }
  return "part";
}

std::string Where(const engine::Transform& transform) {
  const glm::vec3 p = transform.Position();
  return "(" + Fixed(p.x) + ", " + Fixed(p.y) + ")";
}

// The other parts `part`'s colliders overlap, as the overlap test found them in the last step.
std::vector<BaseObject*> OverlappedBy(BaseObject& part) {
  std::vector<engine::Collider2D*> mine =
      part.GetGameObject().GetComponentsInChildren<engine::Collider2D>();
  std::vector<BaseObject*> others;
  for (engine::Collider2D* other : engine::SceneManager::FindObjectsOfType<engine::Collider2D>()) {
    if (std::find(mine.begin(), mine.end(), other) != mine.end()) continue;
    // The game counts only colliders on a part's own object.
    auto* owner = other->GetGameObject().GetComponent<BaseObject>();
    if (!owner || owner == &part) continue;
    if (std::find(others.begin(), others.end(), owner) != others.end()) continue;
    for (engine::Collider2D* own : mine) {
      if (own->IsTouching(*other)) {
        others.push_back(owner);
        break;
      }
    }
  }
  return others;
}

}  // namespace

std::vector<std::string> OverlappingHintParts(const LevelData& level, int levelNumber,
                                              std::string* error) {
  std::vector<std::string> problems;
  Session session = Open(level, levelNumber, false, error);
  GameManager* manager = session.manager;
  if (!manager) return problems;
  manager->RevealHintObjects();
  session.host->Step();
  TieHintLinks(level, engine::SceneManager::FindObjectsOfType<BaseObject>());
  session.host->Step();
  IFeedbackControl* feedback = IFeedbackControl::Find();
  if (!feedback) {
    if (error) *error = "the game scene has no selection control";
    return problems;
  }
  for (auto& hint : manager->HintObjects) {
    BaseObject* part = hint.Get();
    if (!part) continue;
    // One part is selected at a time and given two frames before ForbiddenPosition is read, so the
    // flag speaks for this part.
    feedback->SetActiveGameObject(part);
    session.host->Step(2);
    if (part->ForbiddenPosition) {
      std::string line = KindOf(level, part->ObjectID) + " at " + Where(part->GetTransform());
      std::vector<BaseObject*> others = OverlappedBy(*part);
      // The flag comes from the game and the names from OverlappedBy, so the list can be empty;
      // the line then names no neighbour.
      if (others.empty()) line += " overlaps another part";
      for (size_t i = 0; i < others.size(); ++i) {
        line += (i == 0 ? " overlaps " : ", ") + KindOf(level, others[i]->ObjectID) + " at " +
                Where(others[i]->GetTransform());
      }
      problems.push_back(std::move(line));
    }
    feedback->Deactivate();
    session.host->Step();
  }
  return problems;
}

// The folder is dropped and the whole name must match: "l0012" gives 12, while "L12.old.txt" has
// two extensions and gives 1. At most six digits match, which keeps stoi within int, so
// "L1234567.txt" also gives 1.
int LevelNumberOfFile(const std::string& path) {
  static const std::regex kName(R"(^[Ll](\d{1,6})(\.\w+)?$)");
  std::smatch match;
  std::string name = std::filesystem::path(path).filename().string();
  if (std::regex_match(name, match, kName)) return std::stoi(match[1].str());
  return 1;
}

std::vector<LevelData> NudgedSolutions(const LevelData& level, float offset, float degrees) {
  std::vector<LevelData> nudged;
  for (size_t i = 0; i < level.LevelObjects.size(); ++i) {
    // Each hint part gives 2 * 2 * 2 = 8 levels, so three of them give 24; a level with none gives
    // an empty list.
    if (!level.LevelObjects[i].IsCartObject) continue;
    for (float sx : {-1.0f, 1.0f}) {
      for (float sy : {-1.0f, 1.0f}) {
        for (float sa : {-1.0f, 1.0f}) {
          // Copied from the untouched level each time, so nudges do not add up. With offset 0.1
          // and 3 degrees, a part at (1, 2) turned 90 first becomes (0.9, 1.9) turned 87.
          LevelData copy = level;
          LevelDataObject& part = copy.LevelObjects[i];
          part.Position.x += sx * offset;
          part.Position.y += sy * offset;
          part.Rotation.z += sa * degrees;
          nudged.push_back(std::move(copy));
        }
      }
    }
  }
  return nudged;
}

}  // namespace mechanova
