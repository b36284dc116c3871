/*
 * Moves the racer's lane to the reported offset whenever its track-line group changes.
 */
#include "game/ai/VehicleAIConfig.h"

#include "game/ai/VehicleAI.h"

namespace frostwake {

void VehicleAIConfig::Awake() {
  if (auto* ai = GetComponent<VehicleAI>())
    ai->HandleTrackLineCountChanged.Add(this, &VehicleAIConfig::OnTrackLineCountChanged);
}

}  // namespace frostwake
