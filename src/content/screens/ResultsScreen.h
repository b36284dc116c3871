#pragma once
// The results scene ("Results"): the race's outcome panel, the season standings with their place
// cards, the season-end panel and the burst that goes with it.
namespace fw {
class GameObject;
}

namespace frostwake::screens {

// Builds the scene into the running world; returns its root, "Results".
fw::GameObject* BuildResultsScene();

}  // namespace frostwake::screens
