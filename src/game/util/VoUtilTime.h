#pragma once
// A time split into hours down to thousandths, for race clocks.
#include <cstdint>

namespace frostwake {

class VoUtilTime {
 public:
  VoUtilTime(int32_t inHours, int32_t inMinutes, int32_t inSeconds, int32_t inTenths, int32_t inHundreths,
             int32_t inThousanths)
      : mHours(inHours),
        mMinutes(inMinutes),
        mSeconds(inSeconds),
        mTenths(inTenths),
        mHundreths(inHundreths),
        mThousanths(inThousanths) {}

  int32_t mHours;
  int32_t mMinutes;
  int32_t mSeconds;
  int32_t mTenths;
  int32_t mHundreths;
  int32_t mThousanths;

  // Back to seconds.
  static float GetFloat(const VoUtilTime& inTime);
  // Splits seconds (single-precision arithmetic throughout).
  static VoUtilTime GetTime(float inSeconds);
  // One log line: H:..  |  M:..  |  S:..  |  T:..  |  H:..  |  T:..
  static void Log(const VoUtilTime& inTime);
};

}  // namespace frostwake
