// The counters, the store and the two economy dialogs on a 1280 x 720 screen, driven by taps.
#include "EconomyFixture.h"
#include "ScreenHelpers.h"
#include "content/dialogs/DialogKit.h"
#include "content/dialogs/MissionDialogs.h"
#include "content/economy/Counters.h"
#include "content/economy/EconomyDialogs.h"
#include "engine/l10n/LocalizationManager.h"
#include "engine/ui/Selectable.h"
#include "src/core/ResourceLocator.h"
#include "src/economy/EnergyView.h"
#include "src/economy/NoLivesDialog.h"
#include "src/economy/StoreDialog.h"
#include "src/economy/TimeDialog.h"
#include "src/media/LocalizedLabel.h"
#include "src/shell/CommonDialog.h"
#include "src/shell/DialogService.h"

namespace mechanova::tests {
namespace {

using engine::GameObject;
using engine::TimeSpan;

// Runs the economy views over the real services, with a screen, a UI camera and registered
// dialogs. Tests tap objects by their scene path and read the texts and services afterwards.
class ViewsTest : public EconomyTest {
 protected:
  void SetUp() override {
    // At 30 frames a second, the three frames of a tap last a tenth of a second.
    Host().SetFrameSeconds(1.0 / 30.0);
    AddScreenModules(Host().GetRunner());
    _strings.MakeInstance();
    RegisterEconomyDialogs();
    ResourceLocator::Register<StoreDialog>("Dialogs/StoreDialog");
    ResourceLocator::Register<NoLivesDialog>("Dialogs/NoLivesDialog");
    ResourceLocator::Register<TimeDialog>("Dialogs/TimeDialog");
    RegisterMissionDialogs();  // the common message
    ResourceLocator::Register<CommonDialog>("Dialogs/CommonDialog");
    auto* camera = GameObject::Create("MainCamera")->AddComponent<engine::Camera>();
    camera->backgroundColor = engine::Color::FromBytes(27, 75, 138);
    // With an empty mask this camera draws no objects and only fills the background behind the UI.
    camera->cullingMask = 0;
    _canvas = dialog_kit::CreateDialogCanvas();
    StartGame();
  }
  // Kept apart from SetUp so that a test can install adverts, shut the services down and start
  // them again on the same screen. The shop is registered last, after the wallet, adverts,
  // schedule and life service that its rows pay into.
  void StartGame() {
    Start(Upto::Settings);
    RegisterDialogService();
    RegisterGameInfoServices();
    RegisterAdsService();
    RegisterSceduleService(_host.Get());
    RegisterLifeService();
    RegisterShopService(_host.Get());
  }
  void EndWelcomePeriod(int energy) {
    AdvanceClock(std::chrono::hours(3));
    StepSeconds(1.05);
    // The energy is set after the period has ended, so that its end cannot disturb the count the
    // test asked for.
    Life().SetCurrentEnergy(energy);
  }
  static IDialogService& Dialogs() { return *ServiceLocator::Get<IDialogService>(); }
  // Tests also use a null result to mean that an object is not shown, as with the two energy
  // icons.
  static GameObject* Named(const std::string& path) { return GameObject::Find(path); }
  void TapOn(const std::string& path) {
    GameObject* object = Named(path);
    // A failed assertion leaves only this helper; the calling test goes on and fails at its next
    // check.
    ASSERT_TRUE(object) << path;
    Tap(*this, Host(), *object);
  }
  // A missing object or text gives a marker, so a comparison fails with a readable value instead
  // of following a null pointer.
  static std::string TextOf(const std::string& path) {
    GameObject* object = Named(path);
    auto* text = object ? object->GetComponent<engine::Text>() : nullptr;
    return text ? text->text : "<none>";
  }
  // Categories are 0 gems, 1 lives, 2 time and 3 hints. The wait lets the dialog settle, so later
  // taps land where the buttons end up.
  StoreDialog* OpenStore(int category) {
    auto* store = Dialogs().Open<StoreDialog>();
    store->SetCategory(category);
    StepSeconds(1.0);  // the opening animation
    return store;
  }
  // The store keeps its row objects when tabs change and hides the spare ones, so only active rows
  // count as shown.
  static std::vector<std::string> ShownRowCounts(StoreDialog& store) {
    std::vector<std::string> counts;
    for (auto& row : store._containers) {
      if (row && row->GetGameObject().ActiveSelf()) counts.push_back(row->_itemCount->text);
    }
    return counts;
  }

