/*
 * Adds the shared AI services to the racer's own object, where path, radar and configuration each
 * look up this hub.
 */
#include "game/ai/VehicleAI.h"

#include "game/ai/VehicleAIConfig.h"
#include "game/ai/VehicleAIPath.h"
#include "game/ai/VehicleAIRadar.h"
#include "game/ai/VehicleAISteering.h"

namespace frostwake {

void VehicleAI::Awake() {
  fw::GameObject* g = gameObject();
  g->AddComponent<VehicleAISteering>();
  g->AddComponent<VehicleAIPath>();
  g->AddComponent<VehicleAIRadar>();
  g->AddComponent<VehicleAIConfig>();
}

}  // namespace frostwake
