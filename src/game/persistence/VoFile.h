#pragma once
// Whole text files below the asset folder, for the tools that write the game's data files. A file
// is assetFolder()/inAssetDir/inName, where inAssetDir ends with "/". Names that would leave the
// asset folder (an absolute path, or a ".." part) are refused with a log line.
#include <string>
#include <string_view>

namespace frostwake {

class VoFile {
 public:
  // The whole text, or the empty string when the file does not exist (or the name is refused).
  static std::string LoadTextFile(std::string_view inAssetDir, std::string_view inName);
  // Creates or, with inIsOverwrite, replaces the file; an existing file is otherwise left alone.
  // True when the file now holds inText.
  static bool SaveTextFile(std::string_view inAssetDir, std::string_view inName, std::string_view inText,
                           bool inIsOverwrite);

  // The asset folder; the project's data/ folder unless set otherwise.
  static const std::string& assetFolder();
  static void SetAssetFolder(std::string inFolder);
};

}  // namespace frostwake
