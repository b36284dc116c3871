/*
 * Draws a top-down map of a track from its rails and shows it on the menu screens. A preview
 * component asks for its picture when it is enabled; the track is then read, its rails are sampled
 * to points, and the strips between them are filled pixel by pixel into a texture. Finished
 * textures are kept by scene name for as long as the program runs, so all screens share them.
 */
#include "content/screens/TrackPreviews.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <vector>

#include "content/tracks/TrackLoader.h"
#include "content/ui/UiKit.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/race/RaceSchedule.h"

namespace frostwake::screens {
using namespace fw;

namespace {

constexpr int kWidth = 720, kHeight = 480;
// More samples give rounder bends and cost time in proportion: a rail of 4 control points has 3
// segments and yields 3 * 10 + 1 = 31 points.
constexpr int kSamplesPerSegment = 10;
constexpr float kMargin = 24.0f;  // pixels around the track
constexpr Color kLowIce{0.36f, 0.58f, 0.80f, 1.0f};
constexpr Color kHighIce{0.88f, 0.96f, 1.0f, 1.0f};
constexpr Color kEdge{0.10f, 0.22f, 0.42f, 1.0f};
constexpr Color kLapLine{1.0f, 0.55f, 0.12f, 1.0f};

// A cubic curve: it starts at p0, ends at p3 and is pulled towards p1 and p2 without, in general,
// passing through them.
Vector3 Bezier(const Vector3& p0, const Vector3& p1, const Vector3& p2, const Vector3& p3, float t) {
  float u = 1.0f - t;
  return p0 * (u * u * u) + p1 * (3 * u * u * t) + p2 * (3 * u * t * t) + p3 * (t * t * t);
}

// A rail as points, kSamplesPerSegment a segment, its last point included.
std::vector<Vector3> SampleRail(const std::vector<TrackData::ControlPoint>& inRail) {
  std::vector<Vector3> out;
  // A segment runs from one point through its h1 and the next point's h0 to the next point. Here t
  // goes from 0 to 0.9 only, because the end of a segment is the start of the next and would
  // otherwise appear twice. With fewer than two points the loop does nothing.
  for (size_t k = 0; k + 1 < inRail.size(); ++k)
    for (int i = 0; i < kSamplesPerSegment; ++i)
      out.push_back(Bezier(inRail[k].p, inRail[k].h1, inRail[k + 1].h0, inRail[k + 1].p,
                           static_cast<float>(i) / kSamplesPerSegment));
  if (!inRail.empty()) out.push_back(inRail.back().p);
  return out;
}

// Both rails hold the same number of points once DrawTrack has trimmed them, so outside[i] and
// inside[i] face each other across the track. The height is the mean over all those points.
struct Piece {
  std::vector<Vector3> outside, inside;
  float height = 0.0f;
};

// A canvas that maps the track's x and z to pixels. The bounds must be known before it is made,
// since scale and offsets are fixed then.
class Picture {
 public:
  Picture(float x0, float x1, float z0, float z1) {
    // One scale for both axes, the smaller, so the track fits without being stretched. A track
    // 1344 by 432 allows 672 / 1344 = 0.5 across and 432 / 432 = 1 up, and gets 0.5. The floor of
    // 1 keeps a track with no extent from dividing by zero.
    float scale =
        std::min((kWidth - 2 * kMargin) / std::max(x1 - x0, 1.0f), (kHeight - 2 * kMargin) / std::max(z1 - z0, 1.0f));
    mScale = scale;
    // Centres the track. In that example with x0 = -100 the offset is 24 + 50 = 74, and x0 lands
    // on -50 + 74 = 24, just at the margin.
    mOffsetX = (kWidth - (x1 - x0) * scale) * 0.5f - x0 * scale;
    mOffsetY = (kHeight - (z1 - z0) * scale) * 0.5f - z0 * scale;
    mTexture = std::make_shared<Texture2D>(kWidth, kHeight);
    // Clear, so the frame behind shows wherever there is no track.
    mTexture->Fill({0, 0, 0, 0});
  }
  Vector2 At(const Vector3& p) const { return {p.x * mScale + mOffsetX, p.z * mScale + mOffsetY}; }

