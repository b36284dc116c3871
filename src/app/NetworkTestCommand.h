#pragma once
// `frostwake --network-test server|client`: the local network test started by hand. It runs the test's
// server or client on the address and port kept in the data folder's settings store (127.0.0.1:25000
// unless set there), logs each step, and stops cleanly: the client once connected, the server on
// Ctrl-C; either when --max-seconds of wall time run out. Status 0 when the server started and
// stopped, or the client connected; 1 otherwise. It only reads the settings store, so a server and a
// client may share one data folder.
#include "app/CommandLine.h"

namespace frostwake {

class VoNetwork;

int RunNetworkTest(const Options& inOptions);
// Starts the test's server or client on the hub, as the command does: the debug overlay's entries too.
void StartNetworkTest(VoNetwork& inHub, bool inIsServer);

}  // namespace frostwake
