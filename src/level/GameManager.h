// The controller of the level being played in the game scene: construction and run modes,
// the countdown with its warning and its out-of-time path, pause through the time scale, the
// toolbox's first fill, the back key, and deciding and scoring the level. It sits on the
// scene object "UI Root"; the level builder fills its lists, its time and its toolbox.
//
// What it calls in the selection ring, the toolbox panel, the camera, the dialogs, the
// adverts, the energy and the tutorial goes through their contracts and is skipped while
// they are absent.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/scene/ResetRegistry.h"
#include "src/level/LevelData.h"

namespace engine {
class Camera;
class GameObject;
class UIButton;
class UIGrid;
class UIInput;
class UILabel;
}  // namespace engine

namespace mechanova {

class BaseObject;
class IAdsService;
class ICameraMovement;
class IDialogController;
class IFeedbackControl;
class IGameInfoServices;
class ILifeService;
class ISlidePanel;
class ITipsService;
class LevelBuilder;

class GameManager : public engine::Component {
 public:
  // The controller of the loaded game scene; set on its first frame.
  static inline engine::Handle<GameManager> Instance;
  // True in run mode. Written only by the controller.
  static inline bool IsGameStarted = false;
  // Level-editor mode; survives scene changes.
  static inline bool IsEditorMode = false;
  // The snapshot taken at Play; Stop rebuilds the play area from it.
  static inline LevelData _levelData;
  static inline const bool kResetHook = engine::ResetRegistry::Add("GameManager", [] {
    Instance.Reset();
    IsGameStarted = false;
    IsEditorMode = false;
    _levelData = {};
  });

  // Scene names the controller and its peers find objects by.
  static constexpr const char* GameZoneName = "GameZone";
  static constexpr const char* GameRootName = "GameRoot";
  static constexpr const char* ConnectedTempName = "ConnectedTemp";

  // Scoring factors (S and B of the formula).
  int ScoreMultiplier = 100;
  float BonusMultiplier = 3.0f;

  // ---- scene references, set by the scene ----
  std::vector<ToolboxItem> ToolboxItems;
  engine::Handle<engine::UIGrid> ScrollViewGrid;
  bool IsPause = false;
  std::string ItemsContainerPerfab;  // toolbox cell template path
  engine::Handle<engine::UILabel> TimerLabel;
  engine::Handle<engine::UIInput> TimerInput;
  engine::Handle<engine::UILabel> _timerAnimationText;
  engine::Handle<engine::GameObject> SaveButton;
  engine::Handle<engine::GameObject> RollbackButton;
  engine::Handle<engine::GameObject> NextButton;
  engine::Handle<engine::UILabel> _hintsCount;
  engine::Handle<engine::GameObject> _editorGrid;
  engine::Handle<engine::GameObject> _buttonPlay;
  engine::Handle<engine::GameObject> _buttonStop;
  engine::Handle<engine::UIButton> _buttonHelp;
  engine::Handle<engine::GameObject> _stopMessage;
  engine::Handle<engine::UIButton> _buttonArrow;
  engine::Handle<engine::GameObject> _tipsArrow;
  engine::Handle<LevelBuilder> _levelBuilder;

  // ---- the level, filled by the level builder ----
  std::vector<engine::Handle<BaseObject>> GoalObjects;
  std::vector<engine::Handle<BaseObject>> BonusObjects;
  std::vector<engine::Handle<BaseObject>> FileObjects;
  std::vector<engine::Handle<BaseObject>> HintObjects;
  int MaxGameTime = 0;  // seconds: the level's time + 120

  // ---- modes ----
  void StartGame();
  void StopGame();
  void ClearGameZone();
  void PauseGame(bool isPause);
  void ResetTime();
  void GameOver();
  void RestartGame();

  // ---- toolbox and clock ----
  void FillToolbox();
  void UpdateToolBox(BaseObject* obj, bool increase);
  void UpdateTimer();

  // ---- deciding the level ----
  void AddObjectsListeners();
  void FinishGameWithDelay();
  engine::Routine FinishGame();
  void CalculateScore(int& stars, float& score) const;
  engine::Routine ShowSuccesDialofWithDelay(int stars, int score);

  // The solution parts become real parts where they stand, as a revealed hint leaves them:
  // shown, draggable, not removable.
  void RevealHintObjects();
  // Ties the level's ropes and belts that have a solution part at one end, as a player ties
  // them with the connect handle (the builder ties only the fixed parts' own links).
  void TieHintLinks();

  // The hint button: the level is rebuilt with its solution in place (one of the wallet's
  // hints, free on level 2), or, with none left, the game pauses and offers the store.
  void ShowHintObjects();
  // A hint was revealed in this scene.
  bool IsHintShown() const { return _hintShown; }

  // Ball this far from the world's origin has flown away: the Stop arrow shows.
  static constexpr float kStopArrowDistance = 25.0f;

  // ---- read-outs ----
  int CurrentTime() const { return _currentTime; }
  int PrevTime() const { return _prevTime; }
  bool IsFinished() const { return _isFinished; }
  bool IsTimeSoundActive() const { return _isTimeSoundActive; }
  // The level number this scene plays.
  int CurrentLevel() const;

  // How this scene's level was decided, for the designers' tools and the tests.
  enum class Outcome { Undecided, Won, Lost, LostByFailure };
  Outcome LevelOutcome() const { return _outcome; }
  int Stars() const { return _stars; }
  int Score() const { return _score; }
  const std::vector<std::string>& BonusesCollected() const { return _bonusesCollected; }
  // Game seconds from Play to the part whose breaking decided the level.
  double DecidedAt() const { return _decidedAt; }
  // Game time at the last Play.
  double RunStartTime() const { return _runStartTime; }

  // The floating time text: rises to the label's row over one real second, then runs
  // `callback`.
  void ShowTimeAnimation(const std::string& text, std::function<void()> callback);

  // Seconds the "more time" advert adds, and the "+N" its floating text shows.
  static constexpr int AdvertTimeReward = 30;

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void ShowDoubleTimeAnimation();
  void ShowAdditionalTimeAnimation();
  void RefreshTimerLabel();
  void RefreshHintsLabel();
  void OnOutOfTime();
  engine::Routine Reselect();
  engine::Routine WatchForStop();
  engine::Routine TieHintLinksNextFrame();
  void OfferHints();
  IFeedbackControl* FeedbackControl() const;
  ICameraMovement* CameraMovement() const;
  IDialogController* DialogsController() const;
  ISlidePanel* SlidePanel() const;
  bool ProducesKindOf(const std::string& iconPath, const BaseObject& obj) const;

  int _currentTime = 0;
  int _prevTime = 0;
  bool _isFinished = false;
  bool _isTimeSoundActive = false;
  engine::Handle<engine::Camera> _gameCamera;
  ILifeService* _lifeService = nullptr;
  IAdsService* _adsService = nullptr;
  IGameInfoServices* _gameInfoServices = nullptr;
  ITipsService* _tipsService = nullptr;
  Outcome _outcome = Outcome::Undecided;
  int _stars = 0;
  int _score = 0;
  std::vector<std::string> _bonusesCollected;
  double _decidedAt = 0.0;
  double _runStartTime = 0.0;
  glm::vec3 _timerTextHome{0.0f};
  bool _timerTextHomeKnown = false;
  bool _hintShown = false;
  engine::RoutineId _stopWatcher = 0;
};

}  // namespace mechanova
