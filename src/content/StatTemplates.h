#pragma once
// The stat templates under "Stats": every persistent value the game keeps by key.
#include <string>
#include <vector>

namespace frostwake {

struct StatDefinition {
  enum class Kind { kBool, kFloat, kInt, kString };
  Kind kind;
  std::string key;
  float initial;  // bool: 0 or 1; int: whole number
  bool encrypted;
};

// The table the templates are made from, in registration order.
const std::vector<StatDefinition>& StatDefinitions();

// Registers one template "Stats/<key>" per stat. Safe to call more than once.
void RegisterStatTemplates();

}  // namespace frostwake
