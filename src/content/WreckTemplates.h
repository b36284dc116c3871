#pragma once
// The player's rag-doll "Ski/Wreck": the skier's seventeen parts as loose bodies, each wearing the
// skin's own mesh, waiting hidden for the crash.
namespace frostwake {

void RegisterWreckTemplates();

}  // namespace frostwake
