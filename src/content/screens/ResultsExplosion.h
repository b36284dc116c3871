#pragma once
// The burst behind the season-end panel: the scene root "ResultsExplosion", still until played.
namespace fw {
class GameObject;
}

namespace frostwake::screens {

fw::GameObject* AddResultsExplosion();

}  // namespace frostwake::screens
