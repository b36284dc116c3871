/*
 * Compile-time checks that pin the trigger type's stored size and one value.
 */
#include "game/vehicle/ItemTrigger.h"

namespace frostwake {

static_assert(sizeof(ItemTrigger::Type) == 4, "the trigger type is stored as a 32-bit value");
static_assert(static_cast<int>(ItemTrigger::Type::kGateMissLeft) == 6);

}  // namespace frostwake