  void Triangle(Vector2 a, Vector2 b, Vector2 c, const Color& col) {
    // Twice the area, signed by the winding. The weights below are divided by it, so the sign
    // cancels and corners may come in either order; a triangle with next to no area leaves before
    // that division.
    float area = (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
    if (std::fabs(area) < 1e-6f) return;
    // The box round the triangle is cut to the texture, so no pixel outside is written; a triangle
    // wholly outside gives an empty loop.
    int minX = std::max(0, static_cast<int>(std::floor(std::min({a.x, b.x, c.x}))));
    int maxX = std::min(kWidth - 1, static_cast<int>(std::ceil(std::max({a.x, b.x, c.x}))));
    int minY = std::max(0, static_cast<int>(std::floor(std::min({a.y, b.y, c.y}))));
    int maxY = std::min(kHeight - 1, static_cast<int>(std::ceil(std::max({a.y, b.y, c.y}))));
    Color32 c32 = Color32::FromColor(col);
    for (int y = minY; y <= maxY; ++y)
      for (int x = minX; x <= maxX; ++x) {
        float fx = x + 0.5f, fy = y + 0.5f;
        float w0 = ((b.x - fx) * (c.y - fy) - (b.y - fy) * (c.x - fx)) / area;
        float w1 = ((c.x - fx) * (a.y - fy) - (c.y - fy) * (a.x - fx)) / area;
        // The three weights sum to 1 and are all positive inside. The small slack lets
        // neighbouring triangles overlap a little, so no clear pixels show along their seams.
        if (w0 >= -0.02f && w1 >= -0.02f && 1 - w0 - w1 >= -0.02f) mTexture->SetPixel32(x, y, c32);
      }
  }
  void Line(Vector2 a, Vector2 b, float radius, const Color& col) {
    Vector2 d = b - a;
    float length = std::sqrt(d.x * d.x + d.y * d.y);
    if (length < 1e-4f) return;
    // At right angles to the line and radius long, so the two triangles form a bar twice the
    // radius wide: 3.2 pixels for an edge.
    Vector2 n{-d.y / length * radius, d.x / length * radius};
    Triangle(a + n, b + n, b - n, col);
    Triangle(a + n, b - n, a - n, col);
  }
  std::shared_ptr<Texture2D> Finish() {
    mTexture->Apply();
    return mTexture;
  }

 private:
  float mScale = 1, mOffsetX = 0, mOffsetY = 0;
  std::shared_ptr<Texture2D> mTexture;
};

std::shared_ptr<Texture2D> DrawTrack(const TrackData& inData) {
  std::vector<Piece> pieces;
  // The bounds start inside out, so the first point replaces both ends of each range.
  float x0 = 1e9f, x1 = -1e9f, z0 = 1e9f, z1 = -1e9f, y0 = 1e9f, y1 = -1e9f;
  for (const TrackData::Piece& p : inData.pieces) {
    Piece piece{SampleRail(p.outside), SampleRail(p.inside), 0.0f};
    // The rails may have different numbers of segments; both are cut to the shorter so the points
    // pair up. A piece with fewer than two pairs has no strip to fill and is left out.
    size_t n = std::min(piece.outside.size(), piece.inside.size());
    if (n < 2) continue;
    piece.outside.resize(n);
    piece.inside.resize(n);
    for (size_t i = 0; i < n; ++i)
      for (const Vector3& q : {piece.outside[i], piece.inside[i]}) {
        x0 = std::min(x0, q.x), x1 = std::max(x1, q.x), z0 = std::min(z0, q.z), z1 = std::max(z1, q.z);
        y0 = std::min(y0, q.y), y1 = std::max(y1, q.y);
        piece.height += q.y / static_cast<float>(2 * n);
      }
    pieces.push_back(std::move(piece));
  }
  if (pieces.empty()) return nullptr;
  Picture picture(x0, x1, z0, z1);
  // The lowest ice is darkest and the highest brightest. A track all on one level takes the bright
  // end instead of dividing by zero.
  auto shade = [&](float y) { return Color::Lerp(kLowIce, kHighIce, y1 > y0 ? (y - y0) / (y1 - y0) : 1.0f); };
  // Low pieces first, so a bridge is drawn over the stretch it crosses.
  std::vector<size_t> order(pieces.size());
  for (size_t i = 0; i < order.size(); ++i) order[i] = i;
  // Sorts indices, so the pieces stay put; pieces of equal height keep their order in the data.
  std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) { return pieces[a].height < pieces[b].height; });
  for (size_t index : order) {
    const Piece& p = pieces[index];
    for (size_t i = 0; i + 1 < p.outside.size(); ++i) {
      Vector2 a = picture.At(p.outside[i]), b = picture.At(p.inside[i]);
      Vector2 c = picture.At(p.outside[i + 1]), d = picture.At(p.inside[i + 1]);
      Color col = shade((p.outside[i].y + p.inside[i].y) * 0.5f);
      // Two triangles sharing the side from b to c fill the patch between this pair of points and
      // the next.
      picture.Triangle(a, b, c, col);
      picture.Triangle(b, d, c, col);
      picture.Line(a, c, 1.6f, kEdge);
      picture.Line(b, d, 1.6f, kEdge);
    }
  }
  // The lap line across the finish piece.
  for (size_t k = 0; k < inData.pieces.size(); ++k) {
    // Matched by the piece's own index, which need not be its place in the list.
    if (inData.pieces[k].index != inData.finish.piece) continue;
    // Sampled again from the data, because the list above may have skipped pieces and its places
    // no longer match.
    std::vector<Vector3> out = SampleRail(inData.pieces[k].outside), in = SampleRail(inData.pieces[k].inside);
    size_t n = std::min(out.size(), in.size());
    if (n == 0) break;
    // The finish's v is a share of the way along the piece: 0.5 with 31 points picks point 15, and
    // anything past the end is held to the last.
    size_t i = std::min(n - 1, static_cast<size_t>(std::lround(inData.finish.v * static_cast<float>(n - 1))));
    picture.Line(picture.At(out[i]), picture.At(in[i]), 3.5f, kLapLine);
  }
  return picture.Finish();
}

// Draws its track when first shown: the screen shows one of the six, and reading and drawing a track
// costs a frame's worth of time.
class TrackPreview : public Component {
 public:
  std::string mScene;
  void OnEnable() override {
    Image* image = GetComponent<Image>();
    if (!image || image->sprite) return;
    image->sprite = TrackPreviewTexture(mScene);
    // Without a picture the image is made clear, so no blank rectangle covers the frame.
    image->color = image->sprite ? Color::white() : Color(1, 1, 1, 0);
  }
};

}  // namespace

