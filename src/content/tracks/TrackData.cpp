/*
 * Turns a track's JSON text into a TrackData, or refuses it with one fault. ReadTrackData walks
 * the parsed document with a Reader: the header and look first, then the pieces, and only then the
 * finish, grid and marks, which name pieces by number and need their count. A failed read records
 * its text in the Reader and returns false, so reads can be chained and the failure passed
 * straight up. After a refusal the output may be half filled, so use it only when the result is
 * true.
 */
#include "content/tracks/TrackData.h"

#include <cmath>

#include "content/tracks/TrackJson.h"

namespace frostwake {

using trackjson::Value;
using namespace fw;

namespace {

// Limits that no sane track reaches; a file beyond them is refused before it costs memory.
constexpr int kMaxRows = 4000;
constexpr int kMaxColumns = 64;
constexpr size_t kMaxControlPoints = 2000;
// No track reaches this far from the origin (the shipped ones stay within a few thousand units); a
// larger number, such as 1e39, would overflow the floats the physics and the sweep work in.
constexpr float kMaxCoordinate = 100000.0f;
constexpr float kMaxTerrainCell = 10000.0f;

Vector3 Cross(const Vector3& a, const Vector3& b) {
  return Vector3(a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x);
}
float Dot(const Vector3& a, const Vector3& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }

// The outside rail is the left edge and the inside rail the right one; swapped, the surface faces down
// and no racer can ride a lap. Left and right are taken from the travel direction and the up at each
// control point, so loops and banked turns pass.
bool RailsOnTheirSides(const TrackData::Piece& inPiece, size_t& outPoint) {
  // Needs as many inside points as outside ones, since one index serves both; the caller compares
  // the sizes first.
  for (size_t k = 0; k < inPiece.outside.size(); ++k) {
    const auto& o = inPiece.outside[k];
    const auto& i = inPiece.inside[k];
    Vector3 forward = (o.h1 - o.p) + (i.h1 - i.p);
    // When the outgoing handles sit on their points they give no direction, so the incoming ones
    // are used; both differences point along the travel.
    if (forward.sqrMagnitude() < 1e-10f) forward = (o.p - o.h0) + (i.p - i.h0);
    // The order of the factors decides the side: up along +y and forward along +z give right along
    // +x.
    const Vector3 right = Cross(o.up + i.up, forward);
    // With the outside rail at x = -5, the inside one at x = 5, both ups (0,1,0) and a summed
    // forward of (0,0,2), right is (4,0,0) and the product 40; swapped rails give -40. Rails that
    // meet at a point give 0 and are refused too, as is NaN.
    if (!(Dot(i.p - o.p, right) > 0.0f)) {
      outPoint = k;
      return false;
    }
  }
  return true;
}

// Typed reads over parsed JSON values, sharing one fault text. Use a fresh Reader for each
// document, because a fault once set is not cleared and Boxes takes it as a sign of failure.
class Reader {
 public:
  std::string fault;

  // Returns false so that callers can write "return Fail(...)". The first text wins: a caller
  // further up cannot cover the precise cause with a vaguer one.
  bool Fail(const std::string& what) {
    if (fault.empty()) fault = what;
    return false;
  }

