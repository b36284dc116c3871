#include <gtest/gtest.h>

#include <set>

#include "engine/math/Random.h"
#include "engine/platform/Prefs.h"
#include "game/persistence/VoMathEncryption.h"
#include "support/EngineState.h"

namespace frostwake {
namespace {

class VoMathEncryptionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    testsupport::ResetEngineState();
    fw::Random::InitState(1);
  }
  void TearDown() override { fw::Prefs::Reset(); }
};

// Pinned vectors: a changed salt, scale or text form breaks every player's saved values.
TEST_F(VoMathEncryptionTest, BuiltInSaltsArePinned) {
  struct Vector {
    const char* key;
    const char* type;
    int index;
    const char* value;
    const char* digest;
  };
  const Vector vectors[] = {
      {"RaceIndex", "int", 3, "17", "9d9c1822053e700b0e52ae31d59f3af6"},
      {"Neg", "int", 2, "-5", "88179d8c946400a585ae4df0c7da573d"},
      {"Touch", "float", 1, "2500", "9ddad036a6e7c57ad57a160e67506a80"},
      {"Big", "float", 4, "1.234568E+07", "db33076342167f350e944c37dbaec8ba"},
      {"RacerBodyMat0", "string", 0, "Blue", "6f8645836803f1dce74d85730ed19188"},
  };
  for (const Vector& v : vectors)
    EXPECT_EQ(VoMathEncryption::CheckValue(v.key, v.type, v.index, v.value), v.digest) << v.key;
  EXPECT_EQ(VoMathEncryption::config().floatScale, 1000);

  // The same vector through the read path, as a store written by an earlier version holds it.
  fw::Prefs::SetInt("RaceIndex", 17);
  fw::Prefs::SetString("RaceIndex_encryption_check", "9d9c1822053e700b0e52ae31d59f3af6");
  fw::Prefs::SetInt("RaceIndex_used_key", 3);
  EXPECT_EQ(VoMathEncryption::GetInt("RaceIndex", -1), 17);
  fw::Prefs::SetFloat("Touch", 2.5f);
  fw::Prefs::SetString("Touch_encryption_check", "9ddad036a6e7c57ad57a160e67506a80");
  fw::Prefs::SetInt("Touch_used_key", 1);
  EXPECT_FLOAT_EQ(VoMathEncryption::GetFloat("Touch", -1.0f), 2.5f);
}

TEST_F(VoMathEncryptionTest, FloatCheckTextUsesTheGeneralSevenDigitForm) {
  EXPECT_EQ(VoMathEncryption::FloatCheckText(1.5f), "1500");
  EXPECT_EQ(VoMathEncryption::FloatCheckText(-0.001f), "-1");
  EXPECT_EQ(VoMathEncryption::FloatCheckText(-0.0005f), "-1");  // floor goes down, not toward zero
  EXPECT_EQ(VoMathEncryption::FloatCheckText(0.0f), "0");
  EXPECT_EQ(VoMathEncryption::FloatCheckText(-0.0f), "0");
  EXPECT_EQ(VoMathEncryption::FloatCheckText(9999.999f), "9999999");
  EXPECT_EQ(VoMathEncryption::FloatCheckText(12345.678f), "1.234568E+07");
  EXPECT_EQ(VoMathEncryption::FloatCheckText(1e30f), "1E+33");
}

TEST_F(VoMathEncryptionTest, RoundTripsAndRejectsEditedValues) {
  VoMathEncryption::SetInt("A", 7);
  EXPECT_EQ(VoMathEncryption::GetInt("A", 3), 7);
  fw::Prefs::SetInt("A", 8);  // edited by hand
  EXPECT_EQ(VoMathEncryption::GetInt("A", 3), 3);

  VoMathEncryption::SetInt("N", -2147483647 - 1);
  EXPECT_EQ(VoMathEncryption::GetInt("N", 0), -2147483647 - 1);

  VoMathEncryption::SetString("S", "Red\tand\nblue");
  EXPECT_EQ(VoMathEncryption::GetString("S", "Blue"), "Red\tand\nblue");
  fw::Prefs::SetString("S", "Gold");
  EXPECT_EQ(VoMathEncryption::GetString("S", "Blue"), "Blue");
  // Never written: no check entry, so the default, even for a matching empty value.
  EXPECT_EQ(VoMathEncryption::GetString("Never", "Blue"), "Blue");
  EXPECT_EQ(VoMathEncryption::GetInt("Never", 9), 9);
  EXPECT_EQ(VoMathEncryption::GetInt("Never"), 0);
}

