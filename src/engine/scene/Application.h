#pragma once
// What the game may ask of the application: quitting, the platform it runs on, its data folder.
#include <string>

#include "engine/scene/EngineContext.h"

namespace fw {

enum class RuntimePlatform { kDesktop, kAndroid, kIos };

struct ApplicationState {
  RuntimePlatform platform = RuntimePlatform::kDesktop;
  bool headless = true;
  std::string dataPath = ".";
  bool quitRequested = false;
  int targetFrameRate = -1;
};

struct ScreenState {
  int width = 1280;
  int height = 720;
  bool sleepAllowed = true;
  bool fullScreen = false;
};

class Application {
 public:
  static RuntimePlatform platform() { return S().platform; }
  static void SetPlatform(RuntimePlatform p) { S().platform = p; }
  static bool isMobilePlatform() { return S().platform != RuntimePlatform::kDesktop; }
  static bool isEditor() { return false; }
  static bool isHeadless() { return S().headless; }
  static void SetHeadless(bool headless) { S().headless = headless; }

  // The folder of the settings store and logs.
  static const std::string& persistentDataPath() { return S().dataPath; }
  static void SetPersistentDataPath(std::string path) { S().dataPath = std::move(path); }

  // Ends the main loop after this frame; every component is told OnApplicationQuit.
  static void Quit() { S().quitRequested = true; }
  static bool quitRequested() { return S().quitRequested; }
  static void ResetQuit() { S().quitRequested = false; }

  // Frames a second a window run aims for: 0 or less is the display's refresh, paced by vsync; more
  // caps the rate. The window loop reads it every frame, so it may change at any time. Headless runs
  // keep their fixed frame.
  static int targetFrameRate() { return S().targetFrameRate; }
  static void SetTargetFrameRate(int fps) { S().targetFrameRate = fps; }

 private:
  static ApplicationState& S() { return EngineContext::Of(&EngineContext::application); }
};

// The screen (or window) in pixels.
class Screen {
 public:
  static int width() { return S().width; }
  static int height() { return S().height; }
  static void SetSize(int w, int h) {
    S().width = w;
    S().height = h;
  }
  // Whether the screen may sleep while the game runs (never, during play).
  static bool sleepAllowed() { return S().sleepAllowed; }
  static void SetSleepAllowed(bool allowed) { S().sleepAllowed = allowed; }
  // Whether the game fills the screen. The window follows it each frame; F11 flips it too, so an
  // options toggle and the key always agree. A window that cannot go fullscreen sets it back.
  static bool fullScreen() { return S().fullScreen; }
  static void SetFullScreen(bool on) { S().fullScreen = on; }

 private:
  static ScreenState& S() { return EngineContext::Of(&EngineContext::screen); }
};

}  // namespace fw
