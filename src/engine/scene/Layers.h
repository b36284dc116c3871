#pragma once
#include <string_view>

namespace fw {

// The named layers. Numbers are fixed so that masks written in code stay meaningful.
struct Layers {
  static constexpr int kDefault = 0;
  static constexpr int kGround = 8;
  static constexpr int kIce = 9;
  static constexpr int kVehicle = 10;
  static constexpr int kSensor = 11;
  static constexpr int kCount = 32;

  // -1 for an unknown name.
  static int NameToLayer(std::string_view name);
  static const char* LayerToName(int layer);
  static int Mask(int layer) { return layer >= 0 && layer < kCount ? (1 << layer) : 0; }
  // Mask of the named layers; unknown names add nothing.
  static int GetMask(std::initializer_list<std::string_view> names);
};

}  // namespace fw
