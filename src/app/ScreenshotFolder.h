#pragma once
// The pictures the player keeps with the screenshot key: PNGs in the data folder's "screenshots"
// folder, named by the day and a number ("frostwake-2027-01-03-001.png"), each a new file that never
// replaces one already there.
#include <ctime>
#include <string>

namespace fw {
class Texture2D;
}  // namespace fw

namespace frostwake {

class ScreenshotFolder {
 public:
  static constexpr const char* kFolder = "screenshots";
  // More than this many a day and the picture is refused rather than named out of order.
  static constexpr int kMaxPerDay = 9999;

  explicit ScreenshotFolder(std::string inDataDir) : mDataDir(std::move(inDataDir)) {}

  // "frostwake-2027-01-03-001.png"
  static std::string FileName(const std::tm& inDay, int inNumber);
  // Writes the picture under the first free number of the day; gives its path from the data folder
  // ("screenshots/frostwake-...png"), or empty with the reason in outError.
  std::string Save(const fw::Texture2D& inPicture, const std::tm& inDay, std::string& outError) const;
  // Saves the picture taken now and says where, in a toast and the log.
  void SaveAndTell(const fw::Texture2D& inPicture) const;

 private:
  std::string mDataDir;
};

}  // namespace frostwake
