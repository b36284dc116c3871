// The local network test started from the command line, server and client as two programs on
// 127.0.0.1, on the port kept in the shared data folder's settings store.
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>

#include "engine/platform/Prefs.h"
#include "game/services/VoNetwork.h"
#include "support/ChildProcess.h"
#include "support/FreeUdpPort.h"
#include "support/ReadFile.h"

namespace frostwake {
namespace {

namespace fs = std::filesystem;

// Each test writes a port into a settings store in its own folder, then starts the game binary
// with --network-test on that folder, so the programs learn where to meet from the store and not
// from their arguments. The server runs in the background with its output in a file that the test
// polls, while a client runs to its end and is judged by its exit status and output. StorePort has
// to come before any program is started.
class NetworkTestRun : public ::testing::Test {
 protected:
  void SetUp() override {
    mDir = fs::temp_directory_path() / ("frostwake-nettest-" + std::to_string(::getpid()));
    fs::remove_all(mDir);
    fs::create_directories(mDir / "data");
  }
  void TearDown() override { fs::remove_all(mDir); }
  // The settings store the programs read: loopback and the given port.
  void StorePort(int inPort) {
    // The store is static state of the test process, so it is reset before opening, to drop what
    // was there, and again after saving, to leave nothing for the next test.
    fw::Prefs::Reset();
    ASSERT_TRUE(fw::Prefs::Open(Data().string()));
    fw::Prefs::SetString(VoNetwork::kAddressKey, "127.0.0.1");
    fw::Prefs::SetInt(VoNetwork::kPortKey, inPort);
    // The programs are separate processes and see only what is on disk, so the save must succeed
    // before they start.
    ASSERT_TRUE(fw::Prefs::Save());
    fw::Prefs::Reset();
  }
  fs::path Data() const { return mDir / "data"; }
  std::vector<std::string> Args(const char* inRole, std::vector<std::string> inMore = {}) const {
    std::vector<std::string> args = {FROSTWAKE_BINARY, "--network-test", inRole, "--data-dir", Data().string()};
    args.insert(args.end(), inMore.begin(), inMore.end());
    return args;
  }
  fs::path mDir;
};

TEST_F(NetworkTestRun, TheClientMeetsTheServerAndBothStopCleanly) {
  const int port = testsupport::FreeUdpPort();
  StorePort(port);
  const fs::path serverLog = mDir / "server.txt";
  const pid_t server = testsupport::Spawn(Args("server", {"--max-seconds", "120"}), {.output = serverLog});
  ASSERT_GT(server, 0);
  // Reads the whole log again every 20 ms until the line appears, 30 seconds pass or the server
  // exits. The result comes from one more read after the loop, so a line written just before the
  // server ended still counts.
  auto waitForServer = [&](const std::string& inLine) {
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (testsupport::ReadFile(serverLog).find(inLine) == std::string::npos &&
           std::chrono::steady_clock::now() < giveUp && testsupport::IsRunning(server))
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    return testsupport::ReadFile(serverLog).find(inLine) != std::string::npos;
  };
  ASSERT_TRUE(waitForServer("VoNetworkServer: Server Initialized")) << testsupport::ReadFile(serverLog);
  EXPECT_NE(testsupport::ReadFile(serverLog).find("starting the server on 127.0.0.1:" + std::to_string(port)),
            std::string::npos);

  const testsupport::RunResult client = testsupport::Run(Args("client"), {}, 60.0);
  EXPECT_EQ(client.status, 0) << client.output;
  EXPECT_NE(client.output.find("connecting to 127.0.0.1:" + std::to_string(port) + ": started"), std::string::npos);
  EXPECT_NE(client.output.find("VoNetworkClient: Connected To Server"), std::string::npos) << client.output;
  EXPECT_NE(client.output.find("the client stopped (connected)"), std::string::npos) << client.output;

  // The client has already exited here, but the server may log the connection a little later, so
  // this waits instead of reading once.
  EXPECT_TRUE(waitForServer("VoNetworkServer: Player Connected")) << testsupport::ReadFile(serverLog);
  // SIGTERM only asks: status 0 and the "asked to stop" line show that the server ended by its own
  // way out, not killed and not at its 120 seconds.
  ASSERT_EQ(::kill(server, SIGTERM), 0);
  EXPECT_EQ(testsupport::WaitFor(server, 30.0), 0) << testsupport::ReadFile(serverLog);
  EXPECT_NE(testsupport::ReadFile(serverLog).find("the server stopped (asked to stop)"), std::string::npos)
      << testsupport::ReadFile(serverLog);
}

TEST_F(NetworkTestRun, AClientWithNoServerGivesUpAtItsTime) {
  StorePort(testsupport::FreeUdpPort());
  // Half a second is the client's own limit, far below the 60 given to Run, so the client is the
  // one that ends the attempt and reports it with status 1.
  const testsupport::RunResult client = testsupport::Run(Args("client", {"--max-seconds", "0.5"}), {}, 60.0);
  EXPECT_EQ(client.status, 1) << client.output;
  EXPECT_NE(client.output.find("the client stopped (the time ran out)"), std::string::npos) << client.output;
  EXPECT_EQ(client.output.find("Connected To Server"), std::string::npos) << client.output;
}

}  // namespace
}  // namespace frostwake
