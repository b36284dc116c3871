// The remote data overrides against a server on 127.0.0.1 that this test runs itself: a good file
// reaches the stats; every bad answer leaves them as they were with one line in the log; the once per
// run and once ever rules; the two ways an int binding applies.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>

#include "engine/platform/Prefs.h"
#include "engine/scene/GameLoop.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Log.h"
#include "engine/scene/World.h"
#include "game/persistence/VoFileXML.h"
#include "game/persistence/VoNetworkDataStat.h"
#include "game/persistence/VoNetworkLoadData.h"
#include "game/persistence/VoStatBool.h"
#include "game/persistence/VoStatFloat.h"
#include "game/persistence/VoStatInt.h"
#include "game/persistence/VoStatString.h"
#include "support/EngineState.h"
#include "support/TinyHttpServer.h"

namespace frostwake {
namespace {

using Answer = testsupport::TinyHttpServer::Answer;

// Each value differs from what MakeStats starts with (7 against 5, 1.5 against 1.0), so a stat
// that was not written shows up. The upper-case TRUE must also read as true.
const char* kGoodFile =
    "<?xml version=\"1.0\"?><data><Laps>7</Laps><Speed>1.5</Speed><Greeting>Hello ice</Greeting>"
    "<IsOn>TRUE</IsOn></data>";

// Holds one server, one world and four stats, one of each kind. A test adds loaders and bindings,
// then calls RunUntilLoaded, and only after that looks at stats, prefs, log and request count.
class RemoteDataTest : public ::testing::Test {
 protected:
  void SetUp() override {
    testsupport::ResetEngineState();
    // The one-download-per-run state is static and outlives a test's world, so it is cleared here
    // and again in TearDown.
    VoNetworkLoadData::ResetRun();
    fw::World::SetCurrent(&world);
    fw::Prefs::SetString(VoNetworkLoadData::kBaseURLKey, server.baseURL());
    server.Set("/good.xml", {200, kGoodFile});
    MakeStats();
  }
  void TearDown() override {
    world.DestroyAll();
    fw::World::SetCurrent(nullptr);
    VoNetworkLoadData::ResetRun();
  }
  // Key and starting value are set before Init, which picks up a value already stored under the
  // key. Prefs a test wants found must therefore be written before this call. It also renews the
  // four pointers, which are stale after DestroyAll.
  void MakeStats() {
    fw::GameObject* stats = fw::GameObject::Create("Stats");
    laps = stats->AddComponent<VoStatInt>();
    laps->mKey = "Laps";
    laps->mInitialInt = 5;
    laps->Init();
    speed = stats->AddComponent<VoStatFloat>();
    speed->mKey = "Speed";
    speed->mInitialFloat = 1.0f;
    speed->Init();
    greeting = stats->AddComponent<VoStatString>();
    greeting->mKey = "Greeting";
    greeting->mInitialString = "Hi";
    greeting->Init();
    isOn = stats->AddComponent<VoStatBool>();
    isOn->mKey = "IsOn";
    isOn->Init();
  }
  // A binding finds its loader by name, and Bind always asks for "Remote". Any other name gives a
  // loader that nobody listens to.
  VoNetworkLoadData* AddLoader(const std::string& inFile, const std::string& inName = "Remote") {
    auto* loader = fw::GameObject::Create("Loader " + inName)->AddComponent<VoNetworkLoadData>();
    loader->mXML = inFile;
    loader->mName = inName;
    return loader;
  }
  // The member pointer selects which of the binding's typed references gets the stat, so one
  // helper serves all four kinds; the others stay unset.
  template <class Stat>
  VoNetworkDataStat* Bind(const std::string& inTag, Stat* inStat, fw::WeakRef<Stat> VoNetworkDataStat::*inField,
                          bool inIsInitialOverride = false) {
    auto* binding = fw::GameObject::Create("Bind " + inTag)->AddComponent<VoNetworkDataStat>();
    binding->mVoLoadDataName = "Remote";
    binding->mTag = inTag;
    binding->mIsInitialOverride = inIsInitialOverride;
    (binding->*inField).Reset(inStat);
    binding->Bind();
    return binding;
  }
  void BindAll() {
    Bind("Laps", laps, &VoNetworkDataStat::mIntStat);
    Bind("Speed", speed, &VoNetworkDataStat::mFloatStat);
    Bind("Greeting", greeting, &VoNetworkDataStat::mStringStat);
    Bind("IsOn", isOn, &VoNetworkDataStat::mBoolStat);
  }
  // Frames until every loader has finished (a few seconds of wall-clock at most).
  void RunUntilLoaded() {
    // Reaching this limit does not fail by itself; the loop just ends and the caller's checks have
    // to notice.
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    // One frame runs before the first check, so that loaders just added can start; otherwise none
    // might be loading yet and the wait would end at once.
    loop.Frame(1.0f / 30.0f);
    while (std::chrono::steady_clock::now() < giveUp) {
      bool loading = false;
      for (auto* l : world.FindObjectsOfType<VoNetworkLoadData>()) loading = loading || l->isLoading();
      if (!loading) break;
      // The download takes real time while frames advance a fixed 1/30 s, so the sleep gives the
      // server time to answer without spinning.
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
      loop.Frame(1.0f / 30.0f);
    }
    loop.Frame(1.0f / 30.0f);
  }
  void ExpectStatsUntouched() {
    EXPECT_EQ(laps->value(), 5);
    EXPECT_FLOAT_EQ(speed->value(), 1.0f);
    EXPECT_EQ(greeting->value(), "Hi");
    EXPECT_FALSE(isOn->value());
    // Unchanged values are not enough: nothing may have been saved either, and the mark of a
    // finished download must be absent, or later runs would not try again.
    for (const char* key : {"Laps", "Speed", "Greeting", "IsOn", VoNetworkLoadData::kRunOnlyOnceKey})
      EXPECT_FALSE(fw::Prefs::HasKey(key)) << key;
  }
  int Warnings() const {
    int n = 0;
    for (const auto& line : fw::LogCapture::Lines()) n += line.level != fw::LogLevel::kInfo;
    return n;
  }

