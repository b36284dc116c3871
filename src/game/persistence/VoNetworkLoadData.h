#pragma once
// Downloads the remote data file (base URL + mXML) once per run, or once ever, parses it and
// announces the document; VoNetworkDataStat bindings copy its values into stats. The base URL is a
// setting, empty unless the maker sets it: then nothing is downloaded. A response that fails (an
// HTTP error, too large, too slow, cut short, not XML) changes nothing and logs one line; so does a
// file naming stats nobody binds. Only a file taken whole sets the once-ever mark.
#include <memory>
#include <string>
#include <vector>

#include "engine/events/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/Routine.h"
#include "game/persistence/VoFileXML.h"

namespace frostwake {

class VoNetworkLoadData : public fw::Component {
 public:
  static constexpr const char* kRunOnlyOnceKey = "VoLoadData:IsDataLoadedOnlyOnce:HasRun";
  // The settings: the server's base URL (http:// or https://, ending in "/") and the time limit in
  // seconds of one download.
  static constexpr const char* kBaseURLKey = "RemoteDataBaseURL";
  static constexpr const char* kTimeLimitKey = "RemoteDataTimeLimit";
  static constexpr float kDefaultTimeLimit = 5.0f;
  static constexpr size_t kMaxBytes = 1024 * 1024;

  static inline bool sIsFirstStart = true;
  static inline std::string sData;

  fw::Event<const VoFileXML::Document&> HandleDataLoaded;

  bool mIsDebug = false;
  bool mIsDataLoadedOnFisrtStart = true;
  bool mIsDataLoadedOnlyOnce = true;
  std::string mXML = ".xml";
  std::string mName;

  // The base URL from the settings; empty when unset or not an http(s) address ending in "/".
  static std::string kURL();
  static const std::string& data() { return sData; }
  static const std::string& GetRawData() { return sData; }
  // A fresh process (tests).
  static void ResetRun();

  // A binding says which tag it reads, so the loader can name the elements nobody reads.
  void AddBoundTag(const std::string& inTag) { mBoundTags.push_back(inTag); }
  // A binding that could not take its value says so: the file is then not marked as delivered, so
  // a corrected one is fetched next run.
  void NoteRefused() { ++mRefusals; }
  // True while a download is under way.
  bool isLoading() const { return mIsLoading; }

  void Start() override;

 private:
  fw::Routine GetData(std::string inURL);
  // False (and one line) when the file has elements no binding reads.
  bool ReportUnboundTags(const pugi::xml_document& inXml) const;
  std::vector<std::string> mBoundTags;
  int mRefusals = 0;
  bool mIsLoading = false;
};

}  // namespace frostwake
