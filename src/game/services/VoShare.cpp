/*
 * Runs a share as a routine: wait for the end of the frame, take the screenshot if asked, copy the
 * text to the clipboard and show a toast with the outcome. A failed picture or copy does not stop
 * the rest; it only changes the log and the note.
 */
#include "game/services/VoShare.h"

#include "engine/platform/Clipboard.h"
#include "engine/render/RenderSystem.h"
#include "engine/scene/Application.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Log.h"
#include "game/services/ServiceToast.h"
#include "game/util/VoDebug.h"

namespace frostwake {
using namespace fw;

void VoShare::Awake() {
  if (sInstance && sInstance != this) {
    // Only the extra component goes; its object stays, unlike the object that carries sInstance,
    // which is kept across loads.
    Destroy(this);
    return;
  }
  sInstance = this;
  GameObject::DontDestroyOnLoad(gameObject());
}

void VoShare::OnDestroy() {
  if (sInstance == this) sInstance = nullptr;
}

void VoShare::Share(const std::string& inMessage, const std::string& inURL, const std::string& inSubject,
                    bool inIsShareScreenshot) {
  StartRoutine(ShareAtEndOfFrame(inMessage, inURL, inSubject, inIsShareScreenshot));
}

// The strings are taken by value because the routine goes on after Share has returned, when the
// caller's strings may be gone.
Routine VoShare::ShareAtEndOfFrame(std::string inMessage, std::string inURL, std::string inSubject,
                                   bool inIsShareScreenshot) {
  co_await EndOfFrame();
  std::string items = inMessage + VoDebug::kSeparator + inURL;
  // Stays empty unless the capture succeeds, which keeps the picture out of the note.
  std::string picture;
  if (inIsShareScreenshot) {
    const std::string path = Application::persistentDataPath() + kScreenshotName;
    if (ScreenCapture::CaptureScreenshot(path))
      picture = path;
    else
      LogWarning("VoShare: no screenshot written to " + path);
    items += VoDebug::kSeparator + path;
  }
  Log("VoSocialShareButton: " + items + VoDebug::kSeparator + std::to_string(inMessage.size() + inURL.size()));
  // The picture stays in the data folder; the share itself carries the text only.
  ShareText(inSubject, inURL.empty() ? inMessage : inMessage + " " + inURL, picture);
}

void VoShare::ShareText(const std::string& inSubject, const std::string& inText, const std::string& inPicturePath) {
  std::string error;
  const bool copied = Clipboard::SetText(inText, &error);
  if (!copied) Log("VoShare: the text is not on the clipboard: " + error);
  Log("VoShare: " + inSubject + " / " + inText + " / " + kChooserTitle);
  ServiceToast::Show(DesktopNote(copied, inPicturePath));
}

// A copied text with the picture at "/data/screen.png" gives "Copied to the clipboard; picture
// saved to /data/screen.png".
std::string VoShare::DesktopNote(bool inIsCopied, const std::string& inPicturePath) {
  std::string note = inIsCopied ? "Copied to the clipboard" : "Nothing copied (no clipboard)";
  if (!inPicturePath.empty()) note += "; picture saved to " + inPicturePath;
  return note;
}

}  // namespace frostwake
