#include "game/vehicle/Item.h"
