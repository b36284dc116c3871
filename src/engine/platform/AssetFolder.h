#pragma once
// The folder of the game's data (tracks, baked spray, icons). It is looked for in this order: the
// folder the command line names, then FROSTWAKE_ASSETS, then the installed data folder beside the
// program (<prefix>/share/frostwake), then the source tree the program was built from. A folder
// named by the command line or the environment is binding: a typo there must not quietly play
// with other data.
#include <string>
#include <vector>

namespace fw {

class AssetFolder {
 public:
  static constexpr const char* kEnvironment = "FROSTWAKE_ASSETS";

  struct Lookup {
    std::string folder;              // empty when none was found
    std::vector<std::string> tried;  // every place looked in, with where it came from
    bool found() const { return !folder.empty(); }
    // One line naming every place looked in.
    std::string FailureMessage() const;
  };

  // Looks for the data folder; inExplicit is the command line's folder (empty: not given).
  static Lookup Find(const std::string& inExplicit);
  // Whether a folder holds the game's data: a readable folder with a readable "tracks" folder.
  static bool Holds(const std::string& inFolder);

  // The folder in use: the one last set, else the result of looking with no command line folder
  // (worked out once). Empty when there is none.
  static const std::string& Current();
  static void Use(std::string inFolder);
  // Forgets the folder in use, so the next Current() looks again.
  static void Reset();

  // Where the program was built from and where it installs its data, relative to its own folder.
  static std::string SourceTreeFolder();
  static std::string InstalledFolder();
};

}  // namespace fw
