/*
 * Passes text to and from the desktop clipboard through SDL. Both directions first go through
 * VideoSdl, which yields nothing unless a window is open and SDL's video is running.
 */
#include "engine/platform/Clipboard.h"

#include "engine/platform/SdlLibrary.h"

namespace fw {
namespace {

// SDL only while a window holds its video: the clipboard belongs to the display.
const SdlFunctions* VideoSdl(int inWindows) {
  if (inWindows == 0) return nullptr;
  const SdlFunctions* sdl = LoadedSdl();
  return sdl && sdl->SDL_WasInit(SDL_INIT_VIDEO) != 0 ? sdl : nullptr;
}

}  // namespace

bool Clipboard::SetText(const std::string& inText, std::string* outError) {
  const SdlFunctions* sdl = VideoSdl(sWindows);
  if (!sdl) {
    if (outError) *outError = "no window in this run";
    return false;
  }
  // The text is handed over as a C string, so it ends at the first zero byte.
  if (sdl->SDL_SetClipboardText(inText.c_str()) != 0) {
    if (outError) *outError = sdl->SDL_GetError();
    return false;
  }
  return true;
}

std::string Clipboard::GetText() {
  const SdlFunctions* sdl = VideoSdl(sWindows);
  if (!sdl || !sdl->SDL_HasClipboardText()) return {};
  char* text = sdl->SDL_GetClipboardText();
  // Copied before the free below, since SDL allocated the buffer and the caller must release it.
  std::string result = text ? text : "";
  sdl->SDL_free(text);
  return result;
}

}  // namespace fw
