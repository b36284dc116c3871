#pragma once
// Libraries opened at their first use instead of at the program's start. The window's, the audio
// device's, the font lookup's and the network's libraries bring some eighty others with them, and
// loading and linking those took most of a headless start, which uses none of them. A library once
// opened stays open for the rest of the process.
#include <atomic>
#include <mutex>
#include <string>

namespace fw {

// One library and the functions looked up in it by name.
class SharedLibrary {
 public:
  // Opens the library by its file name ("libcurl.so.4"). With inOnlyIfLoaded it is only found when
  // the process holds it already, never loaded.
  SharedLibrary(const char* inFileName, bool inOnlyIfLoaded);
  SharedLibrary(const SharedLibrary&) = delete;
  SharedLibrary& operator=(const SharedLibrary&) = delete;

  // Open, and every function looked up so far found.
  bool ok() const { return mHandle != nullptr && mMissing.empty(); }
  // Why not: "cannot load libcurl.so.4: <the loader's words>" or "libcurl.so.4 has no curl_easy_init".
  std::string error() const;

  // Looks a function up; one that is missing spoils ok().
  template <typename Function>
  void Bind(Function*& outFunction, const char* inName) {
    outFunction = reinterpret_cast<Function*>(Find(inName));
  }

 private:
  void* Find(const char* inName);

  std::string mFileName;
  void* mHandle = nullptr;
  std::string mOpenError;
  std::string mMissing;
};

// A library's table of functions (a struct of function pointers) filled by inBindAll when first asked
// for. Safe to ask from any thread.
template <typename Functions>
class LazyLibrary {
 public:
  using BindAll = void (*)(SharedLibrary&, Functions&);
  LazyLibrary(const char* inFileName, BindAll inBindAll) : mFileName(inFileName), mBindAll(inBindAll) {}

  // The functions, the library opened on the first call; null, and why in outError, when it cannot be.
  const Functions* Get(std::string* outError = nullptr) { return Open(false, outError); }
  // The functions only if the process holds the library already (an earlier Get, or a program linked
  // with it): for code that has nothing to do until something else opened the library. It never
  // loads the library and looks for it on disk only once.
  const Functions* IfLoaded() {
    if (mReady.load(std::memory_order_acquire)) return &mFunctions;
    if (mLookedForLoaded.exchange(true)) return nullptr;
    return Open(true, nullptr);
  }

 private:
  const Functions* Open(bool inOnlyIfLoaded, std::string* outError) {
    if (mReady.load(std::memory_order_acquire)) return &mFunctions;
    std::lock_guard<std::mutex> lock(mMutex);
    if (!mReady.load(std::memory_order_relaxed)) {
      SharedLibrary library(mFileName, inOnlyIfLoaded);
      Functions functions{};
      mBindAll(library, functions);
      if (!library.ok()) {
        if (outError) *outError = library.error();
        return nullptr;
      }
      mFunctions = functions;
      mReady.store(true, std::memory_order_release);
    }
    return &mFunctions;
  }

  const char* mFileName;
  BindAll mBindAll;
  std::mutex mMutex;
  std::atomic<bool> mReady{false};
  std::atomic<bool> mLookedForLoaded{false};
  Functions mFunctions{};
};

}  // namespace fw

// For a table declared from a list macro: FW_LIBRARY_FUNCTION(name) is a member named and typed as
// the library's own function, FW_BIND_LIBRARY_FUNCTION(name) looks it up into `functions` from
// `library` (the BindAll's parameters).
#define FW_LIBRARY_FUNCTION(name) decltype(&::name) name = nullptr;
#define FW_BIND_LIBRARY_FUNCTION(name) library.Bind(functions.name, #name);
