/*
 * Keeps one lazily opened OpenAL library for the whole process: LoadOpenAL opens it and reports
 * failure, while Al only returns the functions already bound and asserts that there are some.
 */
#include "engine/audio/OpenALLibrary.h"

#include "engine/scene/Assert.h"

namespace fw {
namespace {

void BindAll(SharedLibrary& library, OpenALFunctions& functions){FW_OPENAL_FUNCTIONS(FW_BIND_LIBRARY_FUNCTION)}

LazyLibrary<OpenALFunctions>& Library() {
  static LazyLibrary<OpenALFunctions> sLibrary(FROSTWAKE_SONAME_OPENAL, BindAll);
  return sLibrary;
}

}  // namespace

const OpenALFunctions* LoadOpenAL(std::string* outError) { return Library().Get(outError); }

const OpenALFunctions& Al() {
  const OpenALFunctions* functions = Library().IfLoaded();
  FW_ASSERT(functions, "OpenAL used before an audio device was opened");
  return *functions;
}

}  // namespace fw
