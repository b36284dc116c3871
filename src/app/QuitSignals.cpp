/*
 * Takes over SIGTERM and SIGINT while a QuitSignals object lives and turns a noted signal into an
 * orderly quit. The handler and the frame hook share only sReceived: the handler stores the
 * number, and OnFrameStart acts on it once.
 */
#include "app/QuitSignals.h"

#include <signal.h>

#include <csignal>
#include <cstring>
#include <string>

#include "engine/scene/Application.h"
#include "engine/scene/Log.h"

namespace frostwake {
namespace {

volatile std::sig_atomic_t sReceived = 0;
struct sigaction sPreviousTerm, sPreviousInt;

// Logging and allocating are not async-signal-safe, so the handler does a single sig_atomic_t
// store.
void Note(int inSignal) { sReceived = inSignal; }

}  // namespace

QuitSignals::QuitSignals() {
  sReceived = 0;
  struct sigaction action;
  std::memset(&action, 0, sizeof(action));
  action.sa_handler = Note;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESETHAND;
  sigaction(SIGTERM, &action, &sPreviousTerm);
  sigaction(SIGINT, &action, &sPreviousInt);
}

QuitSignals::~QuitSignals() {
  sigaction(SIGTERM, &sPreviousTerm, nullptr);
  sigaction(SIGINT, &sPreviousInt, nullptr);
}

int QuitSignals::received() { return sReceived; }

void QuitSignals::OnFrameStart() {
  const int signal = sReceived;
  if (signal == 0 || mActed) return;
  mActed = true;
  fw::Log(std::string("frostwake: ") + (signal == SIGTERM ? "SIGTERM" : "SIGINT") + ": saving and quitting");
  fw::Application::Quit();
}

}  // namespace frostwake
