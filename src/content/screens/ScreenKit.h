#pragma once
// Pieces the menu screens share beyond the UI kit: the night-blue backdrop camera, the headline text,
// and the screen's main button, which the keyboard's Return presses.
#include <string>

#include "engine/math/Vector2.h"
#include "engine/ui/Text.h"

namespace fw {
class GameObject;
}

namespace frostwake::screens {

// The deep night-blue the menus are drawn on.
inline constexpr fw::Color kNightColor{0.03f, 0.06f, 0.16f, 1.0f};

// A camera under inRoot that clears to the night backdrop and paints the moving sky and sea on it.
fw::GameObject* AddBackdropCamera(fw::GameObject& inRoot);

// A bright bold title or large value, with a soft shadow.
fw::Text* AddHeadline(fw::GameObject& inParent, const char* inName, fw::Vector2 inAnchor, fw::Vector2 inSize,
                      fw::Vector2 inPosition, int inFontSize, fw::Color inColor, fw::TextAnchor inAlignment,
                      const std::string& inText = {});

}  // namespace frostwake::screens