  // A null value, which is how a missing key arrives here, counts as not a number. The range is
  // tested on the double before it is narrowed, so the cast to float cannot overflow, and out is
  // untouched on failure.
  bool Number(const Value* v, const std::string& what, float& out) {
    if (!v || !v->isNumber() || !std::isfinite(v->number())) return Fail(what + " is not a number");
    if (std::fabs(v->number()) > kMaxCoordinate) return Fail(what + " is out of range");
    out = static_cast<float>(v->number());
    return true;
  }
  // Going through float loses nothing for whole numbers within the coordinate limit, since floats
  // hold integers exactly up to 16,777,216. A value such as 12.5 is refused rather than rounded.
  bool Int(const Value* v, const std::string& what, int& out) {
    float f = 0;
    if (!Number(v, what, f)) return false;
    if (f != std::floor(f)) return Fail(what + " is not a whole number");
    out = static_cast<int>(f);
    return true;
  }
  // The parts are written straight into out, so a bad third number leaves the first two already
  // changed.
  bool Vec3(const Value* v, const std::string& what, Vector3& out) {
    if (!v || !v->isArray() || v->array().size() != 3) return Fail(what + " is not three numbers");
    return Number(&v->array()[0], what, out.x) && Number(&v->array()[1], what, out.y) &&
           Number(&v->array()[2], what, out.z);
  }
  bool Quat(const Value* v, const std::string& what, Quaternion& out) {
    if (!v || !v->isArray() || v->array().size() != 4) return Fail(what + " is not four numbers");
    if (!(Number(&v->array()[0], what, out.x) && Number(&v->array()[1], what, out.y) &&
          Number(&v->array()[2], what, out.z) && Number(&v->array()[3], what, out.w)))
      return false;
    // Files need not hold unit quaternions: (0, 0, 0, 2) is stored as (0, 0, 0, 1). A length near
    // zero is refused because dividing by it would give no usable rotation.
    float m = std::sqrt(out.x * out.x + out.y * out.y + out.z * out.z + out.w * out.w);
    if (m < 1e-6f) return Fail(what + " is no rotation");
    out = Quaternion(out.x / m, out.y / m, out.z / m, out.w / m);
    return true;
  }
  // Returns null for a missing key and for a value that is not a list. A missing optional key is
  // the one case that records no fault, which is how a caller tells it from an error.
  const Value* Array(const Value& parent, const char* key, const std::string& what, bool required = true) {
    const Value* v = parent.Find(key);
    if (!v) {
      if (required) Fail(what + " is missing");
      return nullptr;
    }
    if (!v->isArray()) {
      Fail(what + " is not a list");
      return nullptr;
    }
    return v;
  }

  bool Controls(const Value& piece, const char* key, const std::string& what,
                std::vector<TrackData::ControlPoint>& out) {
    const Value* list = Array(piece, key, what);
    if (!list) return false;
    if (list->array().size() < 2) return Fail(what + " has fewer than two control points");
    if (list->array().size() > kMaxControlPoints) return Fail(what + " has too many control points");
    for (const Value& c : list->array()) {
      TrackData::ControlPoint cp;
      if (!Vec3(c.Find("p"), what + " point", cp.p) || !Vec3(c.Find("h0"), what + " handle", cp.h0) ||
          !Vec3(c.Find("h1"), what + " handle", cp.h1))
        return false;
      // The up is optional and defaults to the world's; a given one is not normalised here, only
      // refused when it is too short to give a direction.
      cp.up = Vector3::up();
      if (c.Find("up") && !Vec3(c.Find("up"), what + " up", cp.up)) return false;
      if (cp.up.sqrMagnitude() < 1e-8f) return Fail(what + " up is zero");
      out.push_back(cp);
    }
    return true;
  }

  // The piece number means a piece's "index" value, not its position in the file's list, because
  // the pieces are stored by index. Both ends of the 0 to 1 range in u and v are allowed.
  bool Place(const Value* v, const std::string& what, int pieceCount, TrackData::SurfacePlace& out) {
    if (!v || !v->isObject()) return Fail(what + " is missing");
    if (!Int(v->Find("piece"), what + " piece", out.piece) || !Number(v->Find("u"), what + " u", out.u) ||
        !Number(v->Find("v"), what + " v", out.v))
      return false;
    if (out.piece < 0 || out.piece >= pieceCount) return Fail(what + " names no piece of the track");
    if (out.u < 0 || out.u > 1 || out.v < 0 || out.v > 1) return Fail(what + " lies off the surface");
    return true;
  }

  bool Boxes(const Value& doc, const char* key, const std::string& what, std::vector<TrackData::Box>& out) {
    const Value* list = Array(doc, key, what, false);
    // Null with no fault means the optional key is absent, which is a success with no boxes; null
    // with a fault means it was not a list. This relies on the fault being empty on entry, which
    // holds because reading stops at the first failure.
    if (!list) return fault.empty();
    for (const Value& b : list->array()) {
      TrackData::Box box;
      if (!Vec3(b.Find("center"), what + " centre", box.center) || !Vec3(b.Find("size"), what + " size", box.size))
        return false;
      box.rotation = Quaternion::identity();
      if (b.Find("rotation") && !Quat(b.Find("rotation"), what + " rotation", box.rotation)) return false;
      if (box.size.x <= 0 || box.size.y <= 0 || box.size.z <= 0) return Fail(what + " has no size");
      out.push_back(box);
    }
    return true;
  }

