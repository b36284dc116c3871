/*
 * Turns the command line into one action and its exit status: 2 for arguments that do not parse, 0
 * after printing help or version, otherwise whatever the chosen command returns.
 */
#include <cstdio>
#include <string>
#include <vector>

#include "app/CheckTrackCommand.h"
#include "app/CommandLine.h"
#include "app/GameApp.h"
#include "app/NetworkTestCommand.h"

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  frostwake::ParseResult parsed = frostwake::ParseCommandLine(args);
  if (!parsed.ok()) {
    std::fprintf(stderr, "frostwake: %s\n", parsed.error.c_str());
    return 2;
  }
  if (parsed.options.help) {
    std::fputs(frostwake::HelpText().c_str(), stdout);
    return 0;
  }
  if (parsed.options.version) {
    std::fputs(frostwake::VersionText().c_str(), stdout);
    return 0;
  }
  // The order decides when several are given: a track check wins over a network test, and the game
  // runs only without either.
  if (!parsed.options.checkTrack.empty()) return frostwake::CheckTrackFile(parsed.options.checkTrack);
  if (!parsed.options.networkTest.empty()) return frostwake::RunNetworkTest(parsed.options);
  return frostwake::RunGame(parsed.options);
}
