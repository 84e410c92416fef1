// The ears of a scene. A scene needs none to be heard; but once listeners exist, sound is
// heard only while at least one of them is active and enabled, so a scene can hold its sound
// back (a listener switched off in the scene data) until it has set its volumes.
#pragma once

#include "engine/scene/Component.h"

namespace engine {

class AudioListener : public Component {
 public:
  AudioListener();
  ~AudioListener() override;

  // 1 while sound is heard, 0 while every listener that exists is off.
  static double Level();

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  bool _listening = false;
};

}  // namespace engine
