#include "game/race/PreRace.h"

namespace frostwake {

void PreRace::Awake() {
  // Unloading unreferenced assets and collecting garbage: this engine frees a scene's objects when
  // it unloads and keeps no other cache, so there is nothing more to release here.
}

}  // namespace frostwake
