#pragma once
// The edge of a menu panel, drawn only outside the panel's own rectangle so it looks the same whether
// it comes before or after the panel's Image: a thin cold-blue rim and a soft shadow that falls down
// and to the right, lifting the panel off the moving backdrop. Takes no pointers.
#include "engine/ui/Graphic.h"

namespace frostwake::ui {

class PanelFrame : public fw::Graphic {
 public:
  PanelFrame() { raycastTarget = false; }
  void Populate(std::vector<fw::UiQuad>& out) override;
};

}  // namespace frostwake::ui
