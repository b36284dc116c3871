#pragma once
// The desktop advert's panel (template "LoomDeck/AdPanel"): the whole screen, over every other
// canvas, with the advert's line and a Close button.
namespace frostwake {

void RegisterAdvertPanelTemplate();

}  // namespace frostwake
