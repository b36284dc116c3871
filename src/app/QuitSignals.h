#pragma once
// SIGTERM and SIGINT end the run as closing the window does. The handler only notes the signal; the
// next frame turns it into Application::Quit, so the usual shutdown saves the settings store.
#include "engine/scene/GameLoop.h"

namespace frostwake {

class QuitSignals : public fw::Subsystem {
 public:
  // Takes the two signals for the lifetime of this object and gives them back afterwards. A second
  // signal meets the default action, so a stuck run can still be stopped.
  QuitSignals();
  ~QuitSignals() override;
  QuitSignals(const QuitSignals&) = delete;
  QuitSignals& operator=(const QuitSignals&) = delete;

  void OnFrameStart() override;
  // The signal that asked for the stop, 0 while none has.
  static int received();

 private:
  bool mActed = false;
};

}  // namespace frostwake
