/*
 * Runs the stat registry and its int, bool, float and string stats against a live world, game loop
 * and preference store, checking how values load, change, save and reset. The fixture registers
 * stat templates, and a test's first call to VoStats::Instance() builds the registry from them, so
 * extra templates and stored values must be in place before that call. Tests then act on stats
 * directly or through the world's pause and quit messages, and check the stat itself, the entries
 * in fw::Prefs or the text of the file on disk. World, templates and store are reached through
 * static calls and so outlast a test unless the fixture clears them.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#include "engine/math/Random.h"
#include "engine/platform/Prefs.h"
#include "engine/scene/GameLoop.h"
#include "engine/scene/Log.h"
#include "engine/scene/Resources.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/World.h"
#include "game/persistence/VoMathEncryption.h"
#include "game/persistence/VoStats.h"
#include "support/EngineState.h"

namespace frostwake {
namespace {

namespace fs = std::filesystem;

class VoStatsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    testsupport::ResetEngineState();
    fw::Random::InitState(7);
    fw::World::SetCurrent(&world);
    AddInt("Stats/Points", "Points", 0, true);
    AddInt("Stats/Place", "Place", 11, false);
    // Gives the registry one bool, one float and one string stat, beside the two ints above. Name
    // is scrambled while IsTouch and Touch are plain, so both storage forms get covered. Touch's
    // limits of 0 and 1 are what the out-of-range test relies on.
    fw::Resources::AddTemplate("Stats/Controls", [](fw::GameObject& root) {
      // One template, several kinds.
      auto* b = root.AddComponent<VoStatBool>();
      b->mKey = "IsTouch";
      b->mInitialBool = true;
      auto* f = root.AddComponent<VoStatFloat>();
      f->mKey = "Touch";
      f->mInitialFloat = 0.5f;
      f->mMinFloat = 0.0f;
      f->mMaxFloat = 1.0f;
      auto* s = root.AddComponent<VoStatString>();
      s->mKey = "Name";
      s->mInitialString = "Blue";
      s->mIsEncrypted = true;
    });
  }
  // The world goes first, while it is still current and the store is still there, because stats
  // raise events as they are destroyed. The folder goes last, and remove_all takes an error code
  // so that a failed clean-up doesn't throw.
  void TearDown() override {
    world.DestroyAll();
    fw::World::SetCurrent(nullptr);
    fw::Resources::Clear();
    fw::Prefs::Reset();
    std::error_code ec;
    if (!folder.empty()) fs::remove_all(folder, ec);
  }

  static void AddInt(const std::string& path, const std::string& key, int initial, bool encrypted,
                     bool constant = false) {
    // Captures by copy because the template runs later, when the registry is built, and by then
    // the arguments behind these references may be gone.
    fw::Resources::AddTemplate(path, [=](fw::GameObject& root) {
      auto* s = root.AddComponent<VoStatInt>();
      s->mKey = key;
      s->mInitialInt = initial;
      s->mIsEncrypted = encrypted;
      s->mIsConstant = constant;
    });
  }

  // A real store file in a fresh folder.
  void OpenStoreOnDisk() {
    // Process id plus test name keeps test processes running side by side out of each other's
    // folders. The remove_all below clears what an earlier process with the same id may have left.
    folder = (fs::temp_directory_path() / ("vostats-" + std::to_string(::getpid()) + "-" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name()))
                 .string();
    fs::remove_all(folder);
    // A failed ASSERT returns from this helper only; the calling test is marked failed but carries
    // on.
    ASSERT_TRUE(fw::Prefs::Open(folder));
  }
  // Reads what has reached the disk, as opposed to what fw::Prefs holds in memory. A file that
  // can't be opened gives an empty string.
  std::string FileText() const {
    std::ifstream in(fs::path(folder) / "prefs");
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
  }

  // Listener records live in the fixture: stats raise events while the world is torn down.
  std::vector<int> heard, changed, saved;
  std::vector<bool> pending;  // whether the store had changes to write at each save announced
  int events = 0;

  // Members are destroyed in reverse order, so declaring the world after the listener vectors
  // keeps those alive until it is gone. The loop follows the world because it is built from it.
  fw::World world;
  fw::GameLoop loop{world};
  std::string folder;
};

TEST_F(VoStatsTest, FirstRunGivesInitialValuesAndPublishesThemAtStart) {
  VoStats* stats = VoStats::Instance();
  ASSERT_NE(stats, nullptr);
  EXPECT_EQ(stats->gameObject()->name(), "VoStats");
  EXPECT_TRUE(stats->gameObject()->outlivesSceneLoads());
  ASSERT_EQ(stats->mIntStats.size(), 2u);
  ASSERT_EQ(stats->mBoolStats.size(), 1u);
  ASSERT_EQ(stats->mFloatStats.size(), 1u);
  ASSERT_EQ(stats->mStringStats.size(), 1u);
  VoStatInt* place = stats->GetIntStat("Place");
  ASSERT_NE(place, nullptr);
  EXPECT_EQ(place->value(), 11);
  // Nothing was stored under this key, so the value came from the template and the flag is set.
  // OverrideInitial depends on this flag.
  EXPECT_TRUE(place->mIsInitial);
  EXPECT_TRUE(stats->GetIntStat("Points")->mIsInitial);
  EXPECT_TRUE(stats->GetBoolStat("IsTouch")->value());
  EXPECT_FLOAT_EQ(stats->GetFloatStat("Touch")->value(), 0.5f);
  EXPECT_EQ(stats->GetStringStat("Name")->value(), "Blue");
  // Stats are children of the registry.
  EXPECT_EQ(place->gameObject()->parent(), stats->gameObject());

  // Listeners attached at creation hear the loaded value when the stats start.
  place->HandleStatChanged.Add([&](int v) { heard.push_back(v); });
  // The value was already loaded at creation, as the check for 11 above shows, but it is announced
  // in the first frame. A listener added in between therefore hears 11 exactly once.
  loop.Frame(1.0f / 30.0f);
  EXPECT_EQ(heard, std::vector<int>{11});
  EXPECT_EQ(VoStats::Instance(), stats);
}

// Values go into the store before the registry exists, so the stats find them on creation. Points
// and Name are written through VoMathEncryption because their templates are scrambled; a plain
// entry would have no check and would load as initial.
TEST_F(VoStatsTest, LoadsStoredValuesAndRejectsEditedOnes) {
  fw::Prefs::SetInt("Place", 3);
  fw::Prefs::SetInt("IsTouch", 2);  // hand-edited: only 1 is true
  fw::Prefs::SetFloat("Touch", 0.8f);
  VoMathEncryption::SetInt("Points", 40);
  VoMathEncryption::SetString("Name", "Red");
  VoStats* stats = VoStats::Instance();
  EXPECT_EQ(stats->GetIntStat("Place")->value(), 3);
  EXPECT_FALSE(stats->GetIntStat("Place")->mIsInitial);
  EXPECT_FALSE(stats->GetBoolStat("IsTouch")->value());
  EXPECT_FLOAT_EQ(stats->GetFloatStat("Touch")->value(), 0.8f);
  EXPECT_EQ(stats->GetIntStat("Points")->value(), 40);
  EXPECT_EQ(stats->GetStringStat("Name")->value(), "Red");

  // Tampered scrambled values, or plain values where scrambled are expected, load as initial.
  fw::Prefs::SetInt("Points", 9999);
  fw::Prefs::SetString("Name_encryption_check", "0");
  VoStatInt* points = stats->GetIntStat("Points");
  points->Init();
  EXPECT_EQ(points->value(), 0);
  EXPECT_FALSE(points->mIsInitial);  // the plain key exists, tampered or not
  stats->GetStringStat("Name")->Init();
  EXPECT_EQ(stats->GetStringStat("Name")->value(), "Blue");
}

TEST_F(VoStatsTest, SetStatSavesOnlyWhenAsked) {
  OpenStoreOnDisk();
  VoStats* stats = VoStats::Instance();
  VoStatInt* points = stats->GetIntStat("Points");
  points->HandleStatChanged.Add([&](int v) { changed.push_back(v); });
  points->HandleSaveStat.Add([&](int v) { saved.push_back(v); });

  // Without the second argument the stat changes and raises HandleStatChanged, but the store gets
  // no entry. That is why changed ends as 5, 6 and saved holds just 6.
  points->SetStat(5);
  EXPECT_FALSE(fw::Prefs::HasKey("Points"));
  points->SetStat(6, true);
  EXPECT_EQ(changed, (std::vector<int>{5, 6}));
  EXPECT_EQ(saved, std::vector<int>{6});
  EXPECT_EQ(VoMathEncryption::GetInt("Points", -1), 6);
  EXPECT_FALSE(fw::Prefs::dirty());  // flushed
  // A store line is a type letter, the key and the value, separated by tabs. A scrambled int keeps
  // its readable value here, with the check in a separate entry. Bools use the int form too, as 0
  // or 1.
  EXPECT_NE(FileText().find("i\tPoints\t6\n"), std::string::npos);

  VoStatBool* touch = stats->GetBoolStat("IsTouch");
  touch->SetValue(false);
  EXPECT_FALSE(touch->value());
  // The value is already false, so a requested save has to reach the file even when SetStat
  // changes nothing.
  touch->SetStat(false, true);
  EXPECT_NE(FileText().find("i\tIsTouch\t0\n"), std::string::npos);
}

TEST_F(VoStatsTest, ConstantIntIgnoresEverySet) {
  AddInt("Stats/Fixed", "Fixed", 3, false, true);
  fw::Prefs::SetInt("Fixed", 42);  // ignored when loading
  VoStatInt* fixed = VoStats::Instance()->GetIntStat("Fixed");
  ASSERT_NE(fixed, nullptr);
  EXPECT_EQ(fixed->value(), 3);
  fixed->HandleStatChanged.Add([&](int) { ++events; });
  fixed->HandleSaveStat.Add([&](int) { ++events; });
  // Asking for a save makes no difference for a constant: the value stays 3, no event is raised
  // and the stored 42 survives until Save is called directly.
  fixed->SetStat(5, true);
  fixed->SetStat(6);
  fixed->Reset();
  EXPECT_EQ(fixed->value(), 3);
  EXPECT_EQ(events, 0);
  EXPECT_EQ(fw::Prefs::GetInt("Fixed"), 42);
  // It is still written at the save moments, with its constant value.
  fixed->Save();
  EXPECT_EQ(fw::Prefs::GetInt("Fixed"), 3);
}

TEST_F(VoStatsTest, DuplicateKeysFindTheFirstCreated) {
  AddInt("Stats/DupA", "Dup", 1, false);
  AddInt("Stats/DupB", "Dup", 2, false);
  VoStats* stats = VoStats::Instance();
  // The initial value, 1 or 2, tells which of the two stats a lookup returned. The registry and
  // the static Find must agree on it.
  EXPECT_EQ(stats->GetIntStat("Dup")->mInitialInt, 1);
  EXPECT_EQ(VoStatInt::Find("Dup")->mInitialInt, 1);
  EXPECT_EQ(VoStatBool::Find("IsTouch"), stats->GetBoolStat("IsTouch"));
  EXPECT_EQ(VoStatInt::Find("Nope"), nullptr);
}

// Lookups go by kind as well as key, so an int's key is not found among the bools. Callers get
// null and must check for it; the log line names the method and the key.
TEST_F(VoStatsTest, MissingKeyIsLoggedAndGivesNoStat) {
  VoStats* stats = VoStats::Instance();
  EXPECT_EQ(stats->GetIntStat("Nope"), nullptr);
  EXPECT_EQ(stats->GetBoolStat("Points"), nullptr);  // the key exists, but not as a bool
  EXPECT_EQ(stats->GetFloatStat("Nope"), nullptr);
  EXPECT_EQ(stats->GetStringStat("Nope"), nullptr);
  EXPECT_TRUE(fw::LogCapture::Contains("VoStats: GetIntStat: Nope Not Found"));
  EXPECT_TRUE(fw::LogCapture::Contains("VoStats: GetBoolStat: Points Not Found"));
  EXPECT_TRUE(fw::LogCapture::Contains("VoStats: GetFloatStat: Nope Not Found"));
  EXPECT_TRUE(fw::LogCapture::Contains("VoStats: GetStringStat: Nope Not Found"));
}

TEST_F(VoStatsTest, SecondRegistryDestroysItselfAndLaterScenesKeepTheFirst) {
  VoStats* stats = VoStats::Instance();
  const size_t objects = world.objectCount();
  fw::GameObject* other = fw::GameObject::Create("Scene stats");
  fw::WeakRef<fw::GameObject> otherRef(other);
  // The returned pointer is ignored on purpose: the second registry and its object are gone by the
  // time AddComponent returns, as the weak reference shows.
  other->AddComponent<VoStats>();
  EXPECT_FALSE(otherRef);
  EXPECT_EQ(world.objectCount(), objects);
  EXPECT_EQ(VoStats::Instance(), stats);
  EXPECT_EQ(stats->mIntStats.size(), 2u);

  // A scene that carries its own registry: it goes, the first stays and so do its stats.
  fw::SceneManager::Register("StatsTestScene", [] { fw::GameObject::Create("Holder")->AddComponent<VoStats>(); });
  ASSERT_TRUE(fw::SceneManager::LoadSceneNow(world, "StatsTestScene"));
  EXPECT_EQ(VoStats::Instance(), stats);
  EXPECT_EQ(fw::GameObject::Find("/Holder"), nullptr);
  EXPECT_NE(stats->GetIntStat("Place"), nullptr);
  // The count was taken with the registry and its stats in place, so an equal count means they
  // outlived the scene load and Holder left nothing behind.
  EXPECT_EQ(world.objectCount(), objects);
}

TEST_F(VoStatsTest, PauseWritesAndFlushesEveryStatResumeWritesNothing) {
  OpenStoreOnDisk();
  VoStats* stats = VoStats::Instance();
  loop.Frame(1.0f / 30.0f);
  stats->GetIntStat("Place")->SetStat(4);
  stats->GetFloatStat("Touch")->SetStat(0.3f);
  stats->GetStringStat("Name")->SetStat("Gold");
  world.SendApplicationPause(true);
  EXPECT_FALSE(fw::Prefs::dirty());
  const std::string afterPause = FileText();
  EXPECT_NE(afterPause.find("i\tPlace\t4\n"), std::string::npos);
  // 0.3 has no exact float form. Nine significant digits, 0.300000012, are enough to read the same
  // float back.
  EXPECT_NE(afterPause.find("f\tTouch\t0.300000012\n"), std::string::npos);
  EXPECT_NE(afterPause.find("s\tName\tGold\n"), std::string::npos);
  EXPECT_NE(afterPause.find("i\tIsTouch\t1\n"), std::string::npos);
  EXPECT_NE(afterPause.find("Points_encryption_check"), std::string::npos);

  // The change to 2 stays in memory: resuming must not save, so the store and the file keep the 4
  // written at the pause.
  stats->GetIntStat("Place")->SetStat(2);
  world.SendApplicationPause(false);
  EXPECT_EQ(fw::Prefs::GetInt("Place"), 4);
  EXPECT_EQ(FileText(), afterPause);
}

TEST_F(VoStatsTest, SavingValuesAlreadyStoredLeavesTheStoreUntouched) {
  OpenStoreOnDisk();
  VoStats* stats = VoStats::Instance();
  loop.Frame(1.0f / 30.0f);
  stats->GetIntStat("Points")->SetStat(12);  // scrambled: a fresh save would draw a new salt
  stats->GetStringStat("Name")->SetStat("Gold");
  world.SendApplicationPause(true);
  const std::string written = FileText();

  // Every kind set to the value it has, plain and scrambled: nothing to write, not even a check.
  stats->GetIntStat("Points")->SetStat(12);
  stats->GetStringStat("Name")->SetStat("Gold");
  stats->GetBoolStat("IsTouch")->SetStat(stats->GetBoolStat("IsTouch")->value());
  stats->GetFloatStat("Touch")->SetStat(stats->GetFloatStat("Touch")->value());
  world.SendApplicationPause(true);
  EXPECT_FALSE(fw::Prefs::dirty());
  // Comparing the whole file also catches a scrambled value saved again under another salt, where
  // 12 would look the same but its companion entries would differ.
  EXPECT_EQ(FileText(), written);

  // A real change is still written, and a stored value edited away from the stat's is put back.
  stats->GetIntStat("Points")->SetStat(13);
  // Changes the store behind the stat's back. The stat still holds Gold, so skipping a save has to
  // be decided against the stored value, not by whether the stat changed.
  fw::Prefs::SetString("Name", "Edited");
  world.SendApplicationPause(true);
  EXPECT_EQ(VoMathEncryption::GetInt("Points"), 13);
  EXPECT_EQ(fw::Prefs::GetString("Name"), "Gold");
}

TEST_F(VoStatsTest, PauseAndQuitWriteTheStoreOnceForEveryStat) {
  OpenStoreOnDisk();
  VoStats* stats = VoStats::Instance();
  loop.Frame(1.0f / 30.0f);
  // Generic because the stat kinds pass different argument types to their listeners. The argument
  // is ignored; what gets recorded is whether the store had unwritten changes when the save was
  // announced.
  auto watch = [&](auto* stat) { stat->HandleSaveStat.Add([&](auto) { pending.push_back(fw::Prefs::dirty()); }); };
  watch(stats->GetIntStat("Points"));
  watch(stats->GetIntStat("Place"));
  watch(stats->GetFloatStat("Touch"));
  watch(stats->GetStringStat("Name"));
  stats->GetIntStat("Points")->SetStat(5);
  stats->GetIntStat("Place")->SetStat(3);
  stats->GetFloatStat("Touch")->SetStat(0.25f);
  stats->GetStringStat("Name")->SetStat("Red");

  // The first save writes every stat's new value; the later ones find nothing left to write.
  world.SendApplicationPause(true);
  ASSERT_EQ(pending.size(), 4u);
  // At most one, not exactly one, since the first save may already have flushed by the time it is
  // announced. A count of two or more would mean that stats were written to disk one by one.
  EXPECT_LE(std::count(pending.begin(), pending.end(), true), 1);
  EXPECT_FALSE(fw::Prefs::dirty());
  EXPECT_NE(FileText().find("i\tPlace\t3\n"), std::string::npos);
  EXPECT_NE(FileText().find("s\tName\tRed\n"), std::string::npos);

  pending.clear();
  stats->GetIntStat("Place")->SetStat(1);
  stats->GetFloatStat("Touch")->SetStat(0.75f);
  world.SendApplicationQuit();
  EXPECT_LE(std::count(pending.begin(), pending.end(), true), 1);
  EXPECT_FALSE(fw::Prefs::dirty());
  EXPECT_NE(FileText().find("i\tPlace\t1\n"), std::string::npos);
}

TEST_F(VoStatsTest, QuitAndDestroySaveValuesThatANewRunLoads) {
  OpenStoreOnDisk();
  VoStats* stats = VoStats::Instance();
  stats->GetIntStat("Points")->SetStat(77);
  stats->GetBoolStat("IsTouch")->SetStat(false);
  // Neither SetStat above asked for a save, so 77 and false can reach the file only through the
  // shutdown. Current is used afterwards because Instance would create a new registry.
  loop.Shutdown();
  EXPECT_EQ(VoStats::Current(), nullptr);

  // Next run: a fresh store read from the file, a fresh registry.
  ASSERT_TRUE(fw::Prefs::Open(folder));
  VoStats* again = VoStats::Instance();
  EXPECT_EQ(again->GetIntStat("Points")->value(), 77);
  EXPECT_FALSE(again->GetBoolStat("IsTouch")->value());
  EXPECT_FALSE(again->GetIntStat("Points")->mIsInitial);
}

TEST_F(VoStatsTest, ResetAllStatsRaisesInitialValuesButWritesNone) {
  VoStats* stats = VoStats::Instance();
  VoStatInt* place = stats->GetIntStat("Place");
  place->SetStat(2, true);
  stats->GetBoolStat("IsTouch")->SetStat(false);
  stats->GetStringStat("Name")->SetStat("Red");
  // Added after the 2 was set, so the list holds only what the reset raises: a single 11.
  place->HandleStatChanged.Add([&](int v) { heard.push_back(v); });
  stats->ResetAllStats();
  EXPECT_EQ(place->value(), 11);
  EXPECT_EQ(heard, std::vector<int>{11});
  EXPECT_TRUE(stats->GetBoolStat("IsTouch")->value());
  EXPECT_EQ(stats->GetStringStat("Name")->value(), "Blue");
  EXPECT_EQ(fw::Prefs::GetInt("Place"), 2);  // reaches the store at the next save
}

TEST_F(VoStatsTest, OverrideInitialOnlyReplacesAnUntouchedFirstRunValue) {
  fw::Prefs::SetInt("Place", 5);
  VoStats* stats = VoStats::Instance();
  VoStatInt* points = stats->GetIntStat("Points");  // nothing stored
  VoStatInt* place = stats->GetIntStat("Place");    // stored 5
  points->OverrideInitial(30);
  EXPECT_EQ(points->value(), 30);
  EXPECT_FALSE(points->mIsInitial);
  // The first override cleared mIsInitial, so 50 is ignored and 30 stays. Place had a stored 5, so
  // its flag was never set and even the first override does nothing.
  points->OverrideInitial(50);  // only once
  EXPECT_EQ(points->value(), 30);
  place->OverrideInitial(1);
  EXPECT_EQ(place->value(), 5);
  EXPECT_FALSE(place->mIsInitial);
}

TEST_F(VoStatsTest, FloatsNotFiniteOrOutOfRangeReadAsInitialAndAreSavedSo) {
  OpenStoreOnDisk();
  // Touch accepts 0 to 1, so -5 and 1.5 are finite but outside it, while 1e39 is beyond the
  // largest float, about 3.4e38.
  for (const char* stored : {"nan", "inf", "-inf", "-5", "1e39", "1.5"}) {
    fw::Prefs::Reset();
    {
      std::ofstream out(fs::path(folder) / "prefs");
      out << "f\tTouch\t" << stored << "\n";
    }
    ASSERT_TRUE(fw::Prefs::Open(folder)) << stored;
    VoStatFloat* touch = VoStats::Instance()->GetFloatStat("Touch");
    // The registry is built in the first round and returned again in later ones, so Init is needed
    // to make the stat read the newly opened store.
    touch->Init();
    EXPECT_EQ(touch->value(), 0.5f) << stored;
    touch->Save();
    const std::string text = FileText();
    EXPECT_NE(text.find("f\tTouch\t0.5\n"), std::string::npos) << stored;
    EXPECT_EQ(text.find("Touch\t" + std::string(stored) + "\n"), std::string::npos) << stored;
  }
}

TEST_F(VoStatsTest, StatsSurviveAStoreThatCouldNotBeRead) {
  // A corrupt file is set aside; the stats start from their initial values and the next save
  // writes a sound file again.
  OpenStoreOnDisk();
  fw::Prefs::Reset();
  {
    std::ofstream out(fs::path(folder) / "prefs");
    out << "i\tPlace\tnot a number\n";
  }
  // Open reports the unreadable file by returning false, yet the store stays usable: the save
  // below writes to the same folder.
  EXPECT_FALSE(fw::Prefs::Open(folder));
  VoStats* stats = VoStats::Instance();
  EXPECT_EQ(stats->GetIntStat("Place")->value(), 11);
  stats->GetIntStat("Place")->SetStat(6, true);
  // Emptying the store and opening it again proves that the 6 comes from the disk and not from
  // memory.
  fw::Prefs::Reset();
  ASSERT_TRUE(fw::Prefs::Open(folder));
  EXPECT_EQ(fw::Prefs::GetInt("Place"), 6);
  EXPECT_TRUE(fs::exists(fs::path(folder) / "prefs.corrupt.1"));
}

}  // namespace
}  // namespace frostwake
