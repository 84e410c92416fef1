/*
 * Keeps the process's one client in a function-local static, null until Install fills it and built
 * on first use.
 */
#include "engine/platform/AdvertNetwork.h"

namespace engine {
namespace {

std::unique_ptr<IAdvertClient>& Slot() {
  static std::unique_ptr<IAdvertClient> client;
  return client;
}

}  // namespace

IAdvertClient* AdvertNetwork::Client() {
  return Slot().get();
}

void AdvertNetwork::Install(std::unique_ptr<IAdvertClient> client) {
  Slot() = std::move(client);
}

}  // namespace engine