std::shared_ptr<Texture2D> TrackPreviewTexture(const std::string& inScene) {
  static std::map<std::string, std::shared_ptr<Texture2D>> sDrawn;
  auto found = sDrawn.find(inScene);
  if (found != sDrawn.end()) return found->second;
  TrackData data;
  // Stays null both when reading fails and when no piece could be drawn.
  std::shared_ptr<Texture2D> texture = TrackLoader::Read(inScene, data) ? DrawTrack(data) : nullptr;
  // A track that cannot be read is not asked for again: its fault has been logged once.
  sDrawn[inScene] = texture;
  return texture;
}

// The pre-race screen's choice: the schedule's own tracks, at the size and place of that screen's
// frame.
GameObject* AddTrackPreviews(GameObject& inRoot) {
  return AddTrackPreviews(inRoot, {RaceSchedule::kTrackNames.begin(), RaceSchedule::kTrackNames.end()}, {585, 390},
                          {270, 45});
}

GameObject* AddTrackPreviews(GameObject& inRoot, const std::vector<std::string>& inScenes, Vector2 inSize,
                             Vector2 inPosition) {
  GameObject* tracks = GameObject::Create("Tracks", &inRoot);
  Canvas* canvas = tracks->AddComponent<Canvas>();
  canvas->referenceResolution = {1280, 720};
  canvas->sortingOrder = 1;  // over the screen's own canvas, which has no picture where this one draws
  tracks->AddComponent<RectTransform>()->Stretch();
  for (const std::string& scene : inScenes) {
    GameObject* preview = GameObject::Create(scene, tracks);
    // All the pictures lie in the same spot, so only one should be active at a time; each carries
    // its scene's name to be told apart.
    ui::AddRect(*preview, {0.5f, 0.5f}, inSize, inPosition);
    Image* image = preview->AddComponent<Image>();
    image->raycastTarget = false;
    preview->AddComponent<TrackPreview>()->mScene = scene;
    // Starts hidden, so the screen decides which track is shown.
    preview->SetActive(false);
  }
  return tracks;
}

}  // namespace frostwake::screens
