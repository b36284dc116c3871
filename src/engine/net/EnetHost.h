#pragma once
// A peer-to-peer host on ENet (reliable UDP): a server taking connections on a port, or a client
// connecting to one. Serviced from the frame loop without waiting.
#include <memory>
#include <string>
#include <vector>

struct _ENetHost;

namespace fw {

class EnetHost {
 public:
  enum class EventType { kConnected, kDisconnected, kReceived };
  struct NetEvent {
    EventType type;
    std::string data;  // kReceived only
  };

  // A server on inAddress:inPort for up to inMaxPeers; null and the reason when it cannot bind.
  static std::unique_ptr<EnetHost> CreateServer(const std::string& inAddress, int inPort, int inMaxPeers,
                                                std::string* outError);
  // A client host with room for one connection.
  static std::unique_ptr<EnetHost> CreateClient(std::string* outError);
  ~EnetHost();

  // Starts connecting; the kConnected event says when it has.
  bool Connect(const std::string& inAddress, int inPort, std::string* outError);
  // What happened since the last call.
  std::vector<NetEvent> Service();
  int port() const;

 private:
  explicit EnetHost(_ENetHost* inHost) : mHost(inHost) {}
  _ENetHost* mHost = nullptr;
};

}  // namespace fw
