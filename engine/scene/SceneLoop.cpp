/*
 * Steps all loaded scenes through one frame, phase by phase, so every scene finishes a phase
 * before the next begins. The scene list is fetched again for each phase because callbacks may
 * bring a scene into being.
 */
#include "engine/scene/SceneLoop.h"

#include "engine/scene/SceneManager.h"
#include "engine/scene/Scheduler.h"
#include "engine/scene/Time.h"

namespace engine {
namespace {
bool inFrame = false;
}

bool SceneLoop::InFrame() {
  return inFrame;
}

void SceneLoop::Frame(double realSeconds, const std::function<void()>& afterFixedStep,
                      const std::function<void()>& afterUpdate) {
  inFrame = true;
  int steps = Time::BeginFrame(realSeconds);
  // FixedUpdate skips components that have not started, so starts come before the physics steps.
  for (Scene* scene : SceneManager::LoadedScenes()) scene->RunStarts();
  for (int i = 0; i < steps; ++i) {
    Time::BeginFixedStep();
    for (Scene* scene : SceneManager::LoadedScenes()) scene->RunFixedUpdate();
    for (Scene* scene : SceneManager::LoadedScenes()) scene->RunSystemsFixed(Time::kFixedStep);
    Scheduler::Get().ResumeFixed();
    if (afterFixedStep) afterFixedStep();
    Time::EndFixedStep();
    for (Scene* scene : SceneManager::LoadedScenes()) scene->RunStarts();
  }
  for (Scene* scene : SceneManager::LoadedScenes()) scene->RunStarts();
  for (Scene* scene : SceneManager::LoadedScenes()) scene->RunUpdate();
  if (afterUpdate) afterUpdate();
  Scheduler::Get().ResumeFrame();
  for (Scene* scene : SceneManager::LoadedScenes()) scene->RunLateUpdate();
  for (Scene* scene : SceneManager::LoadedScenes()) {
    scene->RunSystemsLate();
    scene->RunDelayedDestroys();
    scene->FlushDestroyed();
  }
  // Waits until all scenes have flushed, since one scene's flush can destroy objects in another.
  for (Scene* scene : SceneManager::LoadedScenes()) scene->Compact();
  // inFrame is still true here, so a LoadScene call from a new scene's Awake is deferred and does
  // not nest.
  SceneManager::ProcessLoading();
  Time::EndFrame();
  inFrame = false;
}

void SceneLoop::ResetAll() {
  Scheduler::Get().Clear();
  SceneManager::UnloadAll();
  // Drops whatever OnDestroy callbacks scheduled during the unload.
  Scheduler::Get().Clear();
  Time::Reset();
}

}  // namespace engine
