/*
 * Turns a rendered picture into a numbered PNG file and reports the outcome to the player.
 * SaveAndTell supplies the local date and calls Save, which encodes the picture, makes sure of the
 * folder and tries numbers until a new file can be created. An empty name coming back means
 * failure, with the reason in the error string.
 */
#include "app/ScreenshotFolder.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string_view>
#include <vector>

#include "engine/platform/SafeFile.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Log.h"
#include "game/services/ServiceToast.h"

namespace frostwake {

std::string ScreenshotFolder::FileName(const std::tm& inDay, int inNumber) {
  char name[64];
  // tm_year counts from 1900 and tm_mon from 0: 127, 0, 3 and number 1 give
  // "frostwake-2027-01-03-001.png". The width of 3 is a minimum, so 1000 keeps its four digits.
  std::snprintf(name, sizeof(name), "frostwake-%04d-%02d-%02d-%03d.png", inDay.tm_year + 1900, inDay.tm_mon + 1,
                inDay.tm_mday, inNumber);
  return name;
}

std::string ScreenshotFolder::Save(const fw::Texture2D& inPicture, const std::tm& inDay, std::string& outError) const {
  // Encoded before the disk is touched, so an empty picture leaves no folder or file behind.
  const std::vector<uint8_t> png = inPicture.EncodeToPNG();
  if (png.empty()) {
    outError = "nothing was drawn";
    return {};
  }
  const std::string folder = mDataDir + "/" + kFolder;
  // Never into a link planted in the data folder.
  if (fw::IsLink(folder)) {
    outError = folder + " is a link";
    return {};
  }
  struct stat st {};
  // An existing folder is fine, but EEXIST also comes for a plain file of that name, hence the
  // stat.
  if (::mkdir(folder.c_str(), 0755) != 0 &&
      (errno != EEXIST || ::stat(folder.c_str(), &st) != 0 || !S_ISDIR(st.st_mode))) {
    outError = "cannot make " + folder;
    return {};
  }
  for (int number = 1; number <= kMaxPerDay; ++number) {
    const std::string name = std::string(kFolder) + "/" + FileName(inDay, number);
    const std::string path = mDataDir + "/" + name;
    std::string error;
    fw::FileHandle file(fw::CreateNewFile(path, &error));
    if (!file.valid()) {
      // Reads the errno left by the failed creation, so nothing that may change it can go in
      // between.
      if (errno == EEXIST) continue;  // taken by an earlier picture
      outError = error;
      return {};
    }
    const std::string_view bytes(reinterpret_cast<const char*>(png.data()), png.size());
    if (!fw::WriteAll(file.get(), bytes) || !file.Close()) {
      // The message is built before unlink, which could overwrite errno; the unlink then removes
      // the partial picture.
      outError = "writing " + path + " failed: " + std::strerror(errno);
      ::unlink(path.c_str());
      return {};
    }
    return name;
  }
  outError = "no free number left today in " + folder;
  return {};
}

void ScreenshotFolder::SaveAndTell(const fw::Texture2D& inPicture) const {
  const std::time_t now = std::time(nullptr);
  std::tm day{};
  localtime_r(&now, &day);
  std::string error;
  const std::string name = Save(inPicture, day, error);
  if (name.empty()) {
    fw::LogWarning("Screenshot: not saved: " + error);
    ServiceToast::Show("Screenshot not saved");
    return;
  }
  fw::Log("Screenshot: saved " + mDataDir + "/" + name);
  ServiceToast::Show("Screenshot saved: " + name);
}

}  // namespace frostwake
