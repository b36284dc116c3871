#pragma once
// The hub's templates: "Ski/Paint", one swatch of the paint row (a chip the paint shows on).
namespace frostwake {

void RegisterHubTemplates();

}  // namespace frostwake
