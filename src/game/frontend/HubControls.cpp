/*
 * Runs the desktop page where keys are rebound and the text size is chosen; on a phone Awake
 * returns before anything is wired. A click on a key button puts the page into listening, and
 * Update then waits for a usable key and hands it to KeyBindings. Settings live in KeyBindings and
 * DesktopSettings, and Refresh copies them back into the labels and buttons after each change. The
 * page also follows the hub's options event, so closing the panel ends listening and brings the
 * hidden rows back.
 */
#include "game/frontend/HubControls.h"

#include "engine/input/Input.h"
#include "engine/input/KeyCode.h"
#include "engine/scene/Application.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Time.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/frontend/Hub.h"

namespace frostwake {
using namespace fw;

namespace {

// An action without a row falls back to the first one, so the reference returned is valid for any
// input.
const HubControls::Row& RowOf(KeyBindings::Action inAction) {
  for (const HubControls::Row& row : HubControls::kRows)
    if (row.action == inAction) return row;
  return HubControls::kRows[0];
}

// Takes null, so the result of a failed widget lookup can be passed straight in; null also comes
// back when the "Text" child or its component is missing.
Text* LabelOf(GameObject* inButton) {
  GameObject* label = inButton ? inButton->FindChild("Text") : nullptr;
  return label ? label->GetComponent<Text>() : nullptr;
}

}  // namespace

GameObject* HubControls::Widget(const std::string& inPath) const { return Hub::FindWidget(*this, inPath); }

void HubControls::Awake() {
  if (Application::isMobilePlatform()) return;
  if (auto* hub = GetComponent<Hub>()) hub->HandleOptions.Add(this, &HubControls::OnOptions);
  using Self = HubControls;
  const struct {
    const char* path;
    void (Self::*action)();
  } buttons[] = {{"Options/ControlsButton", &Self::OnOpenPage},
                 {"Options/Controls/BackButton", &Self::OnBack},
                 {"Options/Controls/SteerLeft/KeyButton", &Self::OnSteerLeft},
                 {"Options/Controls/SteerRight/KeyButton", &Self::OnSteerRight},
                 {"Options/Controls/Pause/KeyButton", &Self::OnPause},
                 {"Options/Controls/TextSize/SmallButton", &Self::OnSmall},
                 {"Options/Controls/TextSize/NormalButton", &Self::OnNormal},
                 {"Options/Controls/TextSize/LargeButton", &Self::OnLarge}};
  for (const auto& b : buttons) Hub::Wire(Widget(b.path), this, b.action);
  Refresh();
}

void HubControls::OnOpenPage() {
  GameObject* page = Widget(kPage);
  GameObject* options = Widget("Options");
  if (!page || !options) return;
  // The rows underneath would still take the keyboard's focus: they go while the page is up.
  mHidden.clear();
  Transform& panel = options->transform();
  for (int i = 0; i < panel.childCount(); ++i) {
    GameObject* child = panel.GetChild(i)->gameObject();
    // Only rows that are on now are switched off and remembered, so a row that was already hidden
    // stays hidden when the page closes.
    if (child == page || !child->activeSelf()) continue;
    child->SetActive(false);
    mHidden.emplace_back(child);
  }
  SetMessage("");
  Refresh();
  page->SetActive(true);
}

void HubControls::OnBack() { ClosePage(); }

// HubOptions raises this with false before it switches the panel off, so the next opening starts
// on the rows and not on this page.
void HubControls::OnOptions(bool inIsOpen) {
  if (!inIsOpen) ClosePage();
}

void HubControls::ClosePage() {
  // Listening has to end with the page, or the next key pressed elsewhere in the hub would be
  // bound.
  mIsListening = false;
  if (GameObject* page = Widget(kPage)) page->SetActive(false);
  // A row destroyed in the meantime gives null and is skipped. If the page was never opened the
  // list is empty and nothing changes.
  for (WeakRef<GameObject>& ref : mHidden)
    if (GameObject* g = ref.get()) g->SetActive(true);
  mHidden.clear();
}

void HubControls::Listen(KeyBindings::Action inAction) {
  mIsListening = true;
  mListeningFor = inAction;
  // A click in frame 100 sets this to 101, so Update ignores keys for the rest of frame 100.
  // Clicking another key button while listening just moves the target and the start frame.
  mListenFrom = Time::frameCount() + 1;
  SetMessage(std::string("Press a key to ") + RowOf(inAction).label +
             ". Now: " + KeyBindings::KeyName(KeyBindings::Key(inAction)));
}

void HubControls::Update() {
  if (!mIsListening || Time::frameCount() < mListenFrom) return;
  const int key = Input::firstKeyDown();
  // Mouse buttons and keys without a name are not keys to bind: keep listening.
  if (key == kKeyNone || KeyBindings::KeyName(key) == "?") return;
  // One named key ends the listening whether or not it is accepted; after a refusal the player has
  // to click the key button again.
  mIsListening = false;
  // Bind answers with an empty text when the key was taken, otherwise with the reason to show.
  const std::string refused = KeyBindings::Bind(mListeningFor, key);
  SetMessage(refused.empty() ? std::string(RowOf(mListeningFor).label) + ": " + KeyBindings::KeyName(key) : refused);
  Refresh();
}

void HubControls::SetTextSize(DesktopSettings::TextSize inSize) {
  DesktopSettings::SetTextSize(inSize);
  Refresh();
}

void HubControls::Refresh() {
  // Every row is read again, not just the one changed, so the labels match the bindings even after
  // a refused key.
  for (const Row& row : kRows)
    if (Text* label = LabelOf(Widget(std::string(kPage) + "/" + row.name + "/KeyButton")))
      label->text = KeyBindings::KeyName(KeyBindings::Key(row.action));
  const DesktopSettings::TextSize size = DesktopSettings::textSize();
  const struct {
    const char* path;
    DesktopSettings::TextSize size;
  } sizes[] = {{"Options/Controls/TextSize/SmallButton", DesktopSettings::TextSize::kSmall},
               {"Options/Controls/TextSize/NormalButton", DesktopSettings::TextSize::kNormal},
               {"Options/Controls/TextSize/LargeButton", DesktopSettings::TextSize::kLarge}};
  // As elsewhere in the options: the chosen one is the bright one; all take the click.
  for (const auto& s : sizes)
    if (GameObject* g = Widget(s.path))
      if (auto* button = g->GetComponent<Button>()) button->SetInteractable(s.size == size);
}

// Gives an empty text both when there is no message and when the widget or its text component is
// missing.
std::string HubControls::message() const {
  GameObject* g = Widget(std::string(kPage) + "/Message");
  Text* text = g ? g->GetComponent<Text>() : nullptr;
  return text ? text->text : std::string();
}

void HubControls::SetMessage(const std::string& inText) {
  if (GameObject* g = Widget(std::string(kPage) + "/Message"))
    if (auto* text = g->GetComponent<Text>()) text->text = inText;
}

}  // namespace frostwake
