/*
 * Builds the store, the no-lives dialog and the time-up dialog in code and registers them as
 * templates. The store is put together from four tabs and a fixed number of rows; both are stored
 * in the StoreDialog, and a tab's click goes back to it as a category number. The rows start empty
 * and hidden, each with a StoreContainer that holds its changeable pieces. The tables of icons and
 * captions are indexed by enum values, so their order has to match those enums.
 */
#include "content/economy/EconomyDialogs.h"

#include "content/dialogs/DialogKit.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Templates.h"
#include "src/economy/NoLivesDialog.h"
#include "src/economy/StoreDialog.h"
#include "src/economy/TimeDialog.h"

namespace mechanova {
namespace {

using namespace dialog_kit;

// Icons of a row, by ItemIcon: time, gem, hints, energy.
constexpr const char* kItemIcons[] = {"Art/Dialogs/Stopwatch", "Art/UI/Gem", "Art/UI/HintBulb",
                                      "Art/Dialogs/Icons/Energy"};

// The caption serves both as the tab object's name and as the key of its localized text, so it
// must be a valid text key.
struct TabLook {
  const char* caption;
  const char* icon;
};
// By ShopItemCategory: gems, lives, time, hints.
constexpr TabLook kTabs[] = {{"TabGems", "Art/UI/Gem"},
                             {"TabLives", "Art/Dialogs/Icons/Energy"},
                             {"TabTime", "Art/Dialogs/Icons/Clock"},
                             {"TabHints", "Art/UI/HintBulb"}};

constexpr glm::vec2 kStoreSize{1500.0f, 900.0f};
constexpr glm::vec2 kRowSize{700.0f, 150.0f};  // the row art's own aspect: its icon well stays

// A button of a pair that moves to the middle while its partner is hidden.
class CentreWhenAlone : public engine::Component {
 public:
  engine::Handle<engine::GameObject> partner;
  // The x to return to while the partner is visible. It has to repeat the x the button was created
  // with, or the button jumps on the first frame.
  float pairedX = 0.0f;

