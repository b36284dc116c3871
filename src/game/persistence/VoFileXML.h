#pragma once
// The small XML functions of the remote data (pugixml underneath).
#include <memory>
#include <pugixml.hpp>
#include <string>
#include <string_view>
#include <vector>

namespace frostwake {

class VoFileXML {
 public:
  using Document = std::shared_ptr<const pugi::xml_document>;

  // The text parsed, or null when it is not a well-formed document with a root element.
  static Document GetXml(std::string_view inText);
  static bool IsTagInXML(std::string_view inTagName, const pugi::xml_document& inXml);
  // The inner text of the first element of that name (document order, any depth), or "".
  static std::string GetXmlNodeString(std::string_view inTagName, const pugi::xml_document& inXml);
  static std::vector<pugi::xml_node> GetXmlNodeList(std::string_view inTagName, const pugi::xml_document& inXml);
};

}  // namespace frostwake