TEST_F(VoMathEncryptionTest, FloatCheckSeesWholeStepsOnly) {
  VoMathEncryption::SetFloat("F", 2.5f);
  EXPECT_EQ(fw::Prefs::GetFloat("F"), 2.5f);
  EXPECT_FLOAT_EQ(VoMathEncryption::GetFloat("F", -1.0f), 2.5f);
  fw::Prefs::SetFloat("F", 2.5004f);  // still floor 2500
  EXPECT_FLOAT_EQ(VoMathEncryption::GetFloat("F", -1.0f), 2.5004f);
  fw::Prefs::SetFloat("F", 2.501f);  // a whole step on
  EXPECT_FLOAT_EQ(VoMathEncryption::GetFloat("F", -1.0f), -1.0f);
  fw::Prefs::SetFloat("F", 2.4999f);  // a step down
  EXPECT_FLOAT_EQ(VoMathEncryption::GetFloat("F", -1.0f), -1.0f);
}

TEST_F(VoMathEncryptionTest, BadCompanionsReadAsTheDefault) {
  // Every other salt index fails; an index outside the salts fails rather than reading past them.
  VoMathEncryption::SetInt("A", 7);
  const int used = fw::Prefs::GetInt("A_used_key");
  for (int index : {0, 1, 2, 3, 4, 5, -1, 1000000}) {
    fw::Prefs::SetInt("A_used_key", index);
    EXPECT_EQ(VoMathEncryption::GetInt("A", 3), index == used ? 7 : 3) << index;
  }
  fw::Prefs::SetInt("A_used_key", used);
  fw::Prefs::SetString("A_encryption_check", "");
  EXPECT_EQ(VoMathEncryption::GetInt("A", 3), 3);
  fw::Prefs::SetInt("A_encryption_check", 5);  // wrong type in the store
  EXPECT_EQ(VoMathEncryption::GetInt("A", 3), 3);
  fw::Prefs::DeleteKey("A_encryption_check");
  EXPECT_EQ(VoMathEncryption::GetInt("A", 3), 3);

  // A plain value written before the key went scrambled has no check.
  fw::Prefs::SetInt("Plain", 4);
  EXPECT_EQ(VoMathEncryption::GetInt("Plain", 1), 1);
  // A value of the wrong type reads as 0 and fails the check made for the real value.
  VoMathEncryption::SetInt("T", 12);
  fw::Prefs::SetString("T", "12");
  EXPECT_EQ(VoMathEncryption::GetInt("T", 3), 3);
}

TEST_F(VoMathEncryptionTest, DeleteKeyRemovesAllThreeEntries) {
  VoMathEncryption::SetString("P", "Blue");
  EXPECT_TRUE(VoMathEncryption::HasKey("P"));
  EXPECT_EQ(fw::Prefs::count(), 3u);
  VoMathEncryption::DeleteKey("P");
  EXPECT_FALSE(VoMathEncryption::HasKey("P"));
  EXPECT_EQ(fw::Prefs::count(), 0u);
}

TEST_F(VoMathEncryptionTest, WritesUseEverySaltAndAllVerify) {
  std::set<int> seen;
  for (int i = 0; i < 200; ++i) {
    VoMathEncryption::SetInt("A", i);
    const int index = fw::Prefs::GetInt("A_used_key", -1);
    ASSERT_GE(index, 0);
    ASSERT_LT(index, VoMathEncryption::kKeyCount);
    seen.insert(index);
    ASSERT_EQ(VoMathEncryption::GetInt("A", -1), i);
  }
  EXPECT_EQ(seen.size(), 5u);
}

TEST_F(VoMathEncryptionTest, WritesLeaveTheGamesRandomDrawsAlone) {
  // However often progress is saved, the draws that decide a race come out the same.
  fw::Random::InitState(7);
  const uint32_t undisturbed = fw::Random::NextUInt();
  fw::Random::InitState(7);
  for (int i = 0; i < 20; ++i) VoMathEncryption::SetInt("A", i);
  EXPECT_EQ(fw::Random::NextUInt(), undisturbed);
}

TEST_F(VoMathEncryptionTest, StoreWithScrambledValuesSurvivesTheFile) {
  // Awkward keys and values go through the file's escapes and come back verified.
  VoMathEncryption::SetString("Key\twith\\tab", "line\nbreak\\");
  VoMathEncryption::SetFloat("F", -123.456f);
  std::string text = fw::Prefs::Serialize();
  fw::Prefs::Reset();
  ASSERT_TRUE(fw::Prefs::Deserialize(text));
  EXPECT_EQ(VoMathEncryption::GetString("Key\twith\\tab", "x"), "line\nbreak\\");
  EXPECT_FLOAT_EQ(VoMathEncryption::GetFloat("F", 0.0f), -123.456f);
}

}  // namespace
}  // namespace frostwake
