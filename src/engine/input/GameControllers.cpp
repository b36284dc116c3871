/*
 * Polls SDL's game controllers into snapshots and tracks which one was used last. Each Poll opens
 * new controllers, reads every open one, compares it with its previous snapshot to choose the
 * active id, and closes those that were unplugged. The state lives in the EngineContext and is
 * shared by all the static methods. A scripted list replaces both the snapshots and the active id,
 * and SDL is then left alone.
 */
#include "engine/input/GameControllers.h"

#include <cmath>
#include <map>

#include "engine/platform/SdlLibrary.h"
#include "engine/scene/EngineContext.h"

namespace fw {

struct GameControllersState {
  std::map<int, SDL_GameController*> open;  // by instance id; std::map keeps the order stable
  std::map<int, GameControllerSnapshot> last;
  int active = -1;
  std::optional<std::vector<GameControllerSnapshot>> scripted;
  int scriptedActive = -1;
};

namespace {

GameControllersState& S() { return EngineContext::Of(&EngineContext::gameControllers); }

float Axis(SDL_GameController* inPad, SDL_GameControllerAxis inAxis) {
  // SDL gives signed 16-bit values: 32767 becomes 1 and 16384 about 0.5.
  return static_cast<float>(Sdl().SDL_GameControllerGetAxis(inPad, inAxis)) / 32767.0f;
}

bool Button(SDL_GameController* inPad, SDL_GameControllerButton inButton) {
  return Sdl().SDL_GameControllerGetButton(inPad, inButton) != 0;
}

GameControllerSnapshot Read(int inId, SDL_GameController* inPad) {
  GameControllerSnapshot s;
  s.id = inId;
  s.attached = Sdl().SDL_GameControllerGetAttached(inPad) == SDL_TRUE;
  // An unplugged controller keeps its default values, so no button or stick looks held.
  if (!s.attached) return s;
  s.leftX = Axis(inPad, SDL_CONTROLLER_AXIS_LEFTX);
  s.leftY = Axis(inPad, SDL_CONTROLLER_AXIS_LEFTY);
  s.rightX = Axis(inPad, SDL_CONTROLLER_AXIS_RIGHTX);
  s.rightY = Axis(inPad, SDL_CONTROLLER_AXIS_RIGHTY);
  s.leftTrigger = Axis(inPad, SDL_CONTROLLER_AXIS_TRIGGERLEFT);
  s.rightTrigger = Axis(inPad, SDL_CONTROLLER_AXIS_TRIGGERRIGHT);
  s.a = Button(inPad, SDL_CONTROLLER_BUTTON_A);
  s.b = Button(inPad, SDL_CONTROLLER_BUTTON_B);
  s.x = Button(inPad, SDL_CONTROLLER_BUTTON_X);
  s.y = Button(inPad, SDL_CONTROLLER_BUTTON_Y);
  s.leftShoulder = Button(inPad, SDL_CONTROLLER_BUTTON_LEFTSHOULDER);
  s.rightShoulder = Button(inPad, SDL_CONTROLLER_BUTTON_RIGHTSHOULDER);
  s.dpadUp = Button(inPad, SDL_CONTROLLER_BUTTON_DPAD_UP);
  s.dpadDown = Button(inPad, SDL_CONTROLLER_BUTTON_DPAD_DOWN);
  s.dpadLeft = Button(inPad, SDL_CONTROLLER_BUTTON_DPAD_LEFT);
  s.dpadRight = Button(inPad, SDL_CONTROLLER_BUTTON_DPAD_RIGHT);
  s.start = Button(inPad, SDL_CONTROLLER_BUTTON_START);
  return s;
}

// Something moved: the buttons or sticks (past a small dead zone) differ from the last frame.
bool Moved(const GameControllerSnapshot& a, const GameControllerSnapshot& b) {
  // The change since the last poll counts, not the position: going from 0 to 0.3 is a move,
  // holding at 1 is not.
  auto far = [](float p, float q) { return std::fabs(p - q) > 0.2f; };
  return a.a != b.a || a.b != b.b || a.x != b.x || a.y != b.y || a.leftShoulder != b.leftShoulder ||
         a.rightShoulder != b.rightShoulder || a.dpadUp != b.dpadUp || a.dpadDown != b.dpadDown ||
         a.dpadLeft != b.dpadLeft || a.dpadRight != b.dpadRight || a.start != b.start || far(a.leftX, b.leftX) ||
         far(a.leftY, b.leftY) || far(a.rightX, b.rightX) || far(a.rightY, b.rightY) ||
         far(a.leftTrigger, b.leftTrigger) || far(a.rightTrigger, b.rightTrigger);
}

}  // namespace

std::vector<GameControllerSnapshot> GameControllers::Poll() {
  GameControllersState& s = S();
  // Returned before SDL is touched, so scripted runs need neither a window nor a device.
  if (s.scripted) return *s.scripted;
  std::vector<GameControllerSnapshot> all;
  // No SDL yet: no window has set up the controllers.
  const SdlFunctions* sdl = LoadedSdl();
  if (!sdl || sdl->SDL_WasInit(SDL_INIT_GAMECONTROLLER) == 0) return all;
  for (int i = 0; i < Sdl().SDL_NumJoysticks(); ++i) {
    if (!Sdl().SDL_IsGameController(i)) continue;
    // The index i shifts as devices come and go, while the instance id stays with its device, so
    // the maps use the id.
    const int id = Sdl().SDL_JoystickGetDeviceInstanceID(i);
    // Controllers already open are skipped. A failed open is not recorded, so the next poll tries
    // again.
    if (id >= 0 && !s.open.count(id))
      if (SDL_GameController* pad = Sdl().SDL_GameControllerOpen(i)) s.open[id] = pad;
  }
  for (auto it = s.open.begin(); it != s.open.end();) {
    GameControllerSnapshot snap = Read(it->first, it->second);
    auto last = s.last.find(it->first);
    // A controller with no earlier snapshot becomes active at once, before any button is pressed.
    // If several move in one poll, the highest id wins, because the map is walked in id order.
    if (snap.attached && (last == s.last.end() || Moved(snap, last->second))) s.active = it->first;
    s.last[it->first] = snap;
    // Added even when detached, so callers see it once with attached false before it disappears
    // from the list.
    all.push_back(snap);
    if (!snap.attached) {
      // Unplugged: closed, so a controller plugged in again opens afresh under its new id.
      Sdl().SDL_GameControllerClose(it->second);
      s.last.erase(it->first);
      // No other controller takes over here; the id stays -1 until one moves or is newly opened.
      if (s.active == it->first) s.active = -1;
      // erase returns the next entry, which is why the loop header has no increment.
      it = s.open.erase(it);
    } else {
      ++it;
    }
  }
  return all;
}

// Changes only through Poll or SetScripted, so without polling it keeps its old answer.
int GameControllers::activeId() { return S().scripted ? S().scriptedActive : S().active; }

void GameControllers::SetScripted(std::optional<std::vector<GameControllerSnapshot>> inControllers, int inActiveId) {
  S().scripted = std::move(inControllers);
  S().scriptedActive = inActiveId;
}

}  // namespace fw