  testsupport::TinyHttpServer server;
  fw::World world;
  // The loop is built on the world, so it must stay declared after it.
  fw::GameLoop loop{world};
  VoStatInt* laps = nullptr;
  VoStatFloat* speed = nullptr;
  VoStatString* greeting = nullptr;
  VoStatBool* isOn = nullptr;
};

TEST_F(RemoteDataTest, AGoodFileSetsAndSavesEveryBoundStatAndMarksTheDownload) {
  AddLoader("good.xml");
  BindAll();
  RunUntilLoaded();
  EXPECT_EQ(laps->value(), 7);
  EXPECT_FLOAT_EQ(speed->value(), 1.5f);
  EXPECT_EQ(greeting->value(), "Hello ice");
  EXPECT_TRUE(isOn->value());
  EXPECT_EQ(fw::Prefs::GetInt("Laps"), 7);
  EXPECT_EQ(fw::Prefs::GetString("Greeting"), "Hello ice");
  EXPECT_EQ(fw::Prefs::GetInt(VoNetworkLoadData::kRunOnlyOnceKey), 1);
  // The raw text is kept byte for byte, not rebuilt from the parsed tree.
  EXPECT_EQ(VoNetworkLoadData::GetRawData(), kGoodFile);
  EXPECT_EQ(Warnings(), 0);
  EXPECT_EQ(server.requests(), 1);
}

TEST_F(RemoteDataTest, EveryBadAnswerChangesNothingAndSaysSoOnce) {
  fw::Prefs::SetFloat(VoNetworkLoadData::kTimeLimitKey, 0.5f);
  // The 404 body is well-formed and carries a Laps value, so only its status can rule it out. In
  // unknown.xml the download and the parsing succeed, but no binding matches a tag.
  const struct {
    const char* file;
    Answer answer;
    const char* said;
  } cases[] = {
      {"missing.xml", {404, "<data><Laps>9</Laps></data>"}, "Something went wrong with the url request: HTTP 404"},
      {"cut.xml", {200, "<data><Laps>9</Laps>", 4000}, "Something went wrong with the url request"},
      {"huge.xml", {200, "<data><Greeting>" + std::string(10 * 1024 * 1024, 'x') + "</Greeting></data>"}, "too large"},
      {"silent.xml", {200, "", -1, true}, "timed out"},
      {"bad.xml", {200, "<data><Laps>9</Laps>"}, "failed to load a propper xml"},
      {"text.xml", {200, "Laps=9"}, "failed to load a propper xml"},
      {"unknown.xml",
       {200, "<data><NoSuchStat>9</NoSuchStat><Other>1</Other></data>"},
       "no stat reads NoSuchStat, Other"},
      {"words.xml",
       {200, "<data><Laps>nine</Laps><Speed>fast</Speed><IsOn>yes</IsOn></data>"},
       "\"nine\" does not read as an integer"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    world.DestroyAll();
    testsupport::ResetEngineState();
    VoNetworkLoadData::ResetRun();
    // Settings are written again after the reset, so no round depends on what it leaves of them.
    fw::Prefs::SetString(VoNetworkLoadData::kBaseURLKey, server.baseURL());
    fw::Prefs::SetFloat(VoNetworkLoadData::kTimeLimitKey, 0.5f);
    MakeStats();
    server.Set(std::string("/") + c.file, c.answer);
    AddLoader(c.file);
    BindAll();
    const auto started = std::chrono::steady_clock::now();
    RunUntilLoaded();
    ExpectStatsUntouched();
    EXPECT_TRUE(fw::LogCapture::Contains(c.said));
    // A binding's refusal is its own line: the words case has three, one per binding.
    EXPECT_EQ(Warnings(), std::string(c.file) == "words.xml" ? 3 : 1);
    // The time limit is the setting's, not the default's.
    if (std::string(c.file) == "silent.xml") {
      // The limit is set to 0.5 s; 4 s leaves room for a slow machine yet stays far below
      // RunUntilLoaded's own 20 s.
      EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(4));
    }
  }
}

TEST_F(RemoteDataTest, NoBaseURLOrAForeignOneDownloadsNothing) {
  // The non-empty ones are turned down for their scheme or, in the last, for not ending in a
  // slash.
  for (const char* url : {"", "file:///etc/", "ftp://127.0.0.1/", "http://127.0.0.1:1/no-slash"}) {
    VoNetworkLoadData::ResetRun();
    fw::Prefs::SetString(VoNetworkLoadData::kBaseURLKey, url);
    AddLoader("good.xml");
    BindAll();
    RunUntilLoaded();
    // A refused URL must not use up the run's single download, so the flag stays true.
    EXPECT_TRUE(VoNetworkLoadData::sIsFirstStart) << url;
  }
  EXPECT_EQ(server.requests(), 0);
  ExpectStatsUntouched();
}

TEST_F(RemoteDataTest, OnlyTheFirstLoaderOfARunDownloads) {
  AddLoader("good.xml");
  AddLoader("good.xml", "Second");
  BindAll();
  RunUntilLoaded();
  EXPECT_EQ(server.requests(), 1);
  EXPECT_EQ(laps->value(), 7);
  // A loader started later in the same run does nothing either.
  fw::Prefs::DeleteKey(VoNetworkLoadData::kRunOnlyOnceKey);
  // With the saved mark deleted and no ResetRun, only the per-run rule is left to stop this
  // loader.
  AddLoader("good.xml", "Third");
  RunUntilLoaded();
  EXPECT_EQ(server.requests(), 1);
}

TEST_F(RemoteDataTest, OnceEverAfterADeliveryButAgainWhenNobodyListened) {
  // Nobody listens: downloaded but not marked, so the next run tries again.
  AddLoader("good.xml", "Unbound");
  RunUntilLoaded();
  EXPECT_EQ(server.requests(), 1);
  EXPECT_FALSE(fw::Prefs::HasKey(VoNetworkLoadData::kRunOnlyOnceKey));

  // This clears the per-run state but not the prefs, which is what makes it stand for a restart of
  // the game.
  VoNetworkLoadData::ResetRun();  // the next run
  AddLoader("good.xml");
  BindAll();
  RunUntilLoaded();
  EXPECT_EQ(server.requests(), 2);
  EXPECT_EQ(fw::Prefs::GetInt(VoNetworkLoadData::kRunOnlyOnceKey), 1);

  VoNetworkLoadData::ResetRun();  // and the one after: marked, so no download
  AddLoader("good.xml", "Later");
  RunUntilLoaded();
  EXPECT_EQ(server.requests(), 2);

  // A loader that may load every run ignores the mark.
  VoNetworkLoadData::ResetRun();
  // The flag is changed after the component is added but before its first frame, early enough for
  // the loader to see it.
  AddLoader("good.xml", "Always")->mIsDataLoadedOnlyOnce = false;
  RunUntilLoaded();
  EXPECT_EQ(server.requests(), 3);
}

TEST_F(RemoteDataTest, AnInitialOverrideOnlyMovesAnUntouchedStartingValue) {
  // A fresh install: the file's value becomes the starting value, unsaved until the stat's next save.
  AddLoader("good.xml");
  Bind("Laps", laps, &VoNetworkDataStat::mIntStat, true);
  RunUntilLoaded();
  EXPECT_EQ(laps->value(), 7);
  EXPECT_FALSE(laps->mIsInitial);
  // An ordinary binding saves at once, as the good-file test shows; an initial override leaves the
  // prefs alone.
  EXPECT_FALSE(fw::Prefs::HasKey("Laps"));

  // A player with a stored value keeps it.
  world.DestroyAll();
  testsupport::ResetEngineState();
  VoNetworkLoadData::ResetRun();
  fw::Prefs::SetString(VoNetworkLoadData::kBaseURLKey, server.baseURL());
  fw::Prefs::SetInt("Laps", 3);
  MakeStats();
  AddLoader("good.xml");
  Bind("Laps", laps, &VoNetworkDataStat::mIntStat, true);
  RunUntilLoaded();
  EXPECT_EQ(laps->value(), 3);
  // The second request proves the file did arrive, so the stat kept 3 by the binding's choice and
  // not for lack of data.
  EXPECT_EQ(server.requests(), 2);
}

TEST(VoFileXMLTest, FirstElementOfANameAtAnyDepth) {
  auto xml = VoFileXML::GetXml("<a><b>1</b><c><b>2</b><d>x</d></c><b>3</b></a>");
  ASSERT_TRUE(xml);
  EXPECT_TRUE(VoFileXML::IsTagInXML("d", *xml));
  EXPECT_FALSE(VoFileXML::IsTagInXML("e", *xml));
  EXPECT_EQ(VoFileXML::GetXmlNodeString("b", *xml), "1");
  EXPECT_EQ(VoFileXML::GetXmlNodeString("e", *xml), "");
  auto list = VoFileXML::GetXmlNodeList("b", *xml);
  ASSERT_EQ(list.size(), 3u);
  // The list follows document order across depths: the nested 2 comes before the outer 3.
  EXPECT_STREQ(list[1].text().get(), "2");
  EXPECT_FALSE(VoFileXML::GetXml("<a>"));
  EXPECT_FALSE(VoFileXML::GetXml(""));
}

}  // namespace
}  // namespace frostwake
