#pragma once
// The network test's server side: started once by VoNetwork's start-server request, on the test
// address (loopback unless set otherwise) and the requested port.
#include <memory>
#include <string>

#include "engine/net/EnetHost.h"
#include "engine/scene/Component.h"

namespace frostwake {

class VoNetworkServer : public fw::Component {
 public:
  bool mIsServerInitialized = false;

  void Awake() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void OnStartServer(const std::string& inGameType, const std::string& inGameName, int inPlayerCount, int inPortNumber);
  std::unique_ptr<fw::EnetHost> mHost;
};

}  // namespace frostwake
