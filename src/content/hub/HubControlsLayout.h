#pragma once
// The desktop options' "Controls" page: a button at the options panel's top-left corner opens it over
// the panel's rows. It holds the keys for steering and pausing, the text size and a line for messages.

namespace fw {
class GameObject;
}  // namespace fw

namespace frostwake {

// inSafe is the hub's safe area, with its "Options" panel already built.
void BuildHubControls(fw::GameObject& inSafe);

}  // namespace frostwake
