#include "game/vehicle/Vehicle.h"

// The hub is all inline: its events and requests are its whole state.
