#pragma once
// A designer-painted grid of cell type indices, with a name and a colour per cell type.
#include <string>
#include <vector>

#include "engine/math/Color.h"
#include "engine/scene/Component.h"

namespace frostwake {

class VoPattern : public fw::Component {
 public:
  struct Row {
    std::vector<int> mTypeIndexes;  // one per column
  };

  int mColumns = 1;
  std::vector<Row> mRows;

  virtual std::vector<std::string> GetTypeNames() const;
  virtual std::vector<fw::Color> GetTypeColors() const;
  // "" for a cell outside the grid or a type index without a name.
  std::string GetTypeName(int inRow, int inColumn) const;
};

}  // namespace frostwake
