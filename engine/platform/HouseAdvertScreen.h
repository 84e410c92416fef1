// The full-screen advert of the house network: a picture over a black backdrop that takes
// every touch, a countdown badge, a skip or close button that appears after its delay, and a
// bar of the time left. Runs on real time, so it plays while the game is paused. Also hands
// out results that must wait for a later frame.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/platform/AdvertNetwork.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace engine {

class Image;
class Text;
class GameObject;

class HouseAdvertScreen final : public Component {
 public:
  struct Advert {
    std::string picture;
    bool rewarded = false;
    double seconds = 10.0;
    double skipAfter = 3.0;
    std::function<void(AdvertResult)> onResult;
  };

  explicit HouseAdvertScreen(int layer) : _layer(layer) {}

  void Play(Advert advert);
  // Delivered in the next frame.
  void Post(std::function<void(AdvertResult)> onResult, AdvertResult result);

  bool IsShowing() const { return _showing; }
  double SecondsLeft() const { return _advert.seconds - _elapsed; }
  bool CanSkip() const { return _showing && _elapsed >= _advert.skipAfter; }
  // What the skip or close button does.
  void Skip();

 protected:
  void Awake() override;
  void Update() override;

 private:
  void Build();
  void Layout();
  void End(AdvertResult result);

  int _layer;
  bool _showing = false;
  double _elapsed = 0.0;
  Advert _advert;
  std::vector<std::pair<std::function<void(AdvertResult)>, AdvertResult>> _posted;
  Handle<GameObject> _view;
  Handle<Image> _backdrop;
  Handle<Image> _picture;
  Handle<Text> _countdown;
  Handle<GameObject> _skipButton;
  Handle<Text> _skipCaption;
  Handle<Image> _bar;
};

}  // namespace engine
