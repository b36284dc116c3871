#pragma once
// What the game may ask of the application: quitting, the platform it runs on, its data folder.
#include <string>

namespace fw {

enum class RuntimePlatform { kDesktop, kAndroid, kIos };

class Application {
 public:
  static RuntimePlatform platform() { return sPlatform; }
  static void SetPlatform(RuntimePlatform p) { sPlatform = p; }
  static bool isMobilePlatform() { return sPlatform != RuntimePlatform::kDesktop; }
  static bool isEditor() { return false; }
  static bool isHeadless() { return sHeadless; }
  static void SetHeadless(bool headless) { sHeadless = headless; }

  // The folder of the settings store and logs.
  static const std::string& persistentDataPath() { return sDataPath; }
  static void SetPersistentDataPath(std::string path) { sDataPath = std::move(path); }

  // Ends the main loop after this frame; every component is told OnApplicationQuit.
  static void Quit() { sQuitRequested = true; }
  static bool quitRequested() { return sQuitRequested; }
  static void ResetQuit() { sQuitRequested = false; }

  // Frames a second a window run aims for: 0 or less is the display's refresh, paced by vsync; more
  // caps the rate. The window loop reads it every frame, so it may change at any time. Headless runs
  // keep their fixed frame.
  static int targetFrameRate() { return sTargetFrameRate; }
  static void SetTargetFrameRate(int fps) { sTargetFrameRate = fps; }

 private:
  static inline RuntimePlatform sPlatform = RuntimePlatform::kDesktop;
  static inline bool sHeadless = true;
  static inline std::string sDataPath = ".";
  static inline bool sQuitRequested = false;
  static inline int sTargetFrameRate = -1;
};

// The screen (or window) in pixels.
class Screen {
 public:
  static int width() { return sWidth; }
  static int height() { return sHeight; }
  static void SetSize(int w, int h) {
    sWidth = w;
    sHeight = h;
  }
  // Whether the screen may sleep while the game runs (never, during play).
  static bool sleepAllowed() { return sSleepAllowed; }
  static void SetSleepAllowed(bool allowed) { sSleepAllowed = allowed; }
  // Whether the game fills the screen. The window follows it each frame; F11 flips it too, so an
  // options toggle and the key always agree. A window that cannot go fullscreen sets it back.
  static bool fullScreen() { return sFullScreen; }
  static void SetFullScreen(bool on) { sFullScreen = on; }

 private:
  static inline int sWidth = 1280;
  static inline int sHeight = 720;
  static inline bool sSleepAllowed = true;
  static inline bool sFullScreen = false;
};

}  // namespace fw
