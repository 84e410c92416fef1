/*
 * Plays effects by finding a clip by name and passing it to the AudioSource on the same object.
 * Awake fetches that source, so a sound asked for earlier is silently dropped.
 */
#include "src/media/AudioManager.h"

#include <algorithm>
#include <cctype>

#include "engine/scene/GameObject.h"

namespace mechanova {

namespace {

bool SameIgnoringCase(std::string_view a, std::string_view b) {
  // The sizes are compared first so std::equal cannot run past b. The casts are needed because
  // std::tolower is undefined for negative char values.
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) ==
                  std::tolower(static_cast<unsigned char>(y));
         });
}

}  // namespace

void AudioManager::Awake() {
  if (AudioManager* existing = Instance.Get(); existing && existing != this) {
    // Returns before touching Instance or the source, so the duplicate leaves the live player as
    // it is.
    engine::Destroy(&GetGameObject());
    return;
  }
  Instance = this;
  engine::DontDestroyOnLoad(&GetGameObject());
  _audioSource = GetComponent<engine::AudioSource>();
}

void AudioManager::OnDestroy() {
  // A duplicate is destroyed too, and must not clear the handle to the live player.
  if (Instance.Get() == this) Instance.Reset();
}

std::shared_ptr<engine::AudioClip> AudioManager::FindClip(std::string_view soundName) const {
  for (const auto& clip : _clips) {
    if (clip && SameIgnoringCase(clip->Name(), soundName)) return clip;
  }
  return nullptr;
}

void AudioManager::PlaySound(std::string_view soundName) {
  auto clip = FindClip(soundName);
  engine::AudioSource* source = _audioSource.Get();
  if (clip && source) source->PlayOneShot(clip);
}

void AudioManager::Stop() {
  if (engine::AudioSource* source = _audioSource.Get()) source->Stop();
}

}  // namespace mechanova
