#pragma once
// Ready-made copies of the templates of one resource folder, so short-lived effects are taken and given
// back during a race instead of being made and destroyed. Copies are switched off while in the pool; the
// pool never destroys them, and grows to the most copies in use at once.
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/Component.h"

namespace fw {
class GameObject;
class Template;
}  // namespace fw

namespace frostwake {

class VoPoolInstance;

class VoPool : public fw::Component {
 public:
  std::string mResourceDir;  // loaded at creation when set; else the owner calls Init

  std::map<std::string, fw::Template*, std::less<>> mTemplatesTable;
  std::map<std::string, std::vector<VoPoolInstance*>, std::less<>> mInactiveTable;
  std::map<std::string, std::vector<VoPoolInstance*>, std::less<>> mActiveTable;

  void Awake() override;

  void Init(const std::string& inResourceDir);
  // The first free copy, moved to the handed-out list and still switched off (the caller places it and
  // switches it on). None free: a new copy when inIsBuildNewOnNull, else nothing.
  fw::GameObject* GetObject(std::string_view inTemplateName, bool inIsBuildNewOnNull);
  int GetActiveCount(std::string_view inTemplateName) const;
  fw::GameObject* GetActiveObject(int inIndex, std::string_view inTemplateName) const;
  std::vector<std::string> GetTemplateNames() const;

 private:
  VoPoolInstance* Create(const std::string& inTemplateName);
  void OnReturnToPool(VoPoolInstance* inInstance, const std::string& inKey);

  std::vector<std::string> mTemplateOrder;  // load order, for GetTemplateNames
};

}  // namespace frostwake
