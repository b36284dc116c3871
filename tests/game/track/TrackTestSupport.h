#pragma once
// Flat track pieces for tests: a piece root with a Track and a TrackLineGroup, a "Col" child holding a
// flat surface grid (u across x from 0 to width, v along z from z0 to z0 + length) with its smooth
// collider, and the given racing lines as children.
#include <memory>
#include <string>
#include <vector>

#include "engine/render/MeshFilter.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "game/track/Track.h"
#include "game/track/TrackLine.h"
#include "game/track/TrackLineGroup.h"
#include "game/track/VoMeshSmoothCollider.h"

namespace frostwake::testing {

inline fw::MeshPtr FlatGrid(float width, float length, float z0, int rows = 21, int cols = 5) {
  auto m = std::make_shared<fw::Mesh>();
  for (int i = 0; i < rows; ++i)
    for (int j = 0; j < cols; ++j) {
      float u = static_cast<float>(j) / (cols - 1), v = static_cast<float>(i) / (rows - 1);
      m->vertices.push_back({u * width, 0.0f, z0 + v * length});
      m->uv.push_back({u, v});
    }
  for (int r = 0; r + 1 < rows; ++r)
    for (int c = 0; c + 1 < cols; ++c) {
      int a = r * cols + c;
      m->triangles.insert(m->triangles.end(), {a, a + cols + 1, a + 1, a, a + cols, a + cols + 1});
    }
  return m;
}

// A straight line across the piece at a fixed U.
inline std::vector<TrackLine::Point> StraightLine(float u, float width = 0.2f, int points = 5) {
  std::vector<TrackLine::Point> out;
  for (int k = 0; k < points; ++k) {
    TrackLine::Point p;
    p.mU = u;
    p.mV = static_cast<float>(k) / (points - 1);
    p.mWidthLeft = width;
    p.mWidthRight = width;
    out.push_back(p);
  }
  return out;
}

struct FlatPiece {
  Track* track = nullptr;
  TrackLineGroup* group = nullptr;
  VoMeshSmoothCollider* surface = nullptr;
  std::vector<TrackLine*> lines;
};

// Builds a piece; lines are measured on the surface. Call inside a World::BuildScope so that the
// group sees its lines at creation.
inline FlatPiece MakeFlatPiece(int index, float width, float length, float z0,
                               const std::vector<std::vector<TrackLine::Point>>& lines) {
  FlatPiece piece;
  fw::GameObject* root = fw::GameObject::Create("Track" + std::to_string(index));
  piece.track = root->AddComponent<Track>();
  piece.track->mIndex = index;
  piece.group = root->AddComponent<TrackLineGroup>();
  fw::GameObject* col = fw::GameObject::Create("Col", root);
  auto* filter = col->AddComponent<fw::MeshFilter>();
  filter->mesh = FlatGrid(width, length, z0);
  piece.surface = col->AddComponent<VoMeshSmoothCollider>();
  piece.surface->Init(*filter->mesh);
  for (size_t l = 0; l < lines.size(); ++l) {
    fw::GameObject* lo = fw::GameObject::Create("Line" + std::to_string(l), root);
    auto* line = lo->AddComponent<TrackLine>();
    line->mPoints = lines[l];
    line->mSmoothCollider = piece.surface;
    line->UpdateDistance();
    piece.lines.push_back(line);
  }
  return piece;
}

}  // namespace frostwake::testing
