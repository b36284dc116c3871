#pragma once
// The network test's client side: on VoNetwork's start-client request it connects to the test
// address and port (settings, loopback by default) and says when it is connected.
#include <memory>
#include <string>

#include "engine/net/EnetHost.h"
#include "engine/scene/Component.h"

namespace frostwake {

class VoNetworkClient : public fw::Component {
 public:
  void Awake() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void OnStartClient(const std::string& inGameType);
  std::unique_ptr<fw::EnetHost> mHost;
};

}  // namespace frostwake
