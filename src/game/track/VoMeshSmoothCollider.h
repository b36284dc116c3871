#pragma once
// Reads a track surface mesh as a regular grid of quads in texture space (u across, left to right; v
// along, back to front) and evaluates a smooth Coons patch of Catmull-Rom curves through its vertices,
// so racers glide over a curved sheet instead of facets.
#include <cmath>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "engine/events/Event.h"
#include "engine/geometry/Mesh.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"

namespace fw {
class Transform;
}

namespace frostwake {

class VoMeshSmoothCollider : public fw::Component {
 public:
  struct Quad {
    int32_t mTriangleIndex0 = 0;
    int32_t mTriangleIndex1 = 0;
    int32_t mFrontLeftVertIndex = 0;
    int32_t mFrontRightVertIndex = 0;
    int32_t mBackLeftVertIndex = 0;
    int32_t mBackRightVertIndex = 0;
  };

  struct QuadStrip {
    std::vector<int> mQuadIndexes;  // into mQuads, left to right
  };

  // Reused from query to query: texture coordinate in, smooth position and frame (world space) out.
  class SurfaceInfoRequest {
   public:
    bool mIsInfoFound = false;
    fw::Vector2 mInUV;
    fw::Vector3 mOutPos;
    fw::Vector3 mOutForward;
    fw::Vector3 mOutForwardPos;
    fw::Vector3 mOutRight;
    fw::Vector3 mOutRightPos;
    fw::Vector3 mOutUp;
  };

  class QuadStripInfoRequest {
   public:
    float mInFrontU = 0.0f;
    int mInTriangle = 0;
    fw::Vector3 mOutFrountUPos;
    fw::Vector3 mOutBackUPos;
  };

  // A local surface point in double precision (see GetLocalSurfacePoint).
  struct PointD {
    double x = 0, y = 0, z = 0;
  };

  static constexpr float kTolerance = 0.00001f;

  fw::Event<> HandleMeshChanged;
  bool mIsDebug = false;
  int mDebugU = 10;
  int mDebugV = 100;
  float mCenterLineDis = 0.0f;
  std::vector<Quad> mQuads;
  std::vector<QuadStrip> mQuadStrips;
  fw::Transform* mPlacement = nullptr;  // local points go to world space through it; none: local is world
  std::vector<fw::Vector2> mUVs;
  std::vector<fw::Vector3> mVerts;
  std::vector<fw::Vector3> mLastVerts;

  void GetSurfaceInfo(SurfaceInfoRequest& inRequest) const;
  fw::Vector3 GetCatmullSurfacePos(fw::Vector2 inUV) const;
  // The same for several points (as many outputs as inputs): points side by side usually share a quad,
  // which is then found once.
  void GetCatmullSurfacePositions(std::span<const fw::Vector2> inUVs, std::span<fw::Vector3> outPositions) const;
  void GetQuadStripInfo(QuadStripInfoRequest& inRequest) const;

  // Rebuilds the grid from the mesh held by this object's mesh holder (nothing happens without one).
  void Init();
  // Rebuilds the grid from a mesh (the one the surface's mesh collider uses), then raises HandleMeshChanged.
  void Init(const fw::Mesh& inMesh);
  // Re-runs Init when the mesh's vertices differ from those seen last time; true when it did.
  bool RefreshFromMesh(const fw::Mesh& inMesh);
  // Rebuilds the search tables from mQuads and mQuadStrips (Init does it; call after assigning saved grids).
  void BuildLookup();

  // Checks the grid invariants the smooth surface relies on. On a fault returns false and, when
  // outFault is given, describes the first one found.
  bool CheckGrid(std::string* outFault = nullptr) const;

  float centerLineDis() const { return mCenterLineDis; }
  static bool GetIsEqual(float inA, float inB, float inTolerance) { return std::fabs(inA - inB) < inTolerance; }

 private:
  int FindStrip(float inV) const;
  int FindColumn(const QuadStrip& inStrip, int inStripIndex, float inU) const;
  // The smooth point in the surface's local space. Worked in double precision: the frame comes from
  // differences of points a ten-thousandth of the surface apart, which float rounding at track-sized
  // coordinates (thousands of units) would turn by a degree or so.
  PointD GetLocalSurfacePoint(float inU, float inV) const;
  // One quad's corners and its neighbours' (or their reflections), all a point on it needs. Points
  // a hair apart (a frame's probes) share one.
  struct Patch {
    int mStrip = -1, mColumn = -1;
    PointD mFL, mFR, mBL, mBR;
    PointD mBehindLeft, mBehindRight, mAheadLeft, mAheadRight;
    PointD mLeftFront, mLeftBack, mRightFront, mRightBack;
    // The cubics of its four edge curves (back to front on the left and right, left to right on the
    // front and back).
    PointD mLeftCurve[3], mRightCurve[3], mFrontCurve[3], mBackCurve[3];
    float mVBack = 0, mVFront = 0, mULeft = 0, mURight = 0;
  };
  // As GetLocalSurfacePoint. ioPatch, when set, is the quad a point just before lay on: tried first,
  // and set to the quad this point lies on (which may be ioScratch, where a patch not kept is made).
  PointD LocalSurfacePointOn(const Patch*& ioPatch, std::optional<Patch>& ioScratch, float inU, float inV) const;
  // The quad's patch: made once when the tables are built, else into outScratch.
  const Patch& PatchOf(int inStrip, int inColumn, std::optional<Patch>& outScratch) const;
  void FillPatch(Patch& outPatch, int inStrip, int inColumn) const;
  fw::Vector3 GetLocalSurfacePos(float inU, float inV) const;
  fw::Vector3 LocalVert(int inIndex) const;
  fw::Vector2 UVOf(int inIndex) const;

  // Search tables, derived from the grid; binary searches are exact when the rows and columns are in
  // order and do not overlap, which the grid invariants promise (checked when the tables are built).
  std::vector<float> mStripBackV;
  std::vector<float> mStripFrontV;
  std::vector<std::vector<float>> mStripLeftU;   // per strip, front-left u of each quad
  std::vector<std::vector<float>> mStripRightU;  // per strip, front-right u of each quad
  std::vector<int> mTriangleStrip;               // strip of each mesh triangle, -1 when in none
  bool mIsStripsOrdered = false;
  std::vector<uint8_t> mIsColumnsOrdered;
  // Every quad's patch, strip after strip: mStripFirstPatch[j] is strip j's first (one entry more
  // than strips, for the end). A racer's every step reads three points, so they are made only once.
  std::vector<Patch> mPatches;
  std::vector<int> mStripFirstPatch;
};

}  // namespace frostwake
