#include "game/core/VoButtonEvents.h"

namespace frostwake {
using namespace fw;

void VoButtonEvents::OnPointerClick(const PointerEventData& e) {
  HandlePointerClick.Raise(e);
  // Each click gets its own delayed click; the routine ends with this component, so a screen torn
  // down within the delay hears nothing.
  if (!HandlePointerClickDelay.empty()) StartRoutine(ClickDelay(e));
}

Routine VoButtonEvents::ClickDelay(PointerEventData e) {
  co_await Wait(mDelay);
  HandlePointerClickDelay.Raise(e);
}

}  // namespace frostwake