 protected:
  // Checked every frame, so the button follows the partner whenever it is shown or hidden, with no
  // call from the dialog. Only x changes. A partner that no longer exists counts as hidden.
  void LateUpdate() override {
    engine::GameObject* other = partner.Get();
    glm::vec3 at = GetTransform().LocalPosition();
    at.x = other && other->ActiveSelf() ? pairedX : 0.0f;
    GetTransform().SetLocalPosition(at);
  }
};

// The kit's button with an icon of "Art/Dialogs/Icons" on the left of its label.
engine::Button* IconButton(engine::GameObject& parent, const std::string& name, ButtonColour colour,
                           glm::vec2 position, glm::vec2 size, const std::string& labelKey,
                           const std::string& icon) {
  // No icon is passed to the kit, so that the label can be shifted and the icon sized here. For a
  // button of 390 by 132 the label moves to x 37 with a width of 264.6, and an icon of about 82
  // sits at x -122.4.
  engine::Button* button = ActionButton(parent, name, colour, position, size, labelKey);
  engine::Transform& t = button->GetTransform();
  const float left = size.y * 0.5f;
  for (size_t i = 0; i < t.ChildCount(); ++i) {
    engine::GameObject& child = t.GetChild(i)->GetGameObject();
    // The label is found by the name the kit gives it. If that name changed, the text would stay
    // where the kit put it and could run under the icon.
    if (child.Name() != "Label") continue;
    child.GetTransform().SetLocalPosition({left * 0.5f + 4.0f, 6.0f, 0.0f});
    if (auto* text = child.GetComponent<engine::Text>())
      text->width = size.x - left - size.y * 0.45f;
  }
  // The icon follows the button's height but stops growing at 110, which is reached at a height of
  // about 177.
  const float iconSize = std::min(size.y * 0.62f, 110.0f);
  Picture(button->GetGameObject(), "Icon", "Art/Dialogs/Icons/" + icon,
          {-size.x * 0.5f + size.y * 0.55f, 6.0f}, {iconSize, iconSize});
  return button;
}

// `category` picks the look from kTabs and is also the value sent to SetCategory, so one index has
// to mean the same in both places.
ImageHighlightScript* Tab(engine::GameObject& body, StoreDialog& store, int category, float x) {
  engine::GameObject* tab = Child(body, kTabs[category].caption, {x, 285});
  // The tab at rest: always there, a little dim.
  auto* base = tab->AddComponent<engine::Image>("Art/Dialogs/Tab");
  base->width = 230.0f;
  base->height = 104.0f;
  base->border = {34, 34, 34, 34};
  base->color = engine::Color::FromBytes(200, 196, 188);
  // Its lit look, shown while selected or under the pointer.
  engine::Image* lit = Picture(*tab, "Highlight", "Art/Dialogs/Tab", {0, 0}, {230, 104}, false);
  // Same art, size and border as the base, so the lit picture covers the dim one exactly.
  lit->border = {34, 34, 34, 34};
  Picture(*tab, "Icon", kTabs[category].icon, {-68, 4}, {60, 60});
  Label(*tab, "Caption", kTabs[category].caption, {28, 4}, {130, 50}, 30, kInk, true);

  auto* script = tab->AddComponent<ImageHighlightScript>();
  script->_image = lit;
  script->_event = [store = engine::Handle<StoreDialog>(&store), category] {
    if (StoreDialog* s = store.Get()) s->SetCategory(category);
  };
  return script;
}

StoreContainer* Row(engine::GameObject& body, int index, glm::vec2 at) {
  engine::GameObject* row = Child(body, "Row" + std::to_string(index + 1), at);
  auto* container = row->AddComponent<StoreContainer>();
  Picture(*row, "Background", "Art/Dialogs/StoreRow", {0, 0}, kRowSize, false);
  for (int i = 0; i < 4; ++i) {
    // All four icons lie on the same spot in the row's well, and the array index is the ItemIcon
    // value. The container has to leave only one of them active.
    engine::Image* icon =
        Picture(*row, "Icon" + std::to_string(i), kItemIcons[i], {-267, 0}, {92, 92});
    container->_shopItemIcons[i] = &icon->GetGameObject();
  }
  engine::Text* count = Label(*row, "Count", "", {-120, 28}, {170, 64}, 50, kInk, true);
  container->_itemCount = count;
  engine::Text* description =
      Label(*row, "Description", "", {-90, -32}, {250, 60}, 26, kInk.WithAlpha(0.8f));
  container->_itemDescription = description;

  // The empty key leaves the button without a caption of its own. Its face is built below in two
  // versions: a number with a gem, or the "Price" object with the video picture for an advert.
  engine::Button* buy =
      ActionButton(*row, "ButtonBuy", ButtonColour::Green, {205, 2}, {250, 110}, "");
  container->_button = buy;
  buy->onClick.Add([c = engine::Handle<StoreContainer>(container)] {
    if (StoreContainer* row = c.Get()) row->Buy();
  });
  engine::GameObject& button = buy->GetGameObject();
  engine::Text* inner = Label(button, "InnerPrice", "", {-28, 6}, {120, 64}, 46, kLight, true);
  inner->effect = engine::TextEffect::Outline;
  inner->effectColor = kInk;
  inner->effectDistance = {3.0f, 3.0f};
  container->_innerPrice = inner;
  container->_priceIcon =
      &Picture(button, "PriceIcon", "Art/UI/Gem", {62, 6}, {62, 62})->GetGameObject();
  // The text sits on the parent object itself and the video picture hangs under it, so activating
  // or hiding this one object switches the whole advert face.
  engine::GameObject* advert = Child(button, "Price", {0, 0});
  engine::Text* watch = advert->AddComponent<engine::Text>();
  advert->GetTransform().SetLocalPosition({30, 6, 0});
  watch->width = 150.0f;
  watch->height = 60.0f;
  watch->fontSize = 32;
  watch->fontStyle = engine::Text::FontStyle::Bold;
  watch->color = kLight;
  // Lets a long translation shrink to fit the 150 by 60 box instead of running over the video
  // picture.
  watch->resizeTextForBestFit = true;
  watch->effect = engine::TextEffect::Outline;
  watch->effectColor = kInk;
  watch->effectDistance = {3.0f, 3.0f};
  Picture(*advert, "Video", "Art/Dialogs/Icons/Video", {-112, 0}, {58, 58});
  container->_price = advert;
  // Hidden until there is an item to show, so a category with fewer items than rows leaves no
  // empty rows behind.
  row->SetActive(false);
  return container;
}

void BuildStoreDialog(engine::GameObject& root) {
  auto* store = root.AddComponent<StoreDialog>();
  engine::GameObject* body = Frame(root, *store, kStoreSize, "TitleStore");
  engine::Handle<StoreDialog> self(store);

  // The balance, at the left of the tabs.
  engine::GameObject* balance = Child(*body, "Gems", {-590, 285});
  Picture(*balance, "Pill", "Art/Dialogs/CounterPill", {10, 0}, {200, 66}, false);
  Picture(*balance, "Icon", "Art/UI/Gem", {-82, 2}, {80, 80});
  engine::Text* gems = Label(*balance, "Count", "", {30, 2}, {120, 52}, 38, kLight, true);
  store->_gemsCounts = gems;

  for (int category = 0; category < 4; ++category) {
    // The tabs stand at x -345, -100, 145 and 390. A step of 245 with tabs 230 wide leaves gaps of
    // 15.
    store->_tabs[category] = Tab(*body, *store, category, -345.0f + category * 245.0f);
  }
  for (int i = 0; i < StoreDialog::kRows; ++i) {
    // On whole pixels of a 720-line screen: stretched art drawn at fractional places shows a
    // seam there.
    glm::vec2 at{(i % 2 == 0 ? -1.0f : 1.0f) * 363.0f, 120.0f - (i / 2) * 183.0f};
    // Rows fill left to right, then down: `i / 2` is a whole-number division, so i = 3 lands at
    // {363, -63}. At 720 lines a unit is two thirds of a pixel, which turns 363 into 242, 183 into
    // 122 and 120 into 80.
    store->_containers.push_back(Row(*body, i, at));
  }
  CloseButton(*body, kStoreSize)->onClick.Add([self] {
    if (StoreDialog* s = self.Get()) s->Close();
  });
}

void BuildNoLivesDialog(engine::GameObject& root) {
  auto* dialog = root.AddComponent<NoLivesDialog>();
  glm::vec2 size{1040.0f, 720.0f};
  engine::GameObject* body = Frame(root, *dialog, size, "TitleNoLives");
  engine::Handle<NoLivesDialog> self(dialog);
  Picture(*body, "Energy", "Art/Dialogs/Icons/Energy", {0, 160}, {170, 170});
  Label(*body, "Message", "NoLivesMessage", {0, -10}, {860, 150}, 40);
  auto* buy = IconButton(*body, "ButtonBuy", ButtonColour::Orange, {-222, -216}, {390, 132}, "BUY",
                         "Store");
  buy->onClick.Add([self] {
    if (NoLivesDialog* d = self.Get()) d->Buy();
  });
  auto* free = IconButton(*body, "ButtonFree", ButtonColour::Green, {222, -216}, {390, 132},
                          "ButtonFree", "Video");
  free->onClick.Add([self] {
    if (NoLivesDialog* d = self.Get()) d->Free();
  });
  // The dialog can hide this button through the stored object. The component added to ButtonBuy
  // watches the same object, so hiding it also moves ButtonBuy to the middle.
  dialog->_buttonFree = &free->GetGameObject();
  auto* centre = buy->GetGameObject().AddComponent<CentreWhenAlone>();
  centre->partner = &free->GetGameObject();
  centre->pairedX = -222.0f;
  CloseButton(*body, size)->onClick.Add([self] {
    if (NoLivesDialog* d = self.Get()) d->CloseClick();
  });
}

void BuildTimeDialog(engine::GameObject& root) {
  auto* dialog = root.AddComponent<TimeDialog>();
  glm::vec2 size{1000.0f, 700.0f};
  engine::GameObject* body = Frame(root, *dialog, size, "TitleTimeUp");
  engine::Handle<TimeDialog> self(dialog);
  Picture(*body, "Stopwatch", "Art/Dialogs/Stopwatch", {0, 150}, {180, 180});
  Label(*body, "Message", "TimeUpMessage", {0, -20}, {820, 130}, 42);
  auto* yes =
      IconButton(*body, "ButtonYes", ButtonColour::Green, {-201, -210}, {360, 132}, "YES", "Video");
  yes->onClick.Add([self] {
    if (TimeDialog* d = self.Get()) d->Yes();
  });
  // There is no corner button on this dialog, so its own controls offer just the two answers, Yes
  // and No.
  auto* no = ActionButton(*body, "ButtonNo", ButtonColour::Red, {201, -210}, {360, 132}, "NO");
  no->onClick.Add([self] {
    if (TimeDialog* d = self.Get()) d->No();
  });
}

}  // namespace

// The three names are looked up as plain strings, so they must stay equal to the ones used to open
// the dialogs.
void RegisterEconomyDialogs() {
  engine::Templates::Register("Dialogs/StoreDialog", BuildStoreDialog);
  engine::Templates::Register("Dialogs/NoLivesDialog", BuildNoLivesDialog);
  engine::Templates::Register("Dialogs/TimeDialog", BuildTimeDialog);
}

}  // namespace mechanova
