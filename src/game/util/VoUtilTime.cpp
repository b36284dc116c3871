/*
 * Converts between seconds and a split clock time. GetTime peels off the largest unit first and
 * passes the remainder on, and GetFloat adds the weighted fields back together.
 */
#include "game/util/VoUtilTime.h"

#include <cmath>
#include <string>

#include "game/util/VoDebug.h"

namespace frostwake {

float VoUtilTime::GetFloat(const VoUtilTime& t) {
  return static_cast<float>(t.mHours) * 3600.0f + static_cast<float>(t.mMinutes) * 60.0f +
         static_cast<float>(t.mSeconds) + static_cast<float>(t.mTenths) * 0.1f +
         static_cast<float>(t.mHundreths) * 0.01f + static_cast<float>(t.mThousanths) * 0.001f;
}

VoUtilTime VoUtilTime::GetTime(float inSeconds) {
  // s holds what the larger units left over, so the order matters: 3725.5 gives 1 hour, then 125.5
  // gives 2 minutes, then 5.5 gives 5 seconds and 5 tenths. Truncation goes towards zero, so
  // negative input gives fields that are negative or 0.
  float s = inSeconds;
  const auto hours = static_cast<int32_t>(std::trunc(s / 3600.0f));
  s -= static_cast<float>(hours) * 3600.0f;
  const auto minutes = static_cast<int32_t>(std::trunc(s / 60.0f));
  s -= static_cast<float>(minutes) * 60.0f;
  const auto seconds = static_cast<int32_t>(std::trunc(s));
  float f = s - static_cast<float>(seconds);
  const auto tenths = static_cast<int32_t>(std::trunc(f / 0.1f));
  f -= static_cast<float>(tenths) * 0.1f;
  const auto hundredths = static_cast<int32_t>(std::trunc(f / 0.01f));
  const auto thousandths = static_cast<int32_t>(std::trunc((f - static_cast<float>(hundredths) * 0.01f) / 0.001f));
  return VoUtilTime(hours, minutes, seconds, tenths, hundredths, thousandths);
}

void VoUtilTime::Log(const VoUtilTime& t) {
  VoDebug::Log("H:" + std::to_string(t.mHours), "M:" + std::to_string(t.mMinutes), "S:" + std::to_string(t.mSeconds),
               "T:" + std::to_string(t.mTenths), "H:" + std::to_string(t.mHundreths),
               "T:" + std::to_string(t.mThousanths));
}

}  // namespace frostwake
