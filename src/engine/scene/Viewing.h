#pragma once
// Whether anything presents the world: a renderer drawing it or a device playing its sound. With
// nothing (a headless race), work that only shapes the picture or the sound may idle; the race itself
// runs the same either way.
#include "engine/scene/Assert.h"

namespace fw {

class Viewing {
 public:
  static bool active() { return sViewers > 0; }

  // Held by whatever presents the world, for as long as it does.
  class Viewer {
   public:
    Viewer() { ++sViewers; }
    ~Viewer() {
      FW_ASSERT(sViewers > 0, "a viewer left that never came");
      --sViewers;
    }
    Viewer(const Viewer&) = delete;
    Viewer& operator=(const Viewer&) = delete;
  };

 private:
  static inline int sViewers = 0;
};

}  // namespace fw
