#include "engine/platform/SharedLibrary.h"

#include <dlfcn.h>

namespace fw {

SharedLibrary::SharedLibrary(const char* inFileName, bool inOnlyIfLoaded) : mFileName(inFileName) {
  // Local: each caller looks its functions up here, and nothing else should bind to them by chance.
  mHandle = ::dlopen(inFileName, RTLD_NOW | RTLD_LOCAL | (inOnlyIfLoaded ? RTLD_NOLOAD : 0));
  if (!mHandle) {
    const char* why = ::dlerror();
    mOpenError = inOnlyIfLoaded ? "not loaded" : (why ? why : "not found");
  }
}

std::string SharedLibrary::error() const {
  if (!mHandle) return "cannot load " + mFileName + ": " + mOpenError;
  if (!mMissing.empty()) return mFileName + " has no " + mMissing;
  return {};
}

void* SharedLibrary::Find(const char* inName) {
  if (!mHandle) return nullptr;
  void* function = ::dlsym(mHandle, inName);
  if (!function && mMissing.empty()) mMissing = inName;
  return function;
}

}  // namespace fw
