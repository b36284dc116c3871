#pragma once
// Numbers as text in the general format: plain digits while they fit the given significant
// digits, else an exponent as E+dd (1500, 0.25, 1.234568E+07). The same text on every machine.
#include <string>

namespace frostwake {

// NaN, Infinity and -Infinity are spelled out; negative zero is "0".
std::string GeneralNumberText(double value, int significantDigits);

// A float's default text (seven significant digits).
inline std::string FloatText(float value) { return GeneralNumberText(value, 7); }

}  // namespace frostwake
