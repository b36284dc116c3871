#pragma once
// The game's icon: the skier riding its rocket along an arc of track on the night-blue backdrop of
// the menus. The window's icon and the installed PNG (tools/make_icon) are both drawn here.
#include <memory>

#include "engine/render/Texture2D.h"

namespace frostwake {

// A square picture of inSize pixels (clamped to 16..1024), transparent outside its rounded corners.
std::shared_ptr<fw::Texture2D> DrawIcon(int inSize);

}  // namespace frostwake
