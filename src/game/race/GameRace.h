#pragma once
// The race's hand-over statics: set by the season schedule (or --race) before a track scene loads and
// read by the race when it starts. The race rules themselves join this class with the race hub.

namespace frostwake {

class GameRace {
 public:
  static inline int sLapCount = 5;
  static inline bool sIsGate = false;
};

}  // namespace frostwake
