#pragma once
// The race camera template "Player/Camera": a rig that sits on the player's racer, with the
// rendering camera as its first child, behind and above the racer.
#include "engine/math/Vector3.h"

namespace frostwake {

struct CameraTuning {
  // Behind and above the racer, in the racer's frame. The skier stands about 1.8 tall and racers go
  // 150..300 a second (5..10 units a frame at 30 frames): from here the racer fills a fifth of the
  // picture's height in its lower middle and the track reads a good way ahead.
  static constexpr float kBack = 7.5f;
  static constexpr float kHeight = 3.2f;
  static constexpr float kPitch = 11.0f;  // degrees looking down
  static constexpr float kFieldOfView = 60.0f;
  static constexpr float kNear = 0.3f;
  static constexpr float kFar = 2000.0f;
};

void RegisterCameraTemplates();

}  // namespace frostwake
