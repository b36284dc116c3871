#pragma once
// SDL, opened when the first window opens: linked at start it brings some fifty libraries (X11,
// Wayland, PulseAudio, ALSA and theirs) that a headless run never uses.
#include <SDL.h>

#include <string>

#include "engine/platform/SharedLibrary.h"

// Every SDL function the engine calls.
#define FW_SDL_FUNCTIONS(X)          \
  X(SDL_CreateRGBSurfaceWithFormat)  \
  X(SDL_CreateWindow)                \
  X(SDL_DestroyWindow)               \
  X(SDL_FreeSurface)                 \
  X(SDL_GL_CreateContext)            \
  X(SDL_GL_DeleteContext)            \
  X(SDL_GL_GetDrawableSize)          \
  X(SDL_GL_LoadLibrary)              \
  X(SDL_GL_SetAttribute)             \
  X(SDL_GL_SetSwapInterval)          \
  X(SDL_GL_SwapWindow)               \
  X(SDL_GameControllerClose)         \
  X(SDL_GameControllerGetAttached)   \
  X(SDL_GameControllerGetAxis)       \
  X(SDL_GameControllerGetButton)     \
  X(SDL_GameControllerGetJoystick)   \
  X(SDL_GameControllerOpen)          \
  X(SDL_GetClipboardText)            \
  X(SDL_GetCurrentVideoDriver)       \
  X(SDL_GetError)                    \
  X(SDL_GetTicks64)                  \
  X(SDL_GetWindowDisplayMode)        \
  X(SDL_GetWindowFlags)              \
  X(SDL_GetWindowSize)               \
  X(SDL_HasClipboardText)            \
  X(SDL_InitSubSystem)               \
  X(SDL_IsGameController)            \
  X(SDL_JoystickGetDeviceInstanceID) \
  X(SDL_JoystickInstanceID)          \
  X(SDL_NumJoysticks)                \
  X(SDL_PollEvent)                   \
  X(SDL_QuitSubSystem)               \
  X(SDL_SetClipboardText)            \
  X(SDL_SetHint)                     \
  X(SDL_SetWindowFullscreen)         \
  X(SDL_SetWindowIcon)               \
  X(SDL_SetWindowSize)               \
  X(SDL_ShowSimpleMessageBox)        \
  X(SDL_WasInit)                     \
  X(SDL_free)

namespace fw {

struct SdlFunctions {
  FW_SDL_FUNCTIONS(FW_LIBRARY_FUNCTION)
};

// SDL's functions, the library opened by the first call; null, and why in outError, when it cannot be.
const SdlFunctions* LoadSdl(std::string* outError = nullptr);
// SDL's functions if the process holds the library already (a window opened it), else null: SDL
// cannot have been set up without it.
const SdlFunctions* LoadedSdl();
// SDL's functions for code that runs only after a window opened the library.
const SdlFunctions& Sdl();

}  // namespace fw
