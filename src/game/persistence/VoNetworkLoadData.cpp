/*
 * Runs a download as a coroutine begun in Start and hands the parsed document to the subscribed
 * bindings. The first-start flag and the raw text are static, shared between loaders; the bound
 * tags and the refusal count belong to one loader. Bindings must have subscribed and named their
 * tags before the download ends, since the event is raised once and the tags are checked right
 * after.
 */
#include "game/persistence/VoNetworkLoadData.h"

#include <algorithm>
#include <cmath>

#include "engine/net/HttpGet.h"
#include "engine/platform/Prefs.h"
#include "engine/scene/Log.h"

namespace frostwake {
using namespace fw;

namespace {

bool StartsWith(const std::string& inText, const char* inPrefix) { return inText.rfind(inPrefix, 0) == 0; }

}  // namespace

std::string VoNetworkLoadData::kURL() {
  std::string url = Prefs::GetString(kBaseURLKey);
  if (url.empty()) return url;
  if ((!StartsWith(url, "http://") && !StartsWith(url, "https://")) || url.back() != '/') {
    LogWarning("VoLoadData: the base URL must be an http:// or https:// address ending in /: " + url);
    return "";
  }
  return url;
}

void VoNetworkLoadData::ResetRun() {
  sIsFirstStart = true;
  sData.clear();
}

void VoNetworkLoadData::Start() {
  if (mIsDataLoadedOnlyOnce && Prefs::GetInt(kRunOnlyOnceKey, 0) == 1) return;
  // The desktop has no reachability to ask; an unset base URL is the "no network" of this build.
  const std::string base = kURL();
  if (base.empty()) return;
  if (sIsFirstStart && mIsDataLoadedOnFisrtStart) {
    sIsFirstStart = false;
    StartRoutine(GetData(base + mXML));
  }
}

// The URL is taken by value because the coroutine outlives the temporary string built by the
// caller.
Routine VoNetworkLoadData::GetData(std::string inURL) {
  float limit = Prefs::GetFloat(kTimeLimitKey, kDefaultTimeLimit);
  // The setting can only shorten the wait: 2 stays 2, while 10, 0, a negative number or NaN
  // becomes 5.
  if (!std::isfinite(limit) || limit <= 0.0f || limit > kDefaultTimeLimit) limit = kDefaultTimeLimit;
  mIsLoading = true;
  std::unique_ptr<HttpGet> get = HttpGet::Start(inURL, {kMaxBytes, limit});
  while (!get->isDone()) co_await NextFrame();
  mIsLoading = false;
  if (!get->succeeded()) {
    LogWarning("VoLoadData: Something went wrong with the url request: " + get->error());
    co_return;
  }
  sData = get->body();
  if (mIsDebug) Log("VoLoadData: " + inURL + "\n" + sData);
  VoFileXML::Document xml = VoFileXML::GetXml(sData);
  if (!xml) {
    LogWarning("VoLoadData: failed to load a propper xml");
    co_return;
  }
  if (HandleDataLoaded.empty()) co_return;
  // Reset before the event, because bindings call NoteRefused from their handlers and the count is
  // read afterwards.
  mRefusals = 0;
  HandleDataLoaded.Raise(xml);
  // Called outside the condition below so that unread elements are logged even when the once-ever
  // mark is not wanted.
  const bool allRead = ReportUnboundTags(*xml);
  if (mIsDataLoadedOnlyOnce && allRead && mRefusals == 0) Prefs::SetInt(kRunOnlyOnceKey, 1);
}

bool VoNetworkLoadData::ReportUnboundTags(const pugi::xml_document& inXml) const {
  std::string unbound;
  // Only direct children of the root are checked; with coins and bonus there and just coins bound,
  // the warning names bonus.
  for (pugi::xml_node c = inXml.document_element().first_child(); c; c = c.next_sibling()) {
    if (c.type() != pugi::node_element) continue;
    if (std::find(mBoundTags.begin(), mBoundTags.end(), c.name()) != mBoundTags.end()) continue;
    if (!unbound.empty()) unbound += ", ";
    unbound += c.name();
  }
  if (unbound.empty()) return true;
  LogWarning("VoLoadData: no stat reads " + unbound);
  return false;
}

}  // namespace frostwake
