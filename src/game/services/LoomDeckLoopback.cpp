/*
 * Answers the bridge's static calls by matching the method name together with the argument kinds,
 * and delivers callbacks later, outside the call. Whatever has to be reported goes into mReports;
 * Looper's Update has RunLibraryThread invoke the queued callbacks on a short-lived thread and
 * waits for it. The queue, volumes and advert state have no lock, so calls into this object belong
 * on the thread that runs the Looper.
 */
#include "game/services/LoomDeckLoopback.h"

#include <algorithm>
#include <initializer_list>
#include <thread>

#include "engine/scene/GameObject.h"
#include "engine/scene/Log.h"
#include "engine/scene/Resources.h"
#include "game/services/AdCompletionHandler.h"
#include "game/services/LoomDeckAdPanel.h"
#include "game/services/SetVolumeCallback.h"

namespace frostwake {
using namespace fw;

namespace {

// The alternatives of JavaValue, in its order.
enum Kind { kNull, kBoolean, kInt, kFloat, kString, kCallback };

// Indexed by the variant's index, so the order must follow JavaValue's alternatives, as Kind does.
constexpr const char* kKindNames[] = {"null", "boolean", "Integer", "Float", "String", "callback"};

std::string Signature(const std::vector<JavaValue>& inArgs) {
  std::string text;
  for (size_t i = 0; i < inArgs.size(); ++i) text += std::string(i ? "," : "") + kKindNames[inArgs[i].index()];
  return text;
}

// Count and kinds must match exactly, with no conversion: an int passed to setMusicVolume is
// refused. A true result is what makes the callers' a[0] and std::get valid.
bool Takes(const std::vector<JavaValue>& inArgs, std::initializer_list<Kind> inKinds) {
  if (inArgs.size() != inKinds.size()) return false;
  size_t i = 0;
  for (Kind k : inKinds)
    if (inArgs[i++].index() != static_cast<size_t>(k)) return false;
  return true;
}

JavaResult Returns(JavaValue inValue = {}) { return {std::move(inValue), ""}; }
JavaResult Throws(const std::string& inException) { return {{}, inException}; }

// Null for a value that is no callback, for an empty pointer and for a callback of another
// interface.
std::shared_ptr<LoomDeckJavaCallback> CallbackOf(const JavaValue& inValue, const char* inInterface) {
  const auto* callback = std::get_if<std::shared_ptr<LoomDeckJavaCallback>>(&inValue);
  if (!callback || !*callback || std::string((*callback)->javaInterface()) != inInterface) return nullptr;
  return *callback;
}

}  // namespace

JavaResult LoomDeckLoopback::CallStatic(const std::string& inMethod, const std::vector<JavaValue>& inArgs) {
  const std::vector<JavaValue>& a = inArgs;
  if (inMethod == "setVolumeCallback" && Takes(a, {kCallback})) {
    mVolumeCallback = CallbackOf(a[0], SetVolumeCallback::kInterface);
    if (!mVolumeCallback) return Throws("java.lang.ClassCastException: not a loomdeck.sdk.LoomDeck$VolumeCallback");
    // The service tells a new listener the volume it has now.
    Report(mVolumeCallback);
    return Returns();
  }
  if (inMethod == "showAd" && Takes(a, {kString, kCallback})) {
    std::shared_ptr<LoomDeckJavaCallback> done = CallbackOf(a[1], AdCompletionHandler::kInterface);
    if (!done) return Throws("java.lang.ClassCastException: not a loomdeck.sdk.LoomDeck$AdCompletionCallback");
    if (mAdCallback) return Throws("java.lang.IllegalStateException: an advert is already showing");
    mAdCallback = std::move(done);
    ShowAdvert(std::get<std::string>(a[0]));
    return Returns();
  }
  if ((inMethod == "getMusicVolume" || inMethod == "getSoundFxVolume") && Takes(a, {}))
    return Returns(inMethod == "getMusicVolume" ? mMusicVolume : mSoundFxVolume);
  // The volume is clamped: 1.5 is stored as 1 and -0.5 as 0. The listener hears of the game's own
  // changes too, at the next RunLibraryThread.
  if ((inMethod == "setMusicVolume" || inMethod == "setSoundFxVolume") && Takes(a, {kFloat})) {
    (inMethod == "setMusicVolume" ? mMusicVolume : mSoundFxVolume) = std::clamp(std::get<float>(a[0]), 0.0f, 1.0f);
    if (mVolumeCallback) Report(mVolumeCallback);
    return Returns();
  }
  if (inMethod == "setIconSize" && Takes(a, {kInt})) {
    const int size = std::get<int>(a[0]);
    if (size != 1 && size != 2)
      return Throws("java.lang.IllegalArgumentException: no icon size " + std::to_string(size));
    mIconSize = size;
    return Returns();
  }
  if (inMethod == "logEvent" && Takes(a, {kString, kInt, kInt, kInt, kString, kString, kString})) return Returns();
  if ((inMethod == "logDebug" || inMethod == "logInfo") && Takes(a, {kString})) return Returns();
  if (inMethod == "logError" && Takes(a, {kString, kString})) return Returns();
  if (inMethod == "share" && Takes(a, {kString, kString, kString})) return Returns();
  if ((inMethod == "requestReview" || inMethod == "openMoreGames") && Takes(a, {})) return Returns();
  // No store to ask on a desktop: never the moment for a review, never a screenshot session.
  if ((inMethod == "requestReviewIfRelevant" || inMethod == "isScreenshotMode") && Takes(a, {})) return Returns(false);
  // No experiments run here: every one gives its control.
  if (inMethod == "getExperiment" && Takes(a, {kString, kString})) return Returns(a[1]);
  // A known name with wrong arguments ends here as well: setIconSize given a float reads "no
  // static method setIconSize(Float)".
  return Throws("java.lang.NoSuchMethodError: no static method " + inMethod + "(" + Signature(a) + ") in " +
                kClassName);
}

void LoomDeckLoopback::ShowAdvert(const std::string& inTag) {
  // The click holds only a weak reference, so the panel cannot keep the library alive, and a click
  // after it is gone does nothing.
  mAdvert.Reset(
      LoomDeckAdPanel::Show("LoomDeck Ad: " + inTag + "\n\n(click to complete)", [library = weak_from_this()] {
        if (auto self = library.lock()) self->CloseAdvert();
      }));
}

// The pending callback, not the panel, decides whether an advert is up. Report stores its own copy
// of the pointer, so the handler outlives the reset below, and showAd is accepted again even
// before the completion is invoked.
bool LoomDeckLoopback::CloseAdvert() {
  if (!mAdCallback) return false;
  if (GameObject* panel = mAdvert.get()) Destroy(panel);
  mAdvert.Reset(nullptr);
  Report(mAdCallback);
  mAdCallback = nullptr;
  return true;
}

void LoomDeckLoopback::Report(const std::shared_ptr<LoomDeckJavaCallback>& inCallback) {
  mReports.push_back(inCallback);
}

void LoomDeckLoopback::RunLibraryThread() {
  if (mReports.empty()) return;
  std::vector<std::shared_ptr<LoomDeckJavaCallback>> reports;
  // Taking the whole batch leaves mReports empty: a report added while the callbacks run waits for
  // the next round and cannot disturb the loop.
  reports.swap(mReports);
  // A thread of its own, as the library's are; the frame waits for it, so a run stays the same run.
  std::thread library([&reports] {
    for (const auto& callback : reports) callback->Invoke();
  });
  // The lambda refers to the local vector, so the thread must end before this function returns.
  library.join();
}

void LoomDeckLoopback::Looper::Update() {
  if (library) library->RunLibraryThread();
}

}  // namespace frostwake
