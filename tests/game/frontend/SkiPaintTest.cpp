/*
 * Checks the ski paints at three levels: the paint name stored for each racer, the rule that turns
 * a row position into a swatch, and the hub scene where swipes and arrow keys choose a paint. In
 * the scene a choice runs through HubSkiVis to the row, the ski's material, racer 0's stored name
 * and the HandlePaintSet event, and the cases check those ends. The paint materials have to be
 * registered before they are looked up, so both fixtures do that in SetUp.
 */
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>

#include "engine/math/Random.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Log.h"
#include "game/frontend/HubFixture.h"
#include "game/frontend/HubPaintStep.h"
#include "game/frontend/HubSkiVis.h"
#include "game/frontend/VoButtonSwipe.h"
#include "game/fx/SkiMaterials.h"
#include "game/persistence/VoMathEncryption.h"

namespace frostwake {
namespace {

// Registers one material per paint name. All are white, which is enough because the tests tell
// paints apart by pointer or path, not by colour.
void AddPaintMaterials() {
  for (const char* name : SkiMaterials::kBodyMatNames)
    fw::Resources::Add(std::string(SkiMaterials::kBodyMatFolder) + name,
                       std::make_shared<fw::Material>(fw::Color::white()));
}

class SkiMaterialsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    testsupport::ResetEngineState();
    AddPaintMaterials();
  }
  void TearDown() override { fw::Prefs::Reset(); }
};

TEST_F(SkiMaterialsTest, NothingStoredReadsAsBlue) {
  for (int r = 0; r < SkiMaterials::kCount; ++r) {
    EXPECT_EQ(SkiMaterials::GetRacerBodyMatIndex(r), 0);
    EXPECT_EQ(SkiMaterials::GetRacerBodyMat(r), SkiMaterials::GetBodyMat(0));
  }
  // An index outside the table is held at its nearest end: -4 gives the first paint and 99 the
  // last.
  EXPECT_EQ(SkiMaterials::GetBodyMat(-4), SkiMaterials::GetBodyMat(0));
  EXPECT_EQ(SkiMaterials::GetBodyMat(99)->path(), "Ski/Materials/Body/Yellow");
}

TEST_F(SkiMaterialsTest, AStoredNameThatIsNoPaint) {
  // Written straight to the store, past SetRacerBodyMat, which would have replaced the name. The
  // two readers then differ: the index falls back to 0, but the material is null, so a caller has
  // to be ready for that.
  VoMathEncryption::SetString(SkiMaterials::RacerKey(2), "Gold");
  EXPECT_EQ(SkiMaterials::GetRacerBodyMatIndex(2), 0);
  EXPECT_EQ(SkiMaterials::GetRacerBodyMat(2), nullptr);
  // Storing one keeps the store to the ten names.
  SkiMaterials::SetRacerBodyMat(3, "Gold");
  EXPECT_EQ(VoMathEncryption::GetString(SkiMaterials::RacerKey(3)), "Blue");
  SkiMaterials::SetRacerBodyMat(3, "Pink");
  EXPECT_EQ(SkiMaterials::GetRacerBodyMatIndex(3), 5);
}

TEST_F(SkiMaterialsTest, DealsTheNineOtherPaintsOneEach) {
  for (unsigned seed : {1u, 2u, 3u, 17u}) {
    fw::Random::InitState(seed);
    // The four seeds also give the player four different paints, at indices 1, 2, 3 and 7.
    SkiMaterials::SetRacerBodyMat(0, SkiMaterials::kBodyMatNames[seed % 10]);
    SkiMaterials::SetRandomRacerMats();
    // The set starts with the player's paint, so it reaches ten only if the nine dealt paints
    // differ from that one and from each other.
    std::set<int> paints{SkiMaterials::GetRacerBodyMatIndex(0)};
    for (int r = 1; r < SkiMaterials::kCount; ++r) paints.insert(SkiMaterials::GetRacerBodyMatIndex(r));
    EXPECT_EQ(paints.size(), 10u) << "seed " << seed;
  }
  // In order (a race that skipped the hub): every paint but the player's, one each.
  SkiMaterials::SetRacerBodyMat(0, "Silver");
  SkiMaterials::SetOrderedRacerMats();
  // Silver is index 2, so 2 is left out. Racer r is matched with entry r - 1: racer 2 gets paint 1
  // and racer 3 gets paint 3.
  const int expected[] = {0, 1, 3, 4, 5, 6, 7, 8, 9};
  for (int r = 1; r < SkiMaterials::kCount; ++r) EXPECT_EQ(SkiMaterials::GetRacerBodyMatIndex(r), expected[r - 1]) << r;
}

TEST(HubSkiVisSnap, ReleasingTheRowPicksTheNearestSwatch) {
  // Swatches lie 2.5 apart and the row moves left to reach later ones, so the index is -x / 2.5
  // rounded and held to 0..9. -1.2 gives 0.48 and so 0, -1.3 gives 0.52 and so 1, and -30 gives 12
  // and so 9.
  const struct {
    float x;
    int index;
  } cases[] = {{0.0f, 0},   {-1.2f, 0},  {-1.3f, 1}, {-3.0f, 1}, {-4.0f, 2},
               {-22.4f, 9}, {-30.0f, 9}, {2.0f, 0},  {7.0f, 0}};
  for (const auto& c : cases) EXPECT_EQ(HubSkiVis::SnapIndex(c.x), c.index) << c.x;
}

