#pragma once
// Shares a text (and, when asked, a screenshot) for the whole run. A phone would open its share
// sheet; on the desktop the picture goes to the data folder as "screen.png", the text to the
// clipboard, and a note on screen says both.
#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/Routine.h"

namespace frostwake {

class VoShare : public fw::Component {
 public:
  static constexpr const char* kScreenshotName = "/screen.png";
  static constexpr const char* kChooserTitle = "Share via";
  // Only an iOS share sheet reads them.
  static constexpr const char* kIOSExcludedActivities[] = {"UIActivityTypePrint",
                                                           "UIActivityTypeCopyToPasteboard",
                                                           "UIActivityTypeAssignToContact",
                                                           "UIActivityTypeSaveToCameraRoll",
                                                           "UIActivityTypeAddToReadingList",
                                                           "UIActivityTypePostToFlickr",
                                                           "UIActivityTypePostToVimeo",
                                                           "UIActivityTypePostToTencentWeibo",
                                                           "UIActivityTypeAirDrop"};

  static inline VoShare* sInstance = nullptr;

  // Starts the share at the end of this frame, once the screen is fully drawn.
  void Share(const std::string& inMessage, const std::string& inURL, const std::string& inSubject,
             bool inIsShareScreenshot);

  // The note the desktop shows: where the text and the picture went.
  static std::string DesktopNote(bool inIsCopied, const std::string& inPicturePath);

  void Awake() override;
  void OnDestroy() override;

 private:
  fw::Routine ShareAtEndOfFrame(std::string inMessage, std::string inURL, std::string inSubject,
                                bool inIsShareScreenshot);
  // What the platform's share chooser gets: the subject, the text and the chooser's title.
  void ShareText(const std::string& inSubject, const std::string& inText, const std::string& inPicturePath);
};

}  // namespace frostwake
