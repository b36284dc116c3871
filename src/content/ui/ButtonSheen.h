#pragma once
// The finish on a menu button, over its coloured face and under its label: a light top edge and a
// shaded foot at rest, a glow that brightens the face and a ring that grows around it as the
// ButtonLook beside it eases into hover, and a shade while it is held. Takes no pointers.
#include "engine/ui/Graphic.h"

namespace frostwake::ui {

class ButtonSheen : public fw::Graphic {
 public:
  ButtonSheen() { raycastTarget = false; }
  void Populate(std::vector<fw::UiQuad>& out) override;
};

}  // namespace frostwake::ui