  // An optional key of the look: absent keeps the default already in out.
  bool LookColor(const Value& look, const char* key, Color& out) {
    const Value* v = look.Find(key);
    if (!v) return true;
    Vector3 rgb;
    const std::string what = std::string("look ") + key;
    if (!Vec3(v, what, rgb)) return false;
    // Parts run from 0 to 1, so a colour written as 0 to 255, such as 255, 128, 0, is refused
    // rather than clamped.
    if (rgb.x < 0 || rgb.x > 1 || rgb.y < 0 || rgb.y > 1 || rgb.z < 0 || rgb.z > 1)
      return Fail(what + " is not a colour (each part 0 to 1)");
    out = Color(rgb.x, rgb.y, rgb.z, 1.0f);
    return true;
  }
  bool LookNumber(const Value& look, const char* key, float low, float high, float& out) {
    const Value* v = look.Find(key);
    if (!v) return true;
    const std::string what = std::string("look ") + key;
    // Read into a local first, so a number outside the limits never replaces the default in out.
    // The limits themselves are allowed.
    float f = 0;
    if (!Number(v, what, f)) return false;
    if (f < low || f > high) return Fail(what + " is out of range");
    out = f;
    return true;
  }
  // Reads over the defaults already in out, and tests the fog only after both distances are in. A
  // file that sets fog_start alone is therefore measured against the default fog_end.
  bool Look(const Value* v, TrackLook& out) {
    if (!v) return true;
    if (!v->isObject()) return Fail("look is not an object");
    if (!(LookColor(*v, "sky_zenith", out.mSkyZenith) && LookColor(*v, "sky_horizon", out.mSkyHorizon) &&
          LookColor(*v, "sun_color", out.mSunColor) && LookNumber(*v, "sun_pitch", -90, 90, out.mSunPitch) &&
          LookNumber(*v, "sun_yaw", -360, 360, out.mSunYaw) &&
          LookNumber(*v, "sun_intensity", 0, 4, out.mSunIntensity) && LookColor(*v, "ambient", out.mAmbient) &&
          LookNumber(*v, "cloud_cover", 0, 1, out.mCloudCover) && LookColor(*v, "sea_color", out.mSeaColor) &&
          LookNumber(*v, "wave_height", 0, 20, out.mWaveHeight) &&
          LookNumber(*v, "fog_start", 0, kMaxCoordinate, out.mFogStart) &&
          LookNumber(*v, "fog_end", 0, kMaxCoordinate, out.mFogEnd) &&
          LookColor(*v, "surface_tint", out.mSurfaceTint) && LookColor(*v, "edge_color", out.mEdgeColor) &&
          LookColor(*v, "ground_snow", out.mGroundSnow) && LookColor(*v, "ground_rock", out.mGroundRock)))
      return false;
    // Fog that ends before it starts would wash the whole world into the horizon.
    if (!(out.mFogEnd > out.mFogStart)) return Fail("look fog_end is not beyond fog_start");
    return true;
  }

