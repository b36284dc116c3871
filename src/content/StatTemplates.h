#pragma once
// The stat templates under "Stats": every persistent value the game keeps by key.
#include <limits>
#include <string>
#include <vector>

namespace frostwake {

struct StatDefinition {
  enum class Kind { kBool, kFloat, kInt, kString };
  Kind kind;
  std::string key;
  float initial;  // bool: 0 or 1; int: whole number
  bool encrypted;
  // Floats only: the values the setting can take; anything else stored reads as the initial value.
  float min = std::numeric_limits<float>::lowest();
  float max = std::numeric_limits<float>::max();
};

// The table the templates are made from, in registration order.
const std::vector<StatDefinition>& StatDefinitions();

// Registers one template "Stats/<key>" per stat. Safe to call more than once.
void RegisterStatTemplates();

}  // namespace frostwake
