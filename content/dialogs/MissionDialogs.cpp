/*
 * Builds five dialogs of the game scene piece by piece in code. Each builder first adds its dialog
 * component to the root, because Frame needs the dialog to give it its body, then hangs texts,
 * pictures and buttons on the body that Frame returns. Pieces the dialog may have to change later
 * are stored in its fields, and button clicks are bound to its methods through handles. The
 * builders keep nothing between calls; RegisterMissionDialogs ties each one to a template name.
 */
#include "content/dialogs/MissionDialogs.h"

#include "content/dialogs/DialogKit.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Templates.h"
#include "src/media/LocalizedLabel.h"
#include "src/shell/CommonDialog.h"
#include "src/shell/MissionFailedDialog.h"
#include "src/shell/MissionInfoDialog.h"
#include "src/shell/MissionSucceedDialog.h"
#include "src/shell/TutorialDialog.h"

namespace mechanova {

namespace {

using namespace dialog_kit;

// Three of these at x -370, 0 and 370 leave gaps of 30 between them (370 - 340). In a panel 1180
// wide the outer ones end at 540, which is 50 short of the edge at 590.
constexpr glm::vec2 kButton{340.0f, 130.0f};

// Runs `what` on the dialog while it lives.
template <class D>
auto On(D* dialog, void (D::*what)()) {
  // The lambda keeps a handle instead of the raw pointer, so a click that arrives after the dialog
  // is gone gets null from Get and is dropped. D is deduced from both arguments, so `what` has to
  // be declared in the dialog's own class; a method merely inherited from a base would not compile
  // here.
  engine::Handle<D> self(dialog);
  return [self, what] {
    if (D* d = self.Get()) (d->*what)();
  };
}

// Label adds the LocalizedLabel only for a non-empty key, so the callers here pass a starting key.
// A null text gives an empty handle.
engine::Handle<LocalizedLabel> LocalizedOf(engine::Text* text) {
  return text ? text->GetComponent<LocalizedLabel>() : nullptr;
}

// Looks only at the body's direct children and goes by the object name "Title", so it depends on
// Frame naming the title so and placing it right under the body. Without such a child the result
// is null.
LocalizedLabel* TitleOf(engine::GameObject& body) {
  for (engine::Transform* child : body.GetTransform().Children()) {
    if (child->GetGameObject().Name() == "Title")
      return child->GetGameObject().GetComponent<LocalizedLabel>();
  }
  return nullptr;
}

// A white icon on an orange disc, for the paper of a panel.
engine::GameObject* Badge(engine::GameObject& parent, const std::string& name,
                          const std::string& icon, glm::vec2 at, float size) {
  engine::GameObject* badge = Child(parent, name, at);
  Picture(*badge, "Disc", "Art/UI/ButtonRound", {0.0f, 0.0f}, {size, size});
  // The icon takes 58% of the disc and sits 3% of its size above the centre: on a disc of 170 that
  // is an icon of 98.6, raised by 5.1.
  Picture(*badge, "Picture", IconPath(icon), {0.0f, size * 0.03f}, {size * 0.58f, size * 0.58f});
  return badge;
}

void BuildMissionInfoDialog(engine::GameObject& root) {
  auto* dialog = root.AddComponent<MissionInfoDialog>();
  glm::vec2 size{1180.0f, 720.0f};
  engine::GameObject* body = Frame(root, *dialog, size, "TitleMission");
  // Frame hands back only the body, so the title label has to be looked up in it. It starts as
  // TitleMission, and the stored label lets the dialog put another title there.
  dialog->_title = TitleOf(*body);
  dialog->_message =
      LocalizedOf(Label(*body, "Message", "MissionText1", {0.0f, 60.0f}, {1000.0f, 300.0f}, 46));

  float y = -225.0f;
  auto* levels = ActionButton(*body, "ButtonSelectLevel", ButtonColour::Red, {-370.0f, y}, kButton,
                              "ButtonLevels", "List");
  levels->onClick.Add(On(dialog, &MissionInfoDialog::SelectLevelPressed));
  auto* options = ActionButton(*body, "ButtonOptions", ButtonColour::Orange, {0.0f, y}, kButton,
                               "ButtonOptions", "Art/UI/Icons/Settings");
  options->onClick.Add(On(dialog, &MissionInfoDialog::OptionsPressed));
  auto* resume = ActionButton(*body, "ButtonContinue", ButtonColour::Green, {370.0f, y}, kButton,
                              "ButtonContinue", "Art/UI/Icons/Play");
  resume->onClick.Add(On(dialog, &MissionInfoDialog::ContinuePressed));
  // Takes the same spot as ButtonOptions, so the two must not be active together. The dialog
  // receives all four button objects below, which lets it show either the row of three or Ok
  // alone.
  auto* ok = ActionButton(*body, "ButtonOk", ButtonColour::Green, {0.0f, y}, kButton, "ButtonOk");
  ok->onClick.Add(On(dialog, &MissionInfoDialog::OkPressed));
  dialog->_buttonSelectLevel = &levels->GetGameObject();
  dialog->_buttonOptions = &options->GetGameObject();
  dialog->_buttonContinue = &resume->GetGameObject();
  dialog->_buttonOk = &ok->GetGameObject();
}

void BuildMissionFailedDialog(engine::GameObject& root) {
  auto* dialog = root.AddComponent<MissionFailedDialog>();
  glm::vec2 size{1080.0f, 720.0f};
  engine::GameObject* body = Frame(root, *dialog, size, "TitleLevelFailed");
  dialog->_message =
      LocalizedOf(Label(*body, "Message", "FailText2", {0.0f, 120.0f}, {900.0f, 210.0f}, 44));

  engine::GameObject* lives = Child(*body, "Lives", {0.0f, -45.0f});
  Picture(*lives, "Heart", "Art/UI/Heart", {-60.0f, 0.0f}, {100.0f, 100.0f});
  engine::Text* count =
      Label(*lives, "LifeCount", "", {50.0f, 0.0f}, {140.0f, 90.0f}, 64, kInk, true);
  // The empty key above leaves this text without a LocalizedLabel, so a number written by code is
  // not tied to any translation. "0" stands until another value is set.
  count->text = "0";
  dialog->_lifeCount = count;

  float y = -225.0f;
  auto* levels = ActionButton(*body, "ButtonSelectLevel", ButtonColour::Red, {-230.0f, y}, kButton,
                              "ButtonLevels", "List");
  levels->onClick.Add(On(dialog, &MissionFailedDialog::SelectLevelPressed));
  auto* retry = ActionButton(*body, "ButtonTryAgain", ButtonColour::Green, {230.0f, y}, kButton,
                             "ButtonTryAgain", "Retry");
  retry->onClick.Add(On(dialog, &MissionFailedDialog::TryAgainPressed));
}

void BuildMissionSucceedDialog(engine::GameObject& root) {
  auto* dialog = root.AddComponent<MissionSucceedDialog>();
  glm::vec2 size{1180.0f, 760.0f};
  engine::GameObject* body = Frame(root, *dialog, size, "TitleLevelComplete");

  // Three slots; each earned star lies over its slot.
  const glm::vec2 at[3] = {{-240.0f, 150.0f}, {0.0f, 185.0f}, {240.0f, 150.0f}};
  // The middle star is larger and higher than its neighbours. It reaches 115 to each side and the
  // outer ones begin at 145 (240 - 95), so 30 stays free between them.
  const float starSize[3] = {190.0f, 230.0f, 190.0f};
  for (int i = 0; i < 3; ++i) {
    std::string n = std::to_string(i + 1);
    Picture(*body, "StarSlot" + n, "StarBigEmpty", at[i], {starSize[i], starSize[i]});
    engine::Image* star =
        Picture(*body, "Star" + n, "StarBigFilled", at[i], {starSize[i], starSize[i]});
    // Stars start hidden, so a fresh dialog shows three empty slots. The slot is a separate object
    // and stays visible whether or not its star is switched on.
    star->GetGameObject().SetActive(false);
    // The order of this list is left to right: index 0 is "Star1". Changing the loop's order would
    // change which star an index lights.
    dialog->_starts.emplace_back(&star->GetGameObject());
  }
  Label(*body, "ScoreCaption", "LabelScore", {0.0f, 5.0f}, {500.0f, 60.0f}, 40, kInk, true);
  engine::Text* score = Label(*body, "Score", "", {0.0f, -70.0f}, {500.0f, 90.0f}, 76, kInk, true);
  score->text = "0";
  dialog->_score = score;

  float y = -250.0f;
  auto* menuButton = ActionButton(*body, "ButtonMenu", ButtonColour::Red, {-370.0f, y}, kButton,
                                  "ButtonMenu", "Home");
  menuButton->onClick.Add(On(dialog, &MissionSucceedDialog::MenuPressed));
  auto* retry = ActionButton(*body, "ButtonTryAgain", ButtonColour::Orange, {0.0f, y}, kButton,
                             "ButtonTryAgain", "Retry");
  retry->onClick.Add(On(dialog, &MissionSucceedDialog::TryAgainPressed));
  auto* next = ActionButton(*body, "ButtonNextLevel", ButtonColour::Green, {370.0f, y}, kButton,
                            "ButtonNextLevel", "Next");
  next->onClick.Add(On(dialog, &MissionSucceedDialog::NextLevelPressed));
}

void BuildCommonDialog(engine::GameObject& root) {
  auto* dialog = root.AddComponent<CommonDialog>();
  glm::vec2 size{1000.0f, 640.0f};
  // With an empty title key the panel gets no ribbon, so TitleOf would find nothing to return here
  // and is not called.
  engine::GameObject* body = Frame(root, *dialog, size, "");

  // By ItemIcon: time, gem, hints, energy.
  glm::vec2 at{0.0f, 175.0f};
  // The position in this array is the ItemIcon value, so the order must follow that enum. Gem and
  // hints are bare objects here because their pictures go on the paper without a disc; they are
  // filled just below.
  engine::GameObject* icons[4] = {
      Badge(*body, "IconTime", "Clock", at, 170.0f),
      Child(*body, "IconGem", at),
      Child(*body, "IconHints", at),
      Badge(*body, "IconEnergy", "Energy", at, 170.0f),
  };
  Picture(*icons[1], "Picture", "Art/UI/Gem", {0.0f, 0.0f}, {150.0f, 150.0f});
  Picture(*icons[2], "Picture", "Art/UI/HintBulb", {0.0f, 0.0f}, {150.0f, 150.0f});
  for (int i = 0; i < 4; ++i) {
    // All four icons share one place and start hidden, so the dialog has to switch on just the one
    // it wants. Each picture hangs under its icon object, and switching that object covers the
    // whole badge.
    icons[i]->SetActive(false);
    dialog->_icons[static_cast<size_t>(i)] = icons[i];
  }
  dialog->_message =
      LocalizedOf(Label(*body, "Message", "DontHaveGems", {0.0f, -15.0f}, {860.0f, 200.0f}, 44));
  auto* action = ActionButton(*body, "ButtonAction", ButtonColour::Green, {0.0f, -210.0f},
                              {380.0f, 130.0f}, "YES");
  action->onClick.Add(On(dialog, &CommonDialog::CompletePress));
  // ActionButton returns only the button, so its caption is found by component among the children.
  // The non-empty key "YES" is what makes that label exist; with an empty key _actionText would
  // stay unset.
  for (engine::Transform* child : action->GetTransform().Children()) {
    if (auto* label = child->GetGameObject().GetComponent<LocalizedLabel>()) {
      dialog->_actionText = label;
    }
  }
  CloseButton(*body, size)->onClick.Add(On(dialog, &CommonDialog::ClosePress));
}

void BuildTutorialDialog(engine::GameObject& root) {
  auto* dialog = root.AddComponent<TutorialDialog>();
  glm::vec2 size{1240.0f, 780.0f};
  engine::GameObject* body = Frame(root, *dialog, size, "TitleTutorial");
  Label(*body, "Message", "TutorialMessage", {0.0f, 170.0f}, {1060.0f, 200.0f}, 44);

  // Toolbox, play area, Play: the three steps of a machine.
  engine::GameObject* steps = Child(*body, "Steps", {0.0f, -55.0f});
  // The five steps are spaced 190 apart, from -380 to 380, around the centre of "Steps". Moving
  // that parent moves the whole row without touching the single places.
  engine::GameObject* cell = Child(*steps, "Toolbox", {-380.0f, 0.0f});
  Picture(*cell, "Cell", "Art/Controls/ToolboxCell", {0.0f, 0.0f}, {190.0f, 190.0f});
  Picture(*cell, "Part", "Art/Parts/Ball", {0.0f, 0.0f}, {110.0f, 110.0f});
  Badge(*steps, "Arrow1", "Next", {-190.0f, 0.0f}, 90.0f);
  Picture(*steps, "Goal", "Art/Parts/FlaskGoal", {0.0f, 0.0f}, {150.0f, 190.0f});
  Badge(*steps, "Arrow2", "Next", {190.0f, 0.0f}, 90.0f);
  engine::GameObject* play = Child(*steps, "Play", {380.0f, 0.0f});
  Picture(*play, "Disc", "Art/UI/ButtonRound", {0.0f, 0.0f}, {170.0f, 170.0f});
  Picture(*play, "Icon", "Art/UI/Icons/Play", {0.0f, 5.0f}, {90.0f, 90.0f});

  auto* skip = ActionButton(*body, "ButtonSkip", ButtonColour::Green, {0.0f, -265.0f}, kButton,
                            "ButtonSkip");
  skip->onClick.Add(On(dialog, &TutorialDialog::SkipPressed));
  // Skip is wired first and then hidden, so it is ready as soon as the dialog activates the object
  // stored below.
  skip->GetGameObject().SetActive(false);
  dialog->_buttonSkip = &skip->GetGameObject();
}

}  // namespace

// Hands over the functions, not finished dialogs. Whoever opens a dialog must use exactly these
// strings, so a changed name has to change at its users too.
void RegisterMissionDialogs() {
  engine::Templates::Register("Dialogs/MissionInfoDialog", BuildMissionInfoDialog);
  engine::Templates::Register("Dialogs/MissionFailedDialog", BuildMissionFailedDialog);
  engine::Templates::Register("Dialogs/MissionSucceedDialog", BuildMissionSucceedDialog);
  engine::Templates::Register("Dialogs/CommonDialog", BuildCommonDialog);
  engine::Templates::Register("Dialogs/TutorialDialog", BuildTutorialDialog);
}

}  // namespace mechanova
