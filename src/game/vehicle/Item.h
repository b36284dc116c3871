#pragma once
// An empty marker; scenes tag objects with it.
#include "engine/scene/Component.h"

namespace frostwake {

class Item : public fw::Component {};

}  // namespace frostwake
