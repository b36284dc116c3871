#pragma once
// The local network test's hub, one for the whole run, with VoNetworkServer and VoNetworkClient on
// its object. No game code raises its start requests: the harness stays idle unless a test or a
// tool starts it. The client's test address and port are settings, loopback by default.
#include <string>

#include "engine/events/Event.h"
#include "engine/scene/Component.h"

namespace frostwake {

class VoNetwork : public fw::Component {
 public:
  static constexpr const char* kAddressKey = "NetworkTestAddress";
  static constexpr const char* kPortKey = "NetworkTestPort";
  static constexpr const char* kDefaultAddress = "127.0.0.1";
  static constexpr int kDefaultPort = 25000;

  static inline VoNetwork* sInstance = nullptr;

  fw::Event<const std::string&, const std::string&, int, int> HandleStartServer;
  fw::Event<const std::string&> HandleStartClient;
  fw::Event<> HandleServerStarted;
  fw::Event<> HandleClientConnected;

  void FireStartServer(const std::string& inGameType, const std::string& inGameName, int inPlayerCount,
                       int inPortNumber) {
    HandleStartServer.Raise(inGameType, inGameName, inPlayerCount, inPortNumber);
  }
  void FireStartClient(const std::string& inGameType) { HandleStartClient.Raise(inGameType); }
  void FireServerStarted() { HandleServerStarted.Raise(); }
  void FireClientConnected() { HandleClientConnected.Raise(); }

  // The test address and port from the settings store.
  static std::string testAddress();
  static int testPort();

  void Awake() override;
  void OnDestroy() override;
};

}  // namespace frostwake