  bool Line(const Value& v, const std::string& what, TrackData::Line& out) {
    if (const Value* n = v.Find("name"); n && n->isString()) out.name = n->string();
    if (const Value* c = v.Find("color")) {
      Vector3 rgb;
      if (!Vec3(c, what + " colour", rgb)) return false;
      out.color = Color(rgb.x, rgb.y, rgb.z, 1.0f);
    }
    const Value* points = Array(v, "points", what + " points");
    if (!points) return false;
    if (points->array().size() < 2) return Fail(what + " has fewer than two points");
    for (const Value& p : points->array()) {
      TrackData::LinePoint lp;
      if (!Number(p.Find("u"), what + " u", lp.u) || !Number(p.Find("v"), what + " v", lp.v) ||
          !Number(p.Find("left"), what + " width", lp.left) || !Number(p.Find("right"), what + " width", lp.right))
        return false;
      if (lp.u < 0 || lp.u > 1 || lp.v < 0 || lp.v > 1) return Fail(what + " lies off the surface");
      if (lp.left < 0 || lp.left > 1 || lp.right < 0 || lp.right > 1) return Fail(what + " width is out of range");
      // V must rise strictly: 0.2, 0.5, 0.5 is refused at the third point, so no two points of a
      // line share a V.
      if (!out.points.empty() && !(lp.v > out.points.back().v)) return Fail(what + " has points out of V order");
      out.points.push_back(lp);
    }
    return true;
  }
};

}  // namespace

bool ReadTrackData(std::string_view inText, TrackData& outData, std::string& outFault) {
  // Reset first, so that keys the file leaves out end up at their defaults and not at values from
  // an earlier read.
  outData = TrackData();
  Value doc;
  std::string parseError;
  if (!trackjson::Parse(inText, doc, parseError)) {
    outFault = "does not parse: " + parseError;
    return false;
  }
  Reader r;
  // Every exit after the parse goes through here, to copy the Reader's fault out. The general text
  // covers a false result that recorded none, such as a terrain origin that is not a list of two.
  auto done = [&](bool ok) {
    if (!ok) outFault = r.fault.empty() ? "is not a track" : r.fault;
    return ok;
  };
  if (!doc.isObject()) return done(r.Fail("is not a track object"));
  // A scene, title or tutorial flag of the wrong type is ignored, not refused, and the default
  // stays.
  if (const Value* v = doc.Find("scene"); v && v->isString()) outData.scene = v->string();
  if (const Value* v = doc.Find("title"); v && v->isString()) outData.title = v->string();
  if (const Value* v = doc.Find("tutorial"); v && v->kind() == Value::Kind::kBool) outData.tutorial = v->boolean();
  // The sea lies at zero unless the file says otherwise.
  if (doc.Find("water_height") && !r.Number(doc.Find("water_height"), "water height", outData.waterHeight))
    return done(false);
  if (!r.Look(doc.Find("look"), outData.look)) return done(false);

  const Value* pieces = r.Array(doc, "pieces", "pieces");
  if (!pieces) return done(false);
  if (pieces->array().empty()) return done(r.Fail("has no pieces"));
  const int pieceCount = static_cast<int>(pieces->array().size());
  // Sized up front because the file may list its pieces in any order; each is then filled in at
  // its own index.
  outData.pieces.resize(pieceCount);
  std::vector<bool> seen(pieceCount, false);
  for (int i = 0; i < pieceCount; ++i) {
    const Value& pv = pieces->array()[i];
    const std::string what = "piece " + std::to_string(i);
    int index = 0;
    if (!r.Int(pv.Find("index"), what + " index", index)) return done(false);
    // The bounds come first so that seen is not read outside its range. As many distinct indices
    // as pieces, all within range, leave no slot unfilled: 2, 0, 1 passes for three pieces, while
    // 0, 1, 1 is refused at the last.
    if (index < 0 || index >= pieceCount || seen[index])
      return done(r.Fail(what + " has index " + std::to_string(index) + ": indices must run 0.." +
                         std::to_string(pieceCount - 1) + " once each"));
    seen[index] = true;
    TrackData::Piece& piece = outData.pieces[index];
    piece.index = index;
    if (!r.Int(pv.Find("rows"), what + " rows", piece.rows) ||
        !r.Int(pv.Find("columns"), what + " columns", piece.columns))
      return done(false);
    if (piece.rows < 3 || piece.rows > kMaxRows) return done(r.Fail(what + " rows out of range"));
    if (piece.columns < 3 || piece.columns > kMaxColumns) return done(r.Fail(what + " columns out of range"));
    if (!r.Controls(pv, "outside", what + " outside rail", piece.outside) ||
        !r.Controls(pv, "inside", what + " inside rail", piece.inside) ||
        !r.Controls(pv, "profile", what + " profile", piece.profile))
      return done(false);
    // Must stay ahead of the side test below, which would otherwise read past the end of a shorter
    // inside rail.
    if (piece.outside.size() != piece.inside.size())
      return done(r.Fail(what + " has rails of different lengths (" + std::to_string(piece.outside.size()) + " and " +
                         std::to_string(piece.inside.size()) + " control points)"));
    if (size_t at = 0; !RailsOnTheirSides(piece, at))
      return done(r.Fail(what + " has its rails swapped: the inside rail is not right of the outside rail at point " +
                         std::to_string(at)));
    const Value* lines = r.Array(pv, "lines", what + " lines");
    if (!lines) return done(false);
    if (lines->array().empty()) return done(r.Fail(what + " has no racing line"));
    for (size_t l = 0; l < lines->array().size(); ++l) {
      TrackData::Line line;
      if (!r.Line(lines->array()[l], what + " line " + std::to_string(l), line)) return done(false);
      piece.lines.push_back(std::move(line));
    }
  }

  if (!r.Place(doc.Find("finish"), "finish line", pieceCount, outData.finish)) return done(false);
  // No null test is needed on f: Place has just refused a finish that is missing or not an object.
  // Without a size the default stays and goes through the same test below.
  if (const Value* f = doc.Find("finish");
      f->Find("size") && !r.Vec3(f->Find("size"), "finish size", outData.finishSize))
    return done(false);
  if (!(outData.finishSize.x > 0 && outData.finishSize.y > 0 && outData.finishSize.z > 0))
    return done(r.Fail("finish size is zero: no racer could cross the lap line"));

  const Value* grid = r.Array(doc, "grid", "grid");
  if (!grid) return done(false);
  // The race places exactly ten racers; a longer grid would only cost time (10,000 slots took minutes).
  if (static_cast<int>(grid->array().size()) != TrackData::kGridSlots)
    return done(r.Fail("grid has " + std::to_string(grid->array().size()) + " slots; the race uses ten"));
  for (const Value& g : grid->array()) {
    TrackData::SurfacePlace slot;
    if (!r.Place(&g, "grid slot", pieceCount, slot)) return done(false);
    outData.grid.push_back(slot);
  }
  const Value* marks = r.Array(doc, "tutorial_marks", "tutorial marks");
  if (!marks) return done(false);
  // Asked of every track, whether or not its tutorial flag is set.
  if (marks->array().size() != 2) return done(r.Fail("needs exactly two tutorial marks"));
  for (const Value& m : marks->array()) {
    TrackData::SurfacePlace mark;
    if (!r.Place(&m, "tutorial mark", pieceCount, mark)) return done(false);
    outData.tutorialMarks.push_back(mark);
  }

  if (!r.Boxes(doc, "death", "death zone", outData.death) || !r.Boxes(doc, "ice", "ice", outData.ice))
    return done(false);

  // Scenery is optional, and so are its two parts: one that is absent or of the wrong type is
  // skipped. Inside a part that is present, a bad number still refuses the whole file.
  if (const Value* scenery = doc.Find("scenery"); scenery && scenery->isObject()) {
    if (const Value* objects = scenery->Find("objects"); objects && objects->isArray()) {
      for (const Value& o : objects->array()) {
        TrackData::SceneryObject s;
        if (const Value* k = o.Find("kind"); k && k->isString()) s.kind = k->string();
        if (!r.Vec3(o.Find("center"), "scenery centre", s.center) || !r.Vec3(o.Find("size"), "scenery size", s.size))
          return done(false);
        if (o.Find("yaw") && !r.Number(o.Find("yaw"), "scenery yaw", s.yaw)) return done(false);
        outData.scenery.push_back(s);
      }
    }
    if (const Value* t = scenery->Find("terrain"); t && t->isObject()) {
      TrackData::Terrain& tr = outData.terrain;
      const Value* origin = t->Find("origin");
      if (!origin || !origin->isArray() || origin->array().size() != 2 ||
          !r.Number(&origin->array()[0], "terrain origin", tr.x0) ||
          !r.Number(&origin->array()[1], "terrain origin", tr.z0) ||
          !r.Number(t->Find("cell"), "terrain cell", tr.cell) ||
          !r.Int(t->Find("columns"), "terrain columns", tr.columns) || !r.Int(t->Find("rows"), "terrain rows", tr.rows))
        return done(false);
      const Value* heights = t->Find("heights");
      // Columns and rows are held to 2 to 1024 before they are multiplied, so the product is at
      // most 1,048,576. The list must match it exactly: 3 columns by 2 rows need 6 heights.
      if (tr.columns < 2 || tr.rows < 2 || tr.columns > 1024 || tr.rows > 1024 || tr.cell <= 0 ||
          tr.cell > kMaxTerrainCell || !heights || !heights->isArray() ||
          heights->array().size() != static_cast<size_t>(tr.columns) * tr.rows)
        return done(r.Fail("terrain heights do not fill its grid"));
      tr.heights.reserve(heights->array().size());
      for (const Value& h : heights->array()) {
        float f = 0;
        if (!r.Number(&h, "terrain height", f)) return done(false);
        tr.heights.push_back(f);
      }
    }
  }
  return done(true);
}

}  // namespace frostwake
