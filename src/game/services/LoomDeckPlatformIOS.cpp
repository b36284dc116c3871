#include "game/services/LoomDeckPlatformIOS.h"

#include <charconv>
#include <cmath>
#include <string_view>

#include "engine/scene/Log.h"
#include "engine/scene/Object.h"

namespace frostwake {
using namespace fw;

namespace {

// The whole text as a finite decimal number ("0.5", " 1 "), else false.
bool ParseVolume(std::string_view inText, float& outVolume) {
  const auto first = inText.find_first_not_of(" \t\r\n");
  if (first == std::string_view::npos) return false;
  inText = inText.substr(first, inText.find_last_not_of(" \t\r\n") - first + 1);
  float v = 0.0f;
  const auto [end, error] = std::from_chars(inText.data(), inText.data() + inText.size(), v);
  if (error != std::errc() || end != inText.data() + inText.size() || !std::isfinite(v)) return false;
  outVolume = v;
  return true;
}

}  // namespace

void LoomDeck::PlatformIOS::Attach(std::shared_ptr<LoomDeckNative> inNative) {
  mNative = std::move(inNative);
  if (!mNative) return;
  // The library may outlive this object: a message to a gone object goes nowhere.
  mNative->Connect([self = WeakRef<PlatformIOS>(this)](const std::string& inMethod, const char* inText) {
    if (PlatformIOS* p = self.get()) p->ReceiveMessage(inMethod, inText);
  });
}

void LoomDeck::PlatformIOS::ReceiveMessage(const std::string& inMethod, const char* inText) {
  Log("LoomDeck: " + inMethod + "(" + (inText ? inText : "null") + ")");
  if (inMethod == LoomDeckNative::kAdCompleted)
    AdCompleted();
  else if (inMethod == LoomDeckNative::kSetVolume)
    SetVolume(inText);
  else
    LogWarning("LoomDeck: no receiver for message " + inMethod);
}

void LoomDeck::PlatformIOS::AdCompleted() {
  if (!adCallback) return;
  // Forgotten before it runs, so a second report finds nothing and the completion may show the next advert.
  Action callback = std::move(adCallback);
  adCallback = nullptr;
  callback();
}

void LoomDeck::PlatformIOS::SetVolume(const char* inText) {
  if (!inText) {
    fw::LogError("Provided volume is null (?\?)");
    return;
  }
  float volume = 0.0f;
  if (!ParseVolume(inText, volume)) return;
  if (!OnSetVolume) {
    fw::LogError("No volume handler (?\?)");
    return;
  }
  OnSetVolume(volume);
}

void LoomDeck::PlatformIOS::ShowAd(const std::string& tag, Action complete) {
  if (adCallback) {
    // The game waits for one completion per advert: a second one while the first is up is refused.
    fw::LogError(kRefusal);
    return;
  }
  mAdTag = tag;
  // Never empty while the advert is up, so "pending" is the callback's presence.
  adCallback = complete ? std::move(complete) : [] {};
  if (mNative) mNative->ShowAd(tag);
}

void LoomDeck::PlatformIOS::DismissAd() {
  if (mNative) mNative->CloseAdvert();
}

void LoomDeck::PlatformIOS::LogEvent(const std::string& type, int /*int1*/, int /*int2*/, int /*int3*/,
                                     const std::string& /*string1*/, const std::string& /*string2*/,
                                     const std::string& /*string3*/) {
  Log(type);
}

void LoomDeck::PlatformIOS::Event(const std::string& tag, const std::vector<std::string>& args) {
  Log(EventLine(tag, args));
}

}  // namespace frostwake
