/*
 * Carries the game's operations to the Java library through CallJava, which logs a failed call and
 * returns false, so that queries fall back to their defaults. Attach has to come first: until it
 * has set the library, CallJava only logs. An advert's completion comes back through callList and
 * runs when Update drains it; mIsAdPending stays set from ShowAd until then.
 */
#include "game/services/LoomDeckPlatformAndroid.h"

#include "engine/scene/Log.h"
#include "game/services/AdCompletionHandler.h"
#include "game/services/LoomDeckCallList.h"
#include "game/services/SetVolumeCallback.h"

namespace frostwake {
using namespace fw;

// The operations do not dispatch through the table: they pass their Java names as literals, so a
// renamed method has to change in both places.
std::string LoomDeck::PlatformAndroid::MethodOf(const std::string& inOperation) {
  for (const Call& c : kCallTable)
    if (inOperation == c.operation) return c.method;
  return "";
}

void LoomDeck::PlatformAndroid::Attach(std::shared_ptr<LoomDeckJava> inJava) {
  mJava = std::move(inJava);
  mVolumeCallback = std::make_shared<frostwake::SetVolumeCallback>(callList, this);
  CallJava("setVolumeCallback", {std::static_pointer_cast<LoomDeckJavaCallback>(mVolumeCallback)});
}

void LoomDeck::PlatformAndroid::Update() { callList->RunAll(); }

bool LoomDeck::PlatformAndroid::CallJava(const std::string& inMethod, const std::vector<JavaValue>& inArgs,
                                         JavaValue* outValue) const {
  if (!mJava) {
    fw::LogError(std::string("LoomDeck: no ") + LoomDeckJava::kClassName + " for " + inMethod);
    return false;
  }
  JavaResult result = mJava->CallStatic(inMethod, inArgs);
  if (!result.ok()) {
    fw::LogError("LoomDeck: " + inMethod + " failed: " + result.exception);
    return false;
  }
  if (outValue) *outValue = std::move(result.value);
  return true;
}

// CallJava's result can be ignored: it writes v only on success, so after a failure v is still
// null and get_if finds no float. An answer of another type, such as a boxed int, gives the
// default too.
float LoomDeck::PlatformAndroid::FloatOf(const std::string& inMethod, float inDefault) const {
  JavaValue v;
  CallJava(inMethod, {}, &v);
  if (const float* f = std::get_if<float>(&v)) return *f;
  return inDefault;
}

bool LoomDeck::PlatformAndroid::BoolOf(const std::string& inMethod, bool inDefault) const {
  JavaValue v;
  CallJava(inMethod, {}, &v);
  if (const bool* b = std::get_if<bool>(&v)) return *b;
  return inDefault;
}

void LoomDeck::PlatformAndroid::ShowAd(const std::string& tag, Action complete) {
  if (mIsAdPending) {
    // The game waits for one completion per advert: a second one while the first is up is refused.
    fw::LogError(kRefusal);
    return;
  }
  mAdTag = tag;
  mIsAdPending = true;
  // The advert is over when its completion runs, whatever runs inside it (it may show the next one).
  Action finish = [this, alive = LifeToken(), done = std::move(complete)] {
    // The lambda holds a bare this, so the token is read before the member is touched; done runs
    // either way. Clearing the flag first lets done call ShowAd without being refused.
    if (*alive) mIsAdPending = false;
    if (done) done();
  };
  // The handler gets a copy, so finish is still there for the failure path, which queues it
  // instead of completing inside ShowAd.
  auto handler = std::make_shared<AdCompletionHandler>(callList, finish);
  // A library that could not show it never calls back: the game goes on as after a closed advert.
  if (!CallJava("showAd", {tag, std::static_pointer_cast<LoomDeckJavaCallback>(handler)})) callList->Schedule(finish);
}

// The pending flag is left alone here; it is cleared when the queued completion runs.
void LoomDeck::PlatformAndroid::DismissAd() {
  if (mJava) mJava->CloseAdvert();
}

float LoomDeck::PlatformAndroid::GameMusicVolume() const { return FloatOf("getMusicVolume", 1.0f); }
void LoomDeck::PlatformAndroid::SetGameMusicVolume(float volume) { CallJava("setMusicVolume", {volume}); }
float LoomDeck::PlatformAndroid::GameSoundFxVolume() const { return FloatOf("getSoundFxVolume", 1.0f); }
void LoomDeck::PlatformAndroid::SetGameSoundFxVolume(float volume) { CallJava("setSoundFxVolume", {volume}); }

void LoomDeck::PlatformAndroid::LogEvent(const std::string& type, int int1, int int2, int int3,
                                         const std::string& string1, const std::string& string2,
                                         const std::string& string3) {
  CallJava("logEvent", {type, int1, int2, int3, string1, string2, string3});
}

void LoomDeck::PlatformAndroid::LogDebug(const std::string& message) {
  Log(message);
  CallJava("logDebug", {message});
}

void LoomDeck::PlatformAndroid::LogInfo(const std::string& message) {
  Log(message);
  CallJava("logInfo", {message});
}

void LoomDeck::PlatformAndroid::LogError(const std::string& message, const std::string& exceptionMessage) {
  // The fw:: is needed because the member of the same name hides the free function. "Load" with
  // "timeout" is logged as "Load(timeout)".
  fw::LogError(message + "(" + exceptionMessage + ")");
  // There are no stack traces in the game's own code: the library gets the exception's message, or "".
  CallJava("logError", {message, exceptionMessage});
}

// The size is kept even when the call fails, so iconSize() gives the last one asked for. JavaValue
// has no alternative for the enum, hence the cast to int.
void LoomDeck::PlatformAndroid::SetIconSize(IconSize size) {
  mIconSize = size;
  CallJava("setIconSize", {static_cast<int>(size)});
}

bool LoomDeck::PlatformAndroid::ScreenshotMode() const { return BoolOf("isScreenshotMode", false); }
void LoomDeck::PlatformAndroid::RequestReview() { CallJava("requestReview", {}); }
bool LoomDeck::PlatformAndroid::RequestReviewIfRelevant() { return BoolOf("requestReviewIfRelevant", false); }
void LoomDeck::PlatformAndroid::OpenMoreGames() { CallJava("openMoreGames", {}); }

void LoomDeck::PlatformAndroid::Share(const std::string& caption, const std::string& text,
                                      const std::string& imagePath) {
  CallJava("share", {caption, text, imagePath});
}

std::string LoomDeck::PlatformAndroid::GetExperiment(const std::string& id, const std::string& control) {
  Log("Calling Android SDK to get experiment with id " + id + " control is " + control);
  JavaValue v;
  CallJava("getExperiment", {id, control}, &v);
  // Null after a failed call or a non-string answer, and the control is used. An empty string
  // still counts as an answer.
  const std::string* text = std::get_if<std::string>(&v);
  const std::string value = text ? *text : control;
  Log("Android SDK returned value=" + value + " for experiment with id " + id + " control is " + control);
  return value;
}

}  // namespace frostwake
