#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/ui/Font.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTestScene.h"

namespace fw {
namespace {

TEST_F(UiTest, RectanglesFollowAnchorsPivotAndTheCanvasScale) {
  Image* corner = AddImage("Corner", nullptr, {1, 1}, {200, 100}, {-20, -10});
  // With the pivot at the top right, the offset puts that corner at 1280 - 20, 720 - 10 =
  // 1260,710; taking off 200x100 gives the 1060,610 expected below.
  corner->GetComponent<RectTransform>()->pivot = {1, 1};
  Image* bar = AddImage("Bar", nullptr, {0, 0}, {0, 50});
  RectTransform* barRect = bar->GetComponent<RectTransform>();
  // The anchors now span the parent's full width, so the size's x of 0 is an addition to that
  // width: 1280 + 0 wide, 50 high.
  barRect->anchorMax = {1, 0};
  barRect->pivot = {0.5f, 0};
  Image* child = AddImage("Child", corner->gameObject(), {0, 0}, {40, 20}, {10, 10});

  EXPECT_EQ(corner->screenRect(), Rect(1060, 610, 200, 100));
  EXPECT_EQ(bar->screenRect(), Rect(0, 0, 1280, 50));
  // Its lower-left corner, 10 units up and right of the corner's.
  EXPECT_EQ(child->screenRect(), Rect(1070, 620, 40, 20));

  // Half the reference size: everything halves, so the layout reads the same.
  Screen::SetSize(640, 360);
  EXPECT_FLOAT_EQ(canvas->scaleFactor(), 0.5f);
  EXPECT_EQ(corner->screenRect(), Rect(530, 305, 100, 50));
  EXPECT_EQ(bar->screenRect(), Rect(0, 0, 640, 25));

  // A scaled parent scales its children about its pivot.
  corner->transform().SetLocalScale({2, 2, 1});
  Screen::SetSize(1280, 720);
  // The pivot at 1260,710 stays put while the size doubles, so the left edge is 1260 - 400 = 860.
  // The child's corner was 190 left of and 90 below that pivot; doubled, that gives 880,530.
  EXPECT_EQ(corner->screenRect(), Rect(860, 510, 400, 200));
  EXPECT_EQ(child->screenRect(), Rect(880, 530, 80, 40));

  // Moving a widget by a screen point puts its pivot there.
  barRect->SetScreenPosition({700, 10});
  // The pivot is halfway along the bottom edge, so the left edge is 700 - 640 = 60.
  EXPECT_EQ(bar->screenRect(), Rect(60, 10, 1280, 50));
  EXPECT_EQ(SafeArea::rect(), Rect(0, 0, 1280, 720));
}

TEST_F(UiTest, RaycastListsTheTopmostGraphicFirstAndSkipsWhatCannotBeHit) {
  AddImage("Back", nullptr, {0.5f, 0.5f}, {400, 400});
  AddImage("Front", nullptr, {0.5f, 0.5f}, {100, 100});
  // Made after Front and the same size, so it would head the list if it could be hit.
  Image* ghost = AddImage("Ghost", nullptr, {0.5f, 0.5f}, {100, 100});
  ghost->raycastTarget = false;
  Image* hidden = AddImage("Hidden", nullptr, {0.5f, 0.5f}, {100, 100});
  hidden->gameObject()->SetActive(false);

  auto names = [](Vector2 p) {
    std::vector<std::string> out;
    for (const UiRaycastResult& r : UiSystem::Raycast(p)) out.push_back(r.gameObject->name());
    return out;
  };
  EXPECT_EQ(names({640, 360}), (std::vector<std::string>{"Front", "Back"}));
  // Back covers 440 to 840 across, Front only 590 to 690, so x = 500 meets Back alone.
  EXPECT_EQ(names({500, 360}), (std::vector<std::string>{"Back"}));
  EXPECT_TRUE(names({10, 10}).empty());

  // A canvas sorted above takes the point first, whatever the scene order.
  GameObject* top = GameObject::Create("TopCanvas");
  top->AddComponent<Canvas>()->sortingOrder = 5;
  AddImage("Over", top, {0.5f, 0.5f}, {50, 50});
  canvas->sortingOrder = 1;
  EXPECT_EQ(names({640, 360}), (std::vector<std::string>{"Over", "Front", "Back"}));
}

TEST_F(UiTest, MousePressReleaseAndDragReachTheObjectHitOrItsParent) {
  Image* button = AddImage("Button", nullptr, {0.5f, 0.5f}, {200, 100});
  Recorder* rec = button->gameObject()->AddComponent<Recorder>();
  // A label over the button takes no pointer; one that does hands it to its parent's handler.
  Image* label = AddImage("Label", button->gameObject(), {0.5f, 0.5f}, {50, 50});

  // Starts off the button, so that the next frame is a real enter.
  Mouse({10, 10}, false);
  Mouse({640, 360}, false);  // hover
  Mouse({640, 360}, true);
  Mouse({660, 370}, true);
  Mouse({660, 370}, false);
  EXPECT_EQ(rec->log, (std::vector<std::string>{"enter -1 @640,360", "down -1 @640,360", "drag -1 @660,370",
                                                "up -1 @660,370", "click -1 @660,370"}));
  // Released off the button: up (to the pressed object) but no click, and the pointer leaves.
  rec->log.clear();
  // The pointer never left the button after the first click, so no second enter is logged. At
  // 100,100 it is outside, yet the drag and the up still go to the object that was pressed.
  Mouse({640, 360}, true);
  Mouse({100, 100}, true);
  Mouse({100, 100}, false);
  EXPECT_EQ(rec->log,
            (std::vector<std::string>{"down -1 @640,360", "exit -1 @100,100", "drag -1 @100,100", "up -1 @100,100"}));
  (void)label;
}

TEST_F(UiTest, TouchesArePointersOfTheirOwnWithTheirFingerId) {
  Image* area = AddImage("Area", nullptr, {0.5f, 0.5f}, {600, 400});
  Recorder* rec = area->gameObject()->AddComponent<Recorder>();
  Finger(3, {600, 300}, TouchPhase::kBegan);
  Finger(3, {650, 300}, TouchPhase::kMoved);
  Finger(3, {650, 300}, TouchPhase::kEnded);
  // The finger has to disappear from the device before the log is read, so that the closing exit
  // is included.
  Input::scripted().touches.clear();
  Frame();
  EXPECT_EQ(rec->log, (std::vector<std::string>{"enter 3 @600,300", "down 3 @600,300", "drag 3 @650,300",
                                                "up 3 @650,300", "click 3 @650,300", "exit 3 @650,300"}));
  // A cancelled touch, or one that simply vanishes, lifts without a click.
  rec->log.clear();
  Finger(4, {600, 300}, TouchPhase::kBegan);
  Finger(4, {600, 300}, TouchPhase::kCanceled);
  Finger(5, {600, 300}, TouchPhase::kBegan);
  // Finger 5 vanishes with no ended phase. The UI must still lift it, once, at its last known
  // position.
  Input::scripted().touches.clear();
  Frame();
  for (const std::string& e : rec->log) EXPECT_EQ(e.find("click"), std::string::npos) << e;
  EXPECT_EQ(std::count(rec->log.begin(), rec->log.end(), "up 5 @600,300"), 1);
}

TEST_F(UiTest, AButtonThatIsNotInteractableStaysDimAndRaisesNoClick) {
  Image* image = AddImage("Button", nullptr, {0.5f, 0.5f}, {200, 100});
  Button* button = image->gameObject()->AddComponent<Button>();
  Recorder* rec = image->gameObject()->AddComponent<Recorder>();
  int clicks = 0;
  button->onClick.Add([&] { ++clicks; });
  Frame();
  Mouse({640, 360}, true);
  // Comparing one channel is enough to tell the states apart here. After the release the pointer
  // still hovers, and the tint is expected back at normal.
  EXPECT_EQ(image->tint.r, button->pressedColor.r);
  Mouse({640, 360}, false);
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(image->tint.r, button->normalColor.r);

  button->SetInteractable(false);
  // No frame runs in between: the tint has to change within SetInteractable itself.
  EXPECT_EQ(image->tint.a, button->disabledColor.a);
  Mouse({640, 360}, true);
  Mouse({640, 360}, false);
  EXPECT_EQ(clicks, 1);
  // Other handlers on the object still hear the click.
  EXPECT_EQ(std::count(rec->log.begin(), rec->log.end(), "click -1 @640,360"), 2);
}

TEST_F(UiTest, FilledImagesShowOnlyTheirFillFromTheLeft) {
  Image* bar = AddImage("Bar", nullptr, {0, 0}, {400, 20});
  bar->GetComponent<RectTransform>()->pivot = {0, 0};
  bar->type = Image::Type::kFilled;
  bar->fillAmount = 0.25f;
  std::vector<UiQuad> quads = UiSystem::CollectQuads();
  ASSERT_EQ(quads.size(), 1u);
  // A quarter of 400 is 100. The texture coordinate is cut to the same quarter, so the picture is
  // cropped rather than squeezed.
  EXPECT_EQ(quads[0].rect, Rect(0, 0, 100, 20));
  EXPECT_FLOAT_EQ(quads[0].uvMax.x, 0.25f);
  bar->fillAmount = 0.0f;
  // An empty fill yields no quad at all, not one of zero width.
  EXPECT_TRUE(UiSystem::CollectQuads().empty());
}

// Text layout, on the game's font.
class TextLayoutTest : public ::testing::Test {
 protected:
  void SetUp() override {
    font = Font::Default(false);
    // Skipping in SetUp keeps the test body from running, so the tests can use the font without a
    // null check.
    if (!font) GTEST_SKIP() << "DejaVu Sans is not installed";
  }
  Font* font = nullptr;
};

TEST_F(TextLayoutTest, AlignmentPlacesTheLineInTheBox) {
  const Rect box(100, 100, 600, 200);
  TextLayout l = LayoutText(*font, "Lap 1 / 3", 40, box, TextAnchor::kUpperLeft, true);
  ASSERT_EQ(l.lineWidths.size(), 1u);
  float w = l.lineWidths[0];
  EXPECT_GT(w, 100.0f);
  EXPECT_LT(w, 300.0f);
  EXPECT_EQ(l.glyphs.size(), 6u);  // spaces draw nothing
  EXPECT_NEAR(l.bounds.x, 100.0f, 0.5f);
  // y runs upwards, so the top of the box is 100 + 200 = 300.
  EXPECT_NEAR(l.bounds.yMax(), 300.0f, 1.0f);
  // Every glyph lies in the line's block.
  for (const auto& g : l.glyphs) {
    EXPECT_GE(g.rect.x, l.bounds.x - 2);
    EXPECT_LE(g.rect.xMax(), l.bounds.xMax() + 2);
    EXPECT_GE(g.rect.y, l.bounds.y - 1);
    EXPECT_LE(g.rect.yMax(), l.bounds.yMax() + 1);
  }
  TextLayout c = LayoutText(*font, "Lap 1 / 3", 40, box, TextAnchor::kMiddleCenter, true);
  EXPECT_NEAR(c.bounds.center().x, 400.0f, 1.0f);
  EXPECT_NEAR(c.bounds.center().y, 200.0f, 1.0f);
  TextLayout r = LayoutText(*font, "Lap 1 / 3", 40, box, TextAnchor::kLowerRight, true);
  EXPECT_NEAR(r.bounds.xMax(), 700.0f, 1.0f);
  EXPECT_NEAR(r.bounds.y, 100.0f, 1.0f);
  // A bigger size is a wider line.
  EXPECT_GT(LayoutText(*font, "Lap 1 / 3", 80, box, TextAnchor::kUpperLeft, true).lineWidths[0], 1.8f * w);
}

TEST_F(TextLayoutTest, LinesBreakAtNewlinesAndAtSpacesBeforeTheBoxEdge) {
  const Rect narrow(0, 0, 200, 400);
  TextLayout two = LayoutText(*font, "Final\nLap", 40, narrow, TextAnchor::kUpperLeft, true);
  EXPECT_EQ(two.lineWidths.size(), 2u);
  TextLayout wrapped = LayoutText(*font, "one two three four five six", 40, narrow, TextAnchor::kUpperLeft, true);
  EXPECT_GE(wrapped.lineWidths.size(), 3u);
  for (float w : wrapped.lineWidths) EXPECT_LE(w, 200.5f);
  TextLayout unwrapped = LayoutText(*font, "one two three four five six", 40, narrow, TextAnchor::kUpperLeft, false);
  EXPECT_EQ(unwrapped.lineWidths.size(), 1u);
  // A word wider than the box stays whole on its own line.
  TextLayout longWord = LayoutText(*font, "a Supercalifragilistic b", 40, narrow, TextAnchor::kUpperLeft, true);
  ASSERT_EQ(longWord.lineWidths.size(), 3u);
  EXPECT_GT(longWord.lineWidths[1], 200.0f);
  // Later lines sit lower.
  EXPECT_LT(two.glyphs.back().rect.y, two.glyphs.front().rect.y);
  // Text outside the atlas and broken bytes draw as '?', never nothing.
  TextLayout odd = LayoutText(*font, "\xe2\x82\xac\xff", 40, narrow, TextAnchor::kUpperLeft, true);
  // The first three bytes are one valid UTF-8 character, the euro sign; 0xFF can never occur in
  // UTF-8. That makes one glyph each, not four.
  EXPECT_EQ(odd.glyphs.size(), 2u);
}

TEST_F(TextLayoutTest, TheAtlasHoldsEveryPrintableGlyphAsCoverage) {
  const Font::Atlas& atlas = font->AtlasFor(32);
  ASSERT_TRUE(atlas.texture);
  for (int c = 33; c < 127; ++c) EXPECT_GT(atlas.Find(c).advance, 0.0f) << char(c);
  EXPECT_GT(atlas.Find(0xE9).advance, 0.0f);  // é
  const Font::Glyph& g = atlas.Find('H');
  int covered = 0;
  for (int y = 0; y < atlas.texture->height(); ++y)
    for (int x = 0; x < atlas.texture->width(); ++x) covered += atlas.texture->GetAlpha(x, y) > 128;
  EXPECT_GT(covered, 1000);
  EXPECT_GT(g.y1, 20.0f);  // a capital stands well above the baseline at 32 pixels
  EXPECT_NEAR(g.y0, 0.0f, 1.0f);
  EXPECT_EQ(&font->AtlasFor(32), &atlas);  // baked once
}

TEST_F(TextLayoutTest, LargeSizesShareALadderOfAtlasesAndKeepTheirOwnMetrics) {
  // Exact atlases up to the ladder's foot; above, every size within an eighth shares one.
  for (int size : {1, 12, 40, Font::kExactSizes}) EXPECT_EQ(Font::AtlasSizeFor(size), size);
  std::set<int> baked;
  for (int size = Font::kExactSizes + 1; size <= Font::kMaxSize; ++size) {
    const int atlas = Font::AtlasSizeFor(size);
    EXPECT_GE(atlas, size);
    EXPECT_LE(atlas, size + size / 8 + 1) << size;
    baked.insert(atlas);
  }
  EXPECT_LT(baked.size(), 16u);
  EXPECT_EQ(Font::AtlasSizeFor(1000), Font::kMaxSize);

  // Text drawn from a larger atlas is laid out at its own size: as wide as the same text at a baked
  // size, in proportion, and its glyphs no taller than the size asks.
  const Rect box(0, 0, 4000, 400);
  const int size = 100, exact = Font::AtlasSizeFor(size);
  ASSERT_NE(size, exact);
  TextLayout drawn = LayoutText(*font, "Season", size, box, TextAnchor::kUpperLeft, false);
  TextLayout baked100 = LayoutText(*font, "Season", exact, box, TextAnchor::kUpperLeft, false);
  ASSERT_EQ(drawn.lineWidths.size(), 1u);
  EXPECT_NEAR(drawn.lineWidths[0], baked100.lineWidths[0] * size / exact, 1.0f);
  EXPECT_LT(drawn.bounds.height, baked100.bounds.height);
}

TEST_F(TextLayoutTest, AtlasesUnusedThroughAWholeSceneAreLetGo) {
  Font::ForgetUnusedAtlases();
  Font::ForgetUnusedAtlases();  // whatever earlier tests baked is gone
  EXPECT_EQ(font->atlasCount(), 0u);
  font->AtlasFor(20);
  font->AtlasFor(30);
  Font::ForgetUnusedAtlases();  // a scene loads: both were used in the one before
  EXPECT_EQ(font->atlasCount(), 2u);
  font->AtlasFor(30);
  Font::ForgetUnusedAtlases();  // 20 was not used in the last scene
  EXPECT_EQ(font->atlasCount(), 1u);
  EXPECT_EQ(font->AtlasFor(30).pixelSize, 30);
  EXPECT_EQ(font->atlasCount(), 1u);
}

}  // namespace
}  // namespace fw
