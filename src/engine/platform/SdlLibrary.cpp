/*
 * Keeps one process-wide table of SDL functions: LoadSdl may open the library to fill it, while
 * LoadedSdl and Sdl only use a library the process already holds.
 */
#include "engine/platform/SdlLibrary.h"

#include "engine/scene/Assert.h"

namespace fw {
namespace {

void BindAll(SharedLibrary& library, SdlFunctions& functions){FW_SDL_FUNCTIONS(FW_BIND_LIBRARY_FUNCTION)}

LazyLibrary<SdlFunctions>& Library() {
  // Built on the first call, so static initialisation order cannot matter.
  static LazyLibrary<SdlFunctions> sLibrary(FROSTWAKE_SONAME_SDL2, BindAll);
  return sLibrary;
}

}  // namespace

const SdlFunctions* LoadSdl(std::string* outError) { return Library().Get(outError); }

const SdlFunctions* LoadedSdl() { return Library().IfLoaded(); }

const SdlFunctions& Sdl() {
  const SdlFunctions* functions = LoadedSdl();
  FW_ASSERT(functions, "SDL used before a window opened it");
  return *functions;
}

}  // namespace fw
