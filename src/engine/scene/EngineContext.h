#pragma once
// The one owner of the engine's process-wide state.
//
// Design note. Each subsystem keeps what it must remember between calls in one state struct of its
// own (TimeState in Time.h, the settings store's in Prefs.cpp, input's in Input.cpp ...). The context
// holds one slot per struct, named below, and makes the struct the first time it is asked for, so a
// subsystem's layout stays in its own file and this header needs none of them. The static facades
// (Time::deltaTime(), Prefs::GetInt, Physics::gravity(), World::Current() ...) read the current
// context. Objects made while no world runs live in the context's own world and end with it.
// Dropping a context destroys its states newest first, as function statics went at exit, then runs
// the reset hooks; the next context starts every subsystem afresh.
//
// The process makes its first context when something first asks for one and keeps it to the end (its
// states would otherwise go after statics of the layers above that they reach for); ResetProcessState
// drops it and makes a fresh one, handing it the world in use. A context made in a scope is current
// until it goes, then the one before is.
//
// What keeps its own storage is put back when a context goes or comes: the random source, in math
// below this library, by each new context; through the reset hooks, values read in many places (the
// scene's look in RenderSettings) and the game's statics (the race handed over, the baked spray frames
// read in a run). The layers register their hooks once, at start, and the list lasts for the process.
//
// Kept apart, because it must outlive any one context:
// - the SDL video pin and the GL driver, and each shared library once opened (SDL, OpenAL, curl,
//   ENet, fontconfig): opening and closing them per context costs time and leaks inside the drivers;
// - identity counters (object instance ids, mesh and texture ids, component class ids, transform
//   stamps, structure and layer versions, physics world serials, the layer matrix's version): objects
//   and caches compare against them, and an object may live across a context change (a fixture's
//   world made before the reset), so a number must never come round twice in one process;
// - read-only caches of installed data (the fonts), the renderer's plain white material, and the world
//   the templates' prototypes are built in, never woken: the same for every engine;
// - the physics world bodies join and the renderer in use (PhysicsWorld::Current(),
//   RenderSystem::Current()): live objects owned by whoever made them, often before the context is
//   renewed; each clears its own registration when it goes;
// - the counts kept by holders that live as long as what they stand for (the viewers presenting the
//   world, the open windows the clipboard needs): always in balance, so they cannot leak from one run
//   into the next, and a holder made before a renewal still counts after it;
// - where the log goes (the echo to standard error and the open log file): the process's own output.
#include <cstdint>
#include <memory>
#include <vector>

namespace fw {

struct TimeState;
struct ApplicationState;
struct ScreenState;
struct SceneState;
class World;
struct InputState;
struct PrefsState;
struct LogCaptureState;
struct AnalyticsState;
struct SceneRegistryState;
struct ResourceRegistry;
struct AssetFolderState;
struct PhysicsSettings;
struct DebugLinesState;
struct GraphicsQueue;
struct ContactShadowsState;
struct AudioState;
struct AudioListenerState;
struct GameControllersState;
struct UiFocusState;
struct CanvasState;
struct GuiState;

class EngineContext;

// One subsystem's state in a context: empty until first asked for.
template <class T>
class ContextSlot {
 public:
  T* get() const { return mValue; }

 private:
  friend class EngineContext;
  T* mValue = nullptr;
};

class EngineContext {
 public:
  EngineContext();
  ~EngineContext();
  EngineContext(const EngineContext&) = delete;
  EngineContext& operator=(const EngineContext&) = delete;

  // The context in use; the process's first is made on demand.
  static EngineContext& Current() { return sCurrent ? *sCurrent : First(); }
  // The context in use, or null (code that runs as the process ends must not make one).
  static EngineContext* Find() { return sCurrent; }

  // One state of the current context, made on first use.
  template <class T>
  static T& Of(ContextSlot<T> EngineContext::*slot) {
    EngineContext& c = Current();
    ContextSlot<T>& s = c.*slot;
    return s.mValue ? *s.mValue : c.Make(s);
  }

  // Drops the process's own context and makes a fresh one: a fresh engine for the world in use,
  // which its maker still holds. Not while a context made in a scope is in use.
  static void Renew();

  // Called each time a context is dropped, after its states are gone: for the layers above the
  // engine to put back statics of their own. Registered once for the process.
  static void OnReset(void (*hook)());
  struct ResetHook {
    explicit ResetHook(void (*hook)()) { OnReset(hook); }
  };

  // Different for every context the process makes: a live object that counted itself into one can
  // tell whether that one is still in use.
  uint64_t serial() const { return mSerial; }

  ContextSlot<TimeState> time;
  ContextSlot<ApplicationState> application;
  ContextSlot<ScreenState> screen;
  ContextSlot<SceneState> scene;    // the current world and the routine running in it
  ContextSlot<World> looseObjects;  // objects made while no world runs
  ContextSlot<InputState> input;
  ContextSlot<PrefsState> prefs;
  ContextSlot<LogCaptureState> logCapture;
  ContextSlot<AnalyticsState> analytics;
  ContextSlot<SceneRegistryState> scenes;
  ContextSlot<ResourceRegistry> resources;
  ContextSlot<AssetFolderState> assetFolder;
  ContextSlot<PhysicsSettings> physics;
  ContextSlot<DebugLinesState> debugLines;
  ContextSlot<GraphicsQueue> graphics;
  ContextSlot<ContactShadowsState> contactShadows;
  ContextSlot<AudioState> audio;
  ContextSlot<AudioListenerState> audioListener;
  ContextSlot<GameControllersState> gameControllers;
  ContextSlot<UiFocusState> uiFocus;
  ContextSlot<CanvasState> canvas;
  ContextSlot<GuiState> gui;  // the current immediate-mode GUI context

 private:
  struct Made {
    void* slot;
    void (*destroy)(void* slot);
  };

  struct Fresh {};
  explicit EngineContext(Fresh);
  static EngineContext& First();

  template <class T>
  T& Make(ContextSlot<T>& s) {
    s.mValue = new T();
    mMade.push_back({&s, [](void* slot) {
                       auto* typed = static_cast<ContextSlot<T>*>(slot);
                       delete typed->mValue;
                       typed->mValue = nullptr;
                     }});
    return *s.mValue;
  }

  static inline EngineContext* sCurrent = nullptr;
  EngineContext* mPrevious = nullptr;
  uint64_t mSerial = 0;
  std::vector<Made> mMade;  // in the order made
};

}  // namespace fw
