#pragma once
// A track file (data/tracks/<scene>.json) as read, before anything is built from it. The file format
// is described in data/tracks/README.md.
#include <string>
#include <string_view>
#include <vector>

#include "content/tracks/TrackLook.h"
#include "engine/math/Color.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace frostwake {

struct TrackData {
  // A Bezier control point: the point, its incoming and outgoing handles, and the surface's up there.
  struct ControlPoint {
    fw::Vector3 p, h0, h1, up;
  };
  struct LinePoint {
    float u = 0.5f, v = 0.0f, left = 1.0f, right = 1.0f;
  };
  struct Line {
    std::string name;
    fw::Color color = fw::Color::red();
    std::vector<LinePoint> points;
  };
  struct Piece {
    int index = 0;
    int rows = 3;
    int columns = 3;
    std::vector<ControlPoint> outside;  // left edge, u = 0
    std::vector<ControlPoint> inside;   // right edge, u = 1
    std::vector<ControlPoint> profile;  // cross-section, left to right
    std::vector<Line> lines;            // line 0 is the reference line
  };
  // A place on a piece's surface.
  struct SurfacePlace {
    int piece = 0;
    float u = 0.5f, v = 0.0f;
  };
  struct Box {
    fw::Vector3 center;
    fw::Quaternion rotation;
    fw::Vector3 size;
  };
  struct SceneryObject {
    std::string kind;
    fw::Vector3 center;
    fw::Vector3 size;
    float yaw = 0.0f;
  };
  struct Terrain {
    float x0 = 0, z0 = 0, cell = 1;
    int columns = 0, rows = 0;
    std::vector<float> heights;
  };

  std::string scene;
  std::string title;
  float waterHeight = 0.0f;
  bool tutorial = false;
  TrackLook look;             // the plain daylight where the file gives none
  std::vector<Piece> pieces;  // in index order  // in index order
  SurfacePlace finish;
  fw::Vector3 finishSize{100, 24, 4};
  std::vector<SurfacePlace> grid;
  std::vector<SurfacePlace> tutorialMarks;
  std::vector<Box> death;
  std::vector<Box> ice;
  std::vector<SceneryObject> scenery;
  Terrain terrain;

  static constexpr int kGridSlots = 10;
};

// Reads a track document and checks what the game relies on. On a fault returns false with a short
// description in outFault (and outData in an unspecified state).
bool ReadTrackData(std::string_view inText, TrackData& outData, std::string& outFault);

}  // namespace frostwake
