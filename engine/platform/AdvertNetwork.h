// The advert network as the game sees it: placements that report whether an advert is ready,
// and showing one, which ends with one of three results. One client serves the process; which
// network stands behind it is the program's choice (see HouseAdvertClient).
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace engine {

enum class AdvertResult { Failed, Skipped, Finished };

// How the network fills and serves placements. A network whose fill is decided elsewhere may
// ignore these; they let tests and designers force every path.
struct AdvertNetworkSettings {
  double fillRate = 1.0;     // chance that a load ends with an advert ready
  double loadSeconds = 2.0;  // real seconds a placement takes to load (and to retry)
  double failRate = 0.0;     // chance that showing a ready advert fails
};

class IAdvertClient {
 public:
  virtual ~IAdvertClient() = default;
  // Starts loading every placement.
  virtual void Initialize(const std::string& gameId, const AdvertNetworkSettings& settings) = 0;
  virtual bool IsInitialized() const = 0;
  virtual bool IsReady(std::string_view placement) = 0;
  // The result arrives on the main thread in a later frame, never inside this call.
  virtual void Show(std::string_view placement, std::function<void(AdvertResult)> onResult) = 0;
};

class AdvertNetwork {
 public:
  // The installed client, or null.
  static IAdvertClient* Client();
  // Replaces the client (null removes it).
  static void Install(std::unique_ptr<IAdvertClient> client);
};

}  // namespace engine
