#pragma once
// The salts and float scale behind scrambled values. Every value stored so far was checked with
// these, so the built-in defaults must never change between releases: a changed salt makes every
// saved scrambled value read as its default. A build may install other values (tests, a
// platform-specific build) before anything is read or written.
#include <array>
#include <string>

namespace frostwake {

struct ScrambleConfig {
  // The master salt: 20 ASCII letters and digits.
  std::string privateKey = "Fw7kQ2ramT9xLp4cVn8Z";
  // The five salts a write picks from: 8 ASCII letters and digits each.
  std::array<std::string, 5> keys = {"h3Kd9WqE", "p2Zr7LmA", "T8vN4cXs", "b6Yg1JfU", "R5eQ0wMo"};
  // Steps per unit that a float's check tells apart (1/1000 of a unit).
  int floatScale = 1000;
};

}  // namespace frostwake
