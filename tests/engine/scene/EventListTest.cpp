// Listener tokens: a view that listens to a service's list stops hearing it when the view
// goes, whichever of the two goes first.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/scene/EventList.h"
#include "engine/scene/GameObject.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

struct Wallet {
  EventList<int> gemsChanged;
};

class GemsView : public Component {
 public:
  GemsView(Wallet& wallet, std::vector<int>& shown) {
    _changed = wallet.gemsChanged.Listen([&shown](int gems) { shown.push_back(gems); });
  }

 private:
  Subscription _changed;
};

class EventListTest : public testing_support::EngineFixture {};

TEST_F(EventListTest, AViewsSubscriptionEndsWithTheView) {
  Wallet wallet;
  std::vector<int> shown;
  GameObject* view = GameObject::Create("GemsView");
  view->AddComponent<GemsView>(wallet, shown);
  wallet.gemsChanged.Invoke(5);
  Destroy(view);
  Step();
  wallet.gemsChanged.Invoke(6);
  EXPECT_EQ(shown, std::vector<int>{5});
  EXPECT_TRUE(wallet.gemsChanged.Empty());
}

TEST_F(EventListTest, TokensMoveResetThemselvesMidCallAndOutliveTheirList) {
  auto list = std::make_unique<EventList<>>();
  std::vector<char> heard;
  Subscription self;
  self = list->Listen([&] {
    heard.push_back('s');
    self.Reset();  // unsubscribes itself while running; runs to its end
    heard.push_back('e');
  });
  Subscription moved = list->Listen([&] { heard.push_back('m'); });
  Subscription taken = std::move(moved);
  Subscriptions bag;
  bag += list->Listen([&] { heard.push_back('b'); });
  list->Invoke();
  list->Invoke();
  EXPECT_EQ(heard, (std::vector<char>{'s', 'e', 'm', 'b', 'm', 'b'}));
  EXPECT_FALSE(self.IsActive());
  EXPECT_FALSE(moved.IsActive());
  EXPECT_TRUE(taken.IsActive());
  bag.Clear();
  EXPECT_EQ(list->Count(), 1u);
  list.reset();
  EXPECT_FALSE(taken.IsActive());
  taken.Reset();  // the list is gone: nothing to do, nothing to crash
}

}  // namespace
