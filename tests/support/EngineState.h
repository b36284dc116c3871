#pragma once
// Gives the test a fresh engine: the process's engine context is dropped and made again. Fixtures
// that build scenes call it first.
// The engine headers fixtures use alongside it.
#include "engine/input/Input.h"
#include "engine/platform/Prefs.h"
#include "engine/scene/Log.h"
#include "engine/scene/ProcessState.h"
#include "engine/scene/Resources.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Time.h"

namespace testsupport {

inline void ResetEngineState() { fw::ResetProcessState(); }

}  // namespace testsupport
