/*
 * Supplies default cell type names and colours and looks up the name of a painted cell. Both lists
 * are virtual, and GetTypeName goes through GetTypeNames, so a subclass that overrides it changes
 * the lookup too.
 */
#include "game/track/VoPattern.h"

namespace frostwake {

using namespace fw;

std::vector<std::string> VoPattern::GetTypeNames() const { return {" ", "Template 0", "Template 1"}; }

std::vector<Color> VoPattern::GetTypeColors() const { return {Color::white(), Color::white(), Color::white()}; }

std::string VoPattern::GetTypeName(int inRow, int inColumn) const {
  if (inRow < 0 || inRow >= static_cast<int>(mRows.size())) return "";
  // The column is checked against this row's own length, not mColumns, so rows may differ in
  // length.
  const std::vector<int>& cells = mRows[inRow].mTypeIndexes;
  if (inColumn < 0 || inColumn >= static_cast<int>(cells.size())) return "";
  const std::vector<std::string> names = GetTypeNames();
  const int type = cells[inColumn];
  if (type < 0 || type >= static_cast<int>(names.size())) return "";
  return names[type];
}

}  // namespace frostwake
