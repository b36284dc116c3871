#pragma once
// The race's effects: the templates of the resource folder "Fx" ("Boost", "Damage", "Explosion", "Smoke",
// "Water", "WaterRing", "Wind") and "Game/Fx", the effect hub with the pool that hands them out.
namespace frostwake {

void RegisterFxTemplates();

}  // namespace frostwake