class HubSkiVisTest : public hubtest::HubFixture {
 protected:
  void SetUp() override {
    HubFixture::SetUp();
    AddPaintMaterials();
    fw::Resources::AddTemplate(HubSkiVis::kSwatchTemplate, [](fw::GameObject& r) {
      r.AddComponent<fw::MeshFilter>();
      r.AddComponent<fw::MeshRenderer>();
    });
    ski = fw::GameObject::Create("Ski");
    fw::GameObject::Create("Board", ski)->AddComponent<fw::MeshRenderer>();
    BuildHub();
    Find("BodyButton")->AddComponent<VoButtonSwipe>();
    vis = root->AddComponent<HubSkiVis>();
    root->AddComponent<HubPaintStep>();
    // Added before the first frame so that the paint announced at Start is recorded too. The first
    // case expects exactly that one entry.
    hub->HandlePaintSet.Add(root, [this](const std::string& n) { paints.push_back(n); });
    Frame();  // Start: the stored paint is shown
  }
  fw::Material* SkiPaint() const {
    return ski->transform().Find("Board")->gameObject()->GetComponent<fw::MeshRenderer>()->sharedMaterial();
  }
  // Works only while the row is shown, since the lookup finds nothing once the options panel hides
  // it.
  float RowX() const { return fw::GameObject::Find("/BodyGroup")->transform().position().x; }

  fw::GameObject* ski = nullptr;
  HubSkiVis* vis = nullptr;
  std::vector<std::string> paints;
};

TEST_F(HubSkiVisTest, FirstVisitStoresBlueAndDealsTheOthers) {
  EXPECT_EQ(paints, (std::vector<std::string>{"Blue"}));
  EXPECT_EQ(VoMathEncryption::GetString(SkiMaterials::RacerKey(0)), "Blue");
  std::set<int> dealt;
  for (int r = 1; r < 10; ++r) dealt.insert(SkiMaterials::GetRacerBodyMatIndex(r));
  EXPECT_EQ(dealt.size(), 9u);
  EXPECT_EQ(dealt.count(0), 0u);
  EXPECT_EQ(SkiPaint(), SkiMaterials::GetBodyMat(0));
  // Ten swatches a row, 2.5 apart, under the ski.
  fw::GameObject* row = fw::GameObject::Find("/BodyGroup");
  ASSERT_NE(row, nullptr);
  ASSERT_EQ(row->transform().childCount(), 10);
  EXPECT_FLOAT_EQ(row->transform().GetChild(3)->localPosition().x, 7.5f);
  EXPECT_EQ(row->transform().GetChild(3)->gameObject()->GetComponent<fw::MeshRenderer>()->sharedMaterial(),
            SkiMaterials::GetBodyMat(3));
}

TEST_F(HubSkiVisTest, SwipeAndReleaseSnapsAndPaints) {
  vis->OnBodySwipe({-1.0f, 0.0f}, 4.0f);
  vis->OnBodySwipe({0.0f, 1.0f}, 3.0f);  // no sideways part: no move
  EXPECT_FLOAT_EQ(RowX(), -4.0f);
  vis->OnBodyUp(fw::PointerEventData{});
  // -4 / 2.5 is 1.6 steps, which rounds to swatch 2, so the row settles at -5.
  EXPECT_FLOAT_EQ(RowX(), -5.0f);
  EXPECT_EQ(paints.back(), "Silver");
  EXPECT_EQ(SkiPaint(), SkiMaterials::GetBodyMat(2));
  EXPECT_EQ(SkiMaterials::GetRacerBodyMatIndex(0), 2);
}

TEST_F(HubSkiVisTest, ArrowKeysStepWithinTheRowAndNotWithTheOptionsOpen) {
  Tap(fw::kKeyLeftArrow);
  EXPECT_EQ(vis->currentIndex(), 0);
  EXPECT_EQ(paints.size(), 1u);  // nothing further left: no new paint
  Tap(fw::kKeyRightArrow);
  EXPECT_EQ(vis->currentIndex(), 1);
  // Opening the options hides the row, and the arrow key that follows must leave the index at 1.
  hub->FireOptions(true);
  EXPECT_FALSE(fw::GameObject::Find("/BodyGroup"));
  Tap(fw::kKeyRightArrow);
  EXPECT_EQ(vis->currentIndex(), 1);
}

TEST_F(HubSkiVisTest, LeavingSendsPaintChangedOnlyForARealChange) {
  // One step out and one back ends on the paint the visit began with. What counts on leaving is
  // the final paint, not the number of steps.
  vis->StepPaint(1);
  vis->StepPaint(-1);
  fw::DestroyImmediate(root);
  EXPECT_FALSE(fw::LogCapture::Contains("PaintChanged"));
}

TEST_F(HubSkiVisTest, LeavingWithAnotherPaintSendsIt) {
  vis->StepPaint(7);
  fw::DestroyImmediate(root);
  EXPECT_TRUE(fw::LogCapture::Contains("Analytics: PaintChanged Color=Red"));
}

}  // namespace
}  // namespace frostwake
