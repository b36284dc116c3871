#include "engine/scene/ProcessState.h"

#include "engine/input/Input.h"
#include "engine/math/Random.h"
#include "engine/platform/Analytics.h"
#include "engine/platform/Prefs.h"
#include "engine/scene/Application.h"
#include "engine/scene/Log.h"
#include "engine/scene/Resources.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Time.h"

namespace fw {

void ResetProcessState() {
  Prefs::Reset();
  Resources::Clear();
  SceneManager::Clear();
  LogCapture::Clear();
  TimeControl::Reset();
  Input::Reset();
  Application::ResetQuit();
  Random::Reset();
  Analytics::Reset();
}

}  // namespace fw
