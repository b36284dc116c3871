#pragma once
// The menus' living background: a night sky over a dark sea, drawn by the camera it sits on before any
// mesh, so a stage (the hub's skier) still stands in front of it. Soft lights drift across the sky, a
// faint ribbon of aurora sways and swells roll in towards the viewer; the movement is slow enough to
// sit behind text. It reads the unscaled clock only, so it changes nothing a race or a report sees.
#include <memory>

#include "engine/scene/Component.h"

namespace fw {
class RenderSystem;
}

namespace frostwake::ui {

class MenuBackdrop : public fw::Component {
 public:
  MenuBackdrop();
  ~MenuBackdrop() override;

  void OnEnable() override;
  void OnDisable() override;
  // A renderer that arrives after the screen was built still gets the pass.
  void Update() override;

 private:
  class Pass;
  void Attach();
  void Detach();
  std::unique_ptr<Pass> mPass;
  fw::RenderSystem* mRenderer = nullptr;  // the renderer the pass is added to
};

}  // namespace frostwake::ui
