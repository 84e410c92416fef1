// The main scene's menu: keeps the screen awake, jumps to the level list when asked to, gives
// the back key to the top dialog, and carries the handlers of the menu's outward buttons.
#pragma once

#include <string>

#include "engine/scene/Component.h"

namespace mechanova {

class UIManager : public engine::Component {
 public:
  static constexpr const char* StartButton = "ButtonStart";

  // Outbound links, set by the scene.
  std::string FacebookAppUrl;
  std::string FacebookWebUrl;
  std::string OtherGameUrl;
  std::string ContactMailUrl;

  // Brings the level list in, as the start button does.
  void ShowMissionsList();
  // Sends the game to the background.
  void Exit();
  // The game's page: in the social network's app, else on the web.
  void OpenFacebookUrl();
  // The store listing of the maker's other game.
  void Zynthos();
  // A new mail to the maker.
  void RateUs();

 protected:
  void Start() override;
  void Update() override;
};

}  // namespace mechanova
