#include "content/CameraTemplates.h"

#include "engine/audio/AudioListener.h"
#include "engine/math/Quaternion.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Resources.h"
#include "engine/scene/Transform.h"
#include "game/player/PlayerCamera.h"
#include "game/player/PlayerCameraFade.h"
#include "game/player/PlayerCameraFollow.h"
#include "game/player/PlayerCameraShake.h"
#include "game/player/PlayerCameraSight.h"

namespace frostwake {
using namespace fw;

void RegisterCameraTemplates() {
  Resources::AddTemplate("Player/Camera", [](GameObject& root) {
    // Creation calls run once the whole rig exists, so the shake finds the camera placed.
    GameObject* view = GameObject::Create("Camera", &root);
    view->SetTag("MainCamera");
    view->transform().SetLocalPosition(Vector3(0.0f, CameraTuning::kHeight, -CameraTuning::kBack));
    view->transform().SetLocalRotation(Quaternion::Euler(CameraTuning::kPitch, 0.0f, 0.0f));
    // The player hears the race from where it is seen.
    view->AddComponent<AudioListener>();
    auto* camera = view->AddComponent<Camera>();
    camera->fieldOfView = CameraTuning::kFieldOfView;
    camera->nearClipPlane = CameraTuning::kNear;
    camera->farClipPlane = CameraTuning::kFar;
    root.AddComponent<PlayerCamera>();
    root.AddComponent<PlayerCameraFollow>();
    root.AddComponent<PlayerCameraShake>();
    // After the follow, so they see the rig where it is drawn; the sight before the fade, which
    // judges from where the camera ends up.
    root.AddComponent<PlayerCameraSight>();
    root.AddComponent<PlayerCameraFade>();
  });
}

}  // namespace frostwake
