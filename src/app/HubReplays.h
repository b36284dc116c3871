#pragma once
// The hub's Replays screen as the program fills and plays it: the kept replays in the player's words
// (race, date, place and time, the best finished run of each race marked, a file that could not be
// read as one refused line), and the one picked played through the tape.
#include <string>
#include <vector>

#include "app/ReplayShelf.h"
#include "game/frontend/ReplayList.h"

namespace frostwake {

class RaceTape;

// Registers the screen: it lists the data folder's replays each time it opens and plays the one
// picked through inTape, which must outlive the game loop.
void RegisterReplaysScreen(const std::string& inDataDir, const std::string& inGame, RaceTape& inTape);

// In the shelf's order (newest first).
std::vector<ReplayList::Entry> ReplayEntries(const std::vector<ReplayShelf::Shelved>& inShelf);

// "1:17.13", from seconds.
std::string RaceTimeText(double inSeconds);

}  // namespace frostwake
