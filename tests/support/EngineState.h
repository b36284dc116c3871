#pragma once
// Puts the engine's process-wide state back to a fresh start: settings store, resources, scenes, the
// log capture, time and input. Fixtures that build scenes call it first.
#include "engine/input/Input.h"
#include "engine/platform/Prefs.h"
#include "engine/scene/Log.h"
#include "engine/scene/Resources.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Time.h"

namespace testsupport {

inline void ResetEngineState() {
  fw::Prefs::Reset();
  fw::Resources::Clear();
  fw::SceneManager::Clear();
  fw::LogCapture::Clear();
  fw::TimeControl::Reset();
  fw::Input::Reset();
}

}  // namespace testsupport
