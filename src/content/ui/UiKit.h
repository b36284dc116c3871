#pragma once
// The game's one look for every screen, made in code: deep night-blue panels, bright rounded-feel
// buttons with bold labels, white text with a soft shadow where it sits over a picture. Every screen
// layout builds its widgets through these helpers so the hub, the pre-race screen, the results, the
// race's panels and the advert all read as one game. Sizes are canvas units of the 1280x720 reference.
#include <string>

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/ui/Text.h"

namespace fw {
class GameObject;
class Camera;
class RectTransform;
}  // namespace fw

namespace frostwake::ui {

// The palette.
inline constexpr fw::Color kPanelColor{0.04f, 0.09f, 0.18f, 0.88f};
inline constexpr fw::Color kBackdropColor{0.05f, 0.13f, 0.25f, 1.0f};
inline constexpr fw::Color kChoiceColor{0.15f, 0.52f, 0.86f, 1.0f};
inline constexpr fw::Color kActionColor{0.96f, 0.55f, 0.12f, 1.0f};  // the button that moves on
inline constexpr fw::Color kQuietColor{0.22f, 0.30f, 0.42f, 1.0f};   // back, close, secondary
inline constexpr fw::Color kTextColor{1.0f, 1.0f, 1.0f, 1.0f};
inline constexpr fw::Color kSubtleTextColor{0.78f, 0.88f, 1.0f, 1.0f};
inline constexpr fw::Color kHighlightColor{1.0f, 0.93f, 0.35f, 1.0f};

// The smallest target a finger hits reliably, in canvas units.
inline constexpr float kMinTarget = 76.0f;

fw::RectTransform* AddRect(fw::GameObject& inObject, fw::Vector2 inAnchor, fw::Vector2 inSize,
                           fw::Vector2 inPosition = {0, 0});

fw::Text* AddText(fw::GameObject& inParent, const char* inName, fw::Vector2 inAnchor, fw::Vector2 inSize,
                  fw::Vector2 inPosition, int inFontSize, bool inBold, fw::TextAnchor inAlignment,
                  const std::string& inText = {});

// A counter or message over the race: bold, with a dark outline and a shadow so it reads on snow,
// ice, water and sky.
fw::Text* AddHudText(fw::GameObject& inParent, const char* inName, fw::Vector2 inAnchor, fw::Vector2 inSize,
                     fw::Vector2 inPosition, int inFontSize, fw::TextAnchor inAlignment, fw::Color inColor);

// A coloured button with a bold label in a child "Text"; it carries a Button and a VoButtonEvents, and
// a ButtonLook and ButtonSheen that ease it through hover, focus and press.
fw::GameObject* AddButton(fw::GameObject& inParent, const char* inName, fw::Vector2 inAnchor, fw::Vector2 inSize,
                          fw::Vector2 inPosition, fw::Color inColor, const std::string& inLabel, int inFontSize = 34);

// Marks a screen's button that moves on: the UI's focus starts on it, so Return presses it. inRank
// orders buttons on one screen (higher first).
void SetMainButton(fw::GameObject& inButton, int inRank);

// A dark panel with a title, a body text and an "OK" button named "CloseButton".
fw::GameObject* AddPanel(fw::GameObject& inParent, const char* inName, const std::string& inTitle,
                         const std::string& inBody);

// The rim and soft shadow that lift a panel off the backdrop; it draws outside the panel's rectangle.
void AddPanelFrame(fw::GameObject& inPanel);

// The screen's canvas under inRoot (a stretched "Canvas" with a "Safe area" child fitted to the
// device's safe area), returning the safe area. inCamera, when given, maps pointers into world space.
fw::GameObject* AddCanvas(fw::GameObject& inRoot, int inSortingOrder, fw::Camera* inCamera = nullptr);

// A screen's big title, centred at inPosition from the middle of inParent, with a soft shadow.
fw::Text* AddTitle(fw::GameObject& inParent, const char* inName, fw::Vector2 inPosition, const std::string& inText,
                   int inFontSize = 120);

}  // namespace frostwake::ui
