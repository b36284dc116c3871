#pragma once
// The pointer adapter behind every tappable widget: the engine's pointer callbacks become named
// events, plus a click repeated mDelay seconds later. Screens play the click sound on the click and
// act on the delayed one, so the sound is heard before the screen changes.
#include "engine/events/Event.h"
#include "engine/ui/PointerEvents.h"

namespace frostwake {

class VoButtonEvents : public fw::PointerHandler {
 public:
  float mDelay = 0.2f;

  fw::Event<const fw::PointerEventData&> HandlePointerDown;
  fw::Event<const fw::PointerEventData&> HandlePointerDrag;
  fw::Event<const fw::PointerEventData&> HandlePointerUp;
  fw::Event<const fw::PointerEventData&> HandlePointerClick;
  fw::Event<const fw::PointerEventData&> HandlePointerClickDelay;

  void OnPointerDown(const fw::PointerEventData& e) override { HandlePointerDown.Raise(e); }
  void OnDrag(const fw::PointerEventData& e) override { HandlePointerDrag.Raise(e); }
  void OnPointerUp(const fw::PointerEventData& e) override { HandlePointerUp.Raise(e); }
  void OnPointerClick(const fw::PointerEventData& e) override;

 private:
  fw::Routine ClickDelay(fw::PointerEventData e);
};

}  // namespace frostwake
