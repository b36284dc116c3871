#include "engine/platform/Clipboard.h"

#include <SDL.h>

namespace fw {

bool Clipboard::SetText(const std::string& inText, std::string* outError) {
  if (SDL_WasInit(SDL_INIT_VIDEO) == 0) {
    if (outError) *outError = "no window in this run";
    return false;
  }
  if (SDL_SetClipboardText(inText.c_str()) != 0) {
    if (outError) *outError = SDL_GetError();
    return false;
  }
  return true;
}

std::string Clipboard::GetText() {
  if (SDL_WasInit(SDL_INIT_VIDEO) == 0 || !SDL_HasClipboardText()) return {};
  char* text = SDL_GetClipboardText();
  std::string result = text ? text : "";
  SDL_free(text);
  return result;
}

}  // namespace fw
