/*
 * Translates between layer names and numbers and combines named layers into a bit mask; an unknown
 * name gives -1 and an unnamed number an empty string.
 */
#include "engine/scene/Layers.h"

#include <initializer_list>

namespace fw {

int Layers::NameToLayer(std::string_view name) {
  if (name == "Default") return kDefault;
  if (name == "Ground") return kGround;
  if (name == "Ice") return kIce;
  if (name == "Vehicle") return kVehicle;
  if (name == "Sensor") return kSensor;
  return -1;
}

const char* Layers::LayerToName(int layer) {
  switch (layer) {
    case kDefault:
      return "Default";
    case kGround:
      return "Ground";
    case kIce:
      return "Ice";
    case kVehicle:
      return "Vehicle";
    case kSensor:
      return "Sensor";
    default:
      return "";
  }
}

int Layers::GetMask(std::initializer_list<std::string_view> names) {
  int mask = 0;
  for (std::string_view n : names) {
    int layer = NameToLayer(n);
    // Skips -1, since shifting by a negative count is undefined. "Ground" and "Ice" give 256 + 512
    // = 768.
    if (layer >= 0) mask |= 1 << layer;
  }
  return mask;
}

}  // namespace fw
