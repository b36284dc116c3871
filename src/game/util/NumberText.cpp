/*
 * Spells out NaN, the infinities and both zeros by hand, because printf writes them differently,
 * and leaves other values to %G.
 */
#include "game/util/NumberText.h"

#include <cmath>
#include <cstdio>

namespace frostwake {

std::string GeneralNumberText(double value, int significantDigits) {
  if (std::isnan(value)) return "NaN";
  if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
  if (value == 0.0) return "0";
  char buf[48];
  std::snprintf(buf, sizeof buf, "%.*G", significantDigits, value);
  return buf;
}

}  // namespace frostwake
