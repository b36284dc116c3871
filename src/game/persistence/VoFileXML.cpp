/*
 * Parses text with pugixml into a shared read-only document and answers lookups by element name on
 * it. GetXml yields either null or a document with a root, and the lookups take that document by
 * reference. The two single lookups share one search, so they agree on which element comes first.
 */
#include "game/persistence/VoFileXML.h"

namespace frostwake {

namespace {

pugi::xml_node FirstNamed(std::string_view inTagName, const pugi::xml_document& inXml) {
  return inXml.find_node(
      [inTagName](pugi::xml_node n) { return n.type() == pugi::node_element && n.name() == inTagName; });
}

}  // namespace

VoFileXML::Document VoFileXML::GetXml(std::string_view inText) {
  auto doc = std::make_shared<pugi::xml_document>();
  // No entity or DOCTYPE expansion in pugixml: a hostile file cannot grow itself.
  pugi::xml_parse_result result = doc->load_buffer(inText.data(), inText.size(), pugi::parse_default);
  if (!result || !doc->document_element()) return nullptr;
  return doc;
}

bool VoFileXML::IsTagInXML(std::string_view inTagName, const pugi::xml_document& inXml) {
  return static_cast<bool>(FirstNamed(inTagName, inXml));
}

std::string VoFileXML::GetXmlNodeString(std::string_view inTagName, const pugi::xml_document& inXml) {
  pugi::xml_node node = FirstNamed(inTagName, inXml);
  // An absent element and an empty one both give ""; IsTagInXML tells them apart.
  return node ? node.text().get() : "";
}

std::vector<pugi::xml_node> VoFileXML::GetXmlNodeList(std::string_view inTagName, const pugi::xml_document& inXml) {
  std::vector<pugi::xml_node> nodes;
  // Depth first, children in order: document order.
  std::vector<pugi::xml_node> stack{inXml.document_element()};
  while (!stack.empty()) {
    pugi::xml_node n = stack.back();
    stack.pop_back();
    if (!n) continue;
    if (n.name() == inTagName) nodes.push_back(n);
    std::vector<pugi::xml_node> children;
    for (pugi::xml_node c = n.first_child(); c; c = c.next_sibling())
      if (c.type() == pugi::node_element) children.push_back(c);
    // Pushed in reverse so that the first child is popped next: with children a and b, a and its
    // whole subtree are handled before b.
    stack.insert(stack.end(), children.rbegin(), children.rend());
  }
  return nodes;
}

}  // namespace frostwake
