/*
 * Hands the whole reset to EngineContext::Renew and keeps no state here.
 */
#include "engine/scene/ProcessState.h"

#include "engine/scene/EngineContext.h"

namespace fw {

void ResetProcessState() { EngineContext::Renew(); }

}  // namespace fw
