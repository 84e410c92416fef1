/*
 * Plays one full-screen advert and reports how it ended. Play creates the view objects when there
 * are none, then refills and shows them; Update advances the unscaled clock, lays the view out
 * again each frame and ends the advert when its time is up, unless Skip ends it sooner. Both ways
 * lead through End, which hides the view and calls the result handler. Results queued with Post
 * wait for an Update, whether or not an advert is showing.
 */
#include "engine/platform/HouseAdvertScreen.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Screen.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"

namespace engine {
namespace {

// Canvas and Layout share this height, so the sizes and positions below are in units of a screen
// 720 high.
constexpr int kReferenceHeight = 720;
constexpr float kMargin = 24.0f;

GameObject* Child(GameObject& parent, const char* name) {
  GameObject* object = GameObject::Create(name, &parent.GetScene());
  object->GetTransform().SetParent(&parent.GetTransform(), false);
  return object;
}

Text* Label(GameObject& object, const std::string& text, int size) {
  auto* label = object.AddComponent<Text>(text);
  label->fontSize = size;
  label->fontStyle = Text::FontStyle::Bold;
  label->color = Color::White();
  label->effect = TextEffect::Shadow;
  label->effectColor = Color{0, 0, 0, 0.6f};
  label->wrap = false;
  return label;
}

}  // namespace

void HouseAdvertScreen::Awake() {
  auto* canvas = GetGameObject().AddComponent<Canvas>();
  canvas->referenceHeight = kReferenceHeight;
  // Above every dialog.
  canvas->sortingOrder = 1000;
  canvas->cameraDepth = 1000.0f;
  GetGameObject().SetLayer(_layer);
}

void HouseAdvertScreen::Build() {
  GameObject* view = Child(GetGameObject(), "Advert");
  _view = view;
  // The backdrop takes every touch, so nothing under the advert can be pressed.
  auto* backdrop = view->AddComponent<Image>();
  backdrop->color = Color::Black();
  _backdrop = backdrop;

  GameObject* picture = Child(*view, "Picture");
  auto* image = picture->AddComponent<Image>();
  image->preserveAspect = true;
  image->raycastTarget = false;
  _picture = image;

  GameObject* badge = Child(*view, "Countdown");
  auto* disc = badge->AddComponent<Image>();
  disc->color = Color{0, 0, 0, 0.55f};
  disc->width = disc->height = 76.0f;
  disc->raycastTarget = false;
  GameObject* number = Child(*badge, "Seconds");
  _countdown = Label(*number, "", 38);

  GameObject* skip = Child(*view, "Skip");
  auto* plate = skip->AddComponent<Image>();
  plate->color = Color{0, 0, 0, 0.6f};
  plate->height = 64.0f;
  auto* button = skip->AddComponent<Button>();
  // The button holds a handle, not a bare pointer, so a click after the screen is destroyed does
  // nothing.
  button->onClick.Add([self = Handle<HouseAdvertScreen>(this)] {
    if (self) self->Skip();
  });
  _skipCaption = Label(*Child(*skip, "Caption"), "", 30);
  _skipButton = skip;

  GameObject* bar = Child(*view, "TimeBar");
  auto* fill = bar->AddComponent<Image>();
  fill->color = Color{1, 1, 1, 0.8f};
  fill->height = 8.0f;
  fill->pivot = {0.0f, 0.0f};
  fill->raycastTarget = false;
  _bar = fill;
}

void HouseAdvertScreen::Play(Advert advert) {
  if (!_view) Build();
  _advert = std::move(advert);
  _elapsed = 0.0;
  _showing = true;
  _picture->SetSpriteName(_advert.picture);
  _skipCaption->text = _advert.rewarded ? "Skip \u00BB" : "\u00D7";
  _skipCaption->fontSize = _advert.rewarded ? 30 : 44;
  _view->SetActive(true);
  // Laid out at once, so the view never appears with the previous advert's countdown or button.
  Layout();
}

// An empty handler is dropped here, which lets Update call every queued one unchecked.
void HouseAdvertScreen::Post(std::function<void(AdvertResult)> onResult, AdvertResult result) {
  if (onResult) _posted.emplace_back(std::move(onResult), result);
}

void HouseAdvertScreen::Skip() {
  if (!CanSkip()) return;
  End(_elapsed >= _advert.seconds ? AdvertResult::Finished : AdvertResult::Skipped);
}

void HouseAdvertScreen::End(AdvertResult result) {
  _showing = false;
  if (GameObject* view = _view.Get()) view->SetActive(false);
  // The handler is moved out before the call because it may start the next advert, whose own
  // handler must not be overwritten.
  auto onResult = std::move(_advert.onResult);
  _advert.onResult = nullptr;
  if (onResult) onResult(result);
}

void HouseAdvertScreen::Layout() {
  const float height = kReferenceHeight;
  // The cast avoids integer division: 1920 by 1080 gives 1280 units.
  const float width = height * static_cast<float>(Screen::Width()) / Screen::Height();
  _backdrop->width = width;
  _backdrop->height = height;
  _picture->width = width;
  _picture->height = height;
  const float right = width * 0.5f;
  const float top = height * 0.5f;
  // Build keeps no handle to the badge, so the number must stay its direct child.
  GameObject& badge = _countdown->GetTransform().Parent()->GetGameObject();
  badge.GetTransform().SetLocalPosition({right - kMargin - 38.0f, top - kMargin - 38.0f, 0});
  // Rounds up, so 14.2 seconds left reads 15; the tiny subtraction stops rounding noise above 3
  // from showing 4.
  const int secondsLeft = std::max(0, static_cast<int>(std::ceil(SecondsLeft() - 1e-9)));
  _countdown->text = std::to_string(secondsLeft);
  _countdown->width = _countdown->height = 76.0f;

  auto* plate = _skipButton->GetComponent<Image>();
  plate->width = _advert.rewarded ? 150.0f : 64.0f;
  // At width 1280 a 150-wide plate is centred at 449 and ends at 524, 16 units short of the
  // badge's left edge at 540.
  _skipButton->GetTransform().SetLocalPosition(
      {right - kMargin - 76.0f - 16.0f - plate->width * 0.5f, top - kMargin - 38.0f, 0});
  _skipCaption->width = plate->width;
  _skipCaption->height = plate->height;
  _skipButton->SetActive(CanSkip());

  const double share = _advert.seconds > 0 ? SecondsLeft() / _advert.seconds : 0.0;
  _bar->width = width * static_cast<float>(std::clamp(share, 0.0, 1.0));
  // The bar's pivot is its corner, so it shrinks towards the left edge.
  _bar->GetTransform().SetLocalPosition({-right, -top, 0});
}

void HouseAdvertScreen::Update() {
  // Results posted earlier go out now; a handler may post or play again.
  auto posted = std::move(_posted);
  _posted.clear();
  // Looping over the moved-out list keeps iteration valid when a handler posts; that result waits
  // for the next Update.
  for (auto& [onResult, result] : posted) onResult(result);
  if (!_showing) return;
  _elapsed += Time::UnscaledDeltaTime();
  if (_elapsed >= _advert.seconds) {
    End(AdvertResult::Finished);
    return;
  }
  Layout();
}

}  // namespace engine
