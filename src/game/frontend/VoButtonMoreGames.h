#pragma once
// Opens the device store's search for the publisher's other games. Needs a VoButtonEvents beside it.
#include <functional>
#include <string>

#include "engine/scene/Component.h"
#include "engine/ui/PointerEvents.h"

namespace frostwake {

class VoButtonMoreGames : public fw::Component {
 public:
  static constexpr const char* kStoreSearchScheme = "market://";
  static constexpr const char* kPublisherName = "Vorlund";

  // Opens an address on the device; the desktop has no store, so by default it is only logged.
  static inline std::function<void(const std::string&)> sOpenAddress;

  // The store search for the publisher: scheme, path "search", query q=pub:<publisher>.
  static std::string StoreSearchAddress();

  void Awake() override;

 private:
  void OnPointerClick(const fw::PointerEventData& inEvent);
};

}  // namespace frostwake