  engine::LocalizationManager _strings;
  GameObject* _canvas = nullptr;
};

TEST_F(ViewsTest, TheEnergyTimerShowsTheNearestRefillAndFullWhenFull) {
  EndWelcomePeriod(5);
  AddEconomyCounters(*_canvas);
  Life().TakeEnergy(2);  // refills in 30 and 60 minutes
  AdvanceClock(std::chrono::minutes(20));
  StepSeconds(1.05);
  EXPECT_EQ(TextOf("TopBar/EnergyView/Count"), "3");
  const std::string timer = TextOf("TopBar/EnergyView/Timer");
  // Ten minutes remain of the first refill, less the 1.05 seconds just stepped, so either
  // neighbouring second is right.
  EXPECT_TRUE(timer == "09:59" || timer == "09:58") << timer;  // ten minutes, not forty
  SaveScreen("counters-refill");

  Life().AddExtraEnergy(2);
  Step();
  EXPECT_EQ(TextOf("TopBar/EnergyView/Timer"), "Full");
  // Reaching 5 of 5 must also drop the pending refills, not just change the label.
  EXPECT_TRUE(Scedule().GetTriggers(TimeTriggerType::ENERGY).empty());
  EXPECT_EQ(TextOf("TopBar/EnergyView/Count"), "5");
}

TEST_F(ViewsTest, DuringAnUnlimitedPeriodTheCountIsInfinityUntilItEnds) {
  // The welcome period is left running here, since it is the unlimited period under test.
  AddEconomyCounters(*_canvas);
  Wallet().SetGems(120);
  StepSeconds(1.05);
  EXPECT_EQ(TextOf("TopBar/EnergyView/Count"), "\u221E");
  EXPECT_EQ(TextOf("TopBar/EnergyView/Timer"), "2 hours");
  EXPECT_EQ(TextOf("TopBar/GemsView/Count"), "120");
  EXPECT_TRUE(Named("TopBar/EnergyView/EnergyUnlimited"));
  EXPECT_FALSE(Named("TopBar/EnergyView/Energy"));
  SaveScreen("counters-unlimited");

  AdvanceClock(std::chrono::hours(3));
  StepSeconds(1.05);
  auto* count = Named("TopBar/EnergyView/Count")->GetComponent<engine::Text>();
  EXPECT_EQ(count->text, "10");
  // The size is checked with the text, so that digits return to their normal size after the
  // infinity sign.
  EXPECT_EQ(count->fontSize, 35);
  EXPECT_TRUE(Named("TopBar/EnergyView/Energy"));
  EXPECT_FALSE(Named("TopBar/EnergyView/EnergyUnlimited"));
}

TEST_F(ViewsTest, ScreensComingAndGoingLeaveOneCounterSubscribed) {
  // The list of subscribed actions is reached through the concrete service, not its interface.
  auto& scedule = static_cast<SceduleService&>(Scedule());
  const size_t own = scedule.Actions().size();  // the energy service's two
  for (int i = 0; i < 3; ++i) {
    AddEconomyCounters(*_canvas);
    Step();
    // Destroyed at once, so the next round finds its own TopBar and not the old one.
    engine::DestroyImmediate(Named("TopBar"));
  }
  AddEconomyCounters(*_canvas);
  Step();
  // Each set of counters subscribes two actions. Four sets were created, so leaked subscriptions
  // would give own + 8.
  EXPECT_EQ(scedule.Actions().size(), own + 2);
  EXPECT_EQ(Life().AddEnergyAction.Count(), 1u);
}

TEST_F(ViewsTest, TappingTheEnergyCounterOpensTheStoreOnTheHintsTab) {
  AddEconomyCounters(*_canvas);
  Step();
  TapOn("TopBar/EnergyView");
  auto* store = Dialogs().GetOpenedDialog<StoreDialog>();
  ASSERT_TRUE(store);
  EXPECT_EQ(store->SelectedCategory(), 3);
}

TEST_F(ViewsTest, TheStoreShowsEachTabsRowsAndSwitchesTabsByTap) {
  InstallAdverts();
  Shutdown();
  StartGame();
  Wallet().SetGems(135);
  StepSeconds(2.05);
  StoreDialog* store = OpenStore(1);
  EXPECT_EQ(ShownRowCounts(*store),
            (std::vector<std::string>{"+1", "+5", "+1", "+5", "24 hours", "7 days"}));
  EXPECT_EQ(TextOf("StoreDialog(Clone)/DialogPart/Gems/Count"), "135");
  SaveScreen("store-lives");

  const char* tabs[] = {"TabGems", "TabLives", "TabTime", "TabHints"};
  const size_t rows[] = {1, 6, 6, 2};
  // Category 1 is left out because the store was opened on it and checked above.
  for (int category : {0, 2, 3}) {
    TapOn(std::string("StoreDialog(Clone)/DialogPart/") + tabs[category]);
    EXPECT_EQ(store->SelectedCategory(), category);
    EXPECT_EQ(ShownRowCounts(*store).size(), rows[category]) << tabs[category];
    // Exactly one tab may look selected, so the other three are checked too.
    for (int other = 0; other < 4; ++other) {
      EXPECT_EQ(store->_tabs[other]->IsSelected(), other == category);
    }
    SaveScreen(std::string("store-") + tabs[category]);
  }
}

TEST_F(ViewsTest, BuyingWithExactlyEnoughGemsBuysAndOneShortOffersTheGemsTab) {
  StoreDialog* store = OpenStore(3);
  const std::string buyHint = "StoreDialog(Clone)/DialogPart/Row1/ButtonBuy";
  // The hint row costs 100, so 99 is the nearest balance that must be refused.
  Wallet().SetGems(99);
  TapOn(buyHint);
  EXPECT_EQ(Wallet().Hints(), 3);
  EXPECT_EQ(Wallet().Gems(), 99);
  auto* message = Dialogs().GetOpenedDialog<CommonDialog>();
  ASSERT_NE(message, nullptr) << "the common message tells the player";
  StepSeconds(1.0);  // the opening animation
  ASSERT_NE(message->_message.Get(), nullptr);
  EXPECT_EQ(message->_message.Get()->localizedKey, "DontHaveGems");
  SaveScreen("store-not-enough-gems");
  GameObject* action = nullptr;
  // The button is searched for below this message, by name, so no full scene path is needed.
  for (auto* button : message->GetGameObject().GetComponentsInChildren<engine::Button>()) {
    if (button->GetGameObject().Name() == "ButtonAction") action = &button->GetGameObject();
  }
  ASSERT_NE(action, nullptr);
  Tap(*this, Host(), *action);
  StepSeconds(1.0);
  // The action moves the open store to the gems tab and closes only the message; no second store
  // is opened.
  EXPECT_EQ(store->SelectedCategory(), 0);
  EXPECT_EQ(Dialogs().GetOpenedDialog<CommonDialog>(), nullptr);
  EXPECT_EQ(Dialogs().GetOpenedDialog<StoreDialog>(), store);

  // The message left the store on the gems tab, so the hints tab is chosen again before the same
  // path is tapped.
  store->SetCategory(3);
  Wallet().SetGems(100);
  Step();
  TapOn(buyHint);
  EXPECT_EQ(Wallet().Hints(), 4);
  EXPECT_EQ(Wallet().Gems(), 0);
}

TEST_F(ViewsTest, TheDoubleTimeRowCountsDownWhileItRunsAndIsBuyableAgainAfter) {
  StoreDialog* store = OpenStore(2);
  // Containers count from 0 and the object names from 1, so this is Row1.
  auto& row = *store->_containers[0];
  ASSERT_EQ(row.Model()->ItemType, ShopItemType::ShopTimeUnlime);
  Wallet().SetGems(50);
  TapOn("StoreDialog(Clone)/DialogPart/Row1/ButtonBuy");
  EXPECT_EQ(Wallet().Gems(), 0);
  EXPECT_FALSE(row._button->interactable);
  // Slightly less than 24 hours remain, and the text shows whole hours rounded down.
  EXPECT_EQ(row._itemDescription->text, "23 hours");
  AdvanceClock(std::chrono::hours(24));
  Step();
  // Once the period is over, the text is what the row sells again, not a remainder.
  EXPECT_EQ(row._itemDescription->text, "24 hours");
  EXPECT_TRUE(row._button->interactable);
}

TEST_F(ViewsTest, AnAdvertRowGreysWhileItsAdvertRunsAndPaysWhenSkipped) {
  auto& client = InstallAdverts();
  Shutdown();
  StartGame();
  StepSeconds(2.05);
  OpenStore(0);
  const std::string buy = "StoreDialog(Clone)/DialogPart/Row1/ButtonBuy";
  auto* button = Named(buy)->GetComponent<engine::Button>();
  EXPECT_TRUE(button->interactable);
  TapOn(buy);
  EXPECT_FALSE(button->interactable);
  ASSERT_TRUE(client.Screen()->IsShowing());
  StepSeconds(5.1);
  TapOn("AdvertNetwork/Advert/Skip");
  EXPECT_EQ(Wallet().Gems(), 1);
  StepSeconds(3.1);  // the next advert has loaded and the poll has seen it
  EXPECT_TRUE(button->interactable);
}

TEST_F(ViewsTest, TheOutOfEnergyDialogOffersTheAdvertOnlyWhenOneIsReady) {
  EndWelcomePeriod(0);
  // Counts across both dialogs of this test, so the second close must bring it to 2.
  int closed = 0;
  auto* dialog = Dialogs().Open<NoLivesDialog>();
  dialog->CloseCallback = [&] { ++closed; };
  StepSeconds(1.0);
  EXPECT_FALSE(Named("NoLivesDialog(Clone)/DialogPart/ButtonFree"));
  SaveScreen("no-lives-without-advert");
  TapOn("NoLivesDialog(Clone)/DialogPart/ButtonClose");
  EXPECT_EQ(closed, 1);

  auto& client = InstallAdverts();
  Shutdown();
  StartGame();
  StepSeconds(2.05);
  int bought = 0;
  dialog = Dialogs().Open<NoLivesDialog>();
  dialog->BuyAction = [&] { ++bought; };
  dialog->CloseCallback = [&] { ++closed; };
  StepSeconds(1.0);
  ASSERT_TRUE(Named("NoLivesDialog(Clone)/DialogPart/ButtonFree"));
  SaveScreen("no-lives-with-advert");
  TapOn("NoLivesDialog(Clone)/DialogPart/ButtonFree");
  ASSERT_TRUE(client.Screen()->IsShowing());
  SaveScreen("house-advert-over-dialog");
  StepSeconds(15.1);  // watched to the end
  EXPECT_EQ(Life().GetCurrentEnergy(), 1);
  EXPECT_EQ(closed, 2);
  // The advert gives the unit without going through the buy action.
  EXPECT_EQ(bought, 0);
  EXPECT_FALSE(Dialogs().GetOpenedDialog<NoLivesDialog>());
}

TEST_F(ViewsTest, TheTimeDialogAnswersYesOrNo) {
  int yes = 0, no = 0;
  auto* dialog = Dialogs().Open<TimeDialog>();
  dialog->YesClick = [&] { ++yes; };
  dialog->NoClick = [&] { ++no; };
  StepSeconds(1.0);
  SaveScreen("time-dialog");
  TapOn("TimeDialog(Clone)/DialogPart/ButtonYes");
  EXPECT_EQ(yes, 1);
  EXPECT_EQ(no, 0);
  // Lets the first dialog finish closing before the same type is opened again.
  StepSeconds(1.0);
  dialog = Dialogs().Open<TimeDialog>();
  // Callbacks belong to one opened dialog, so the new one needs its own.
  dialog->NoClick = [&] { ++no; };
  StepSeconds(1.0);
  TapOn("TimeDialog(Clone)/DialogPart/ButtonNo");
  EXPECT_EQ(no, 1);
}

}  // namespace
}  // namespace mechanova::tests
