/*
 * Turns XML text into a tree of plain elements that no longer depends on the parser's document.
 * Parsing checks the text and then converts from the root downwards, copying names, attributes and
 * content; lookups then work on the copies.
 */
#include "runtime/data/Xml.h"

#include "runtime/core/Text.h"

#include <pugixml.hpp>

#include <algorithm>
#include <sstream>

namespace rv {

namespace {

XmlElement convert(pugi::xml_node node, int depth) {
    // Bounds the recursion; the root has depth 0.
    if (depth > 32)
        throw std::runtime_error("XML nested too deeply");
    XmlElement element{.name = node.name()};
    for (const pugi::xml_attribute attribute : node.attributes())
        element.attributes[attribute.name()] = attribute.value();
    for (const pugi::xml_node child : node)
        if (child.type() == pugi::node_element)
            element.children.push_back(convert(child, depth + 1));

    std::string content;
    // Plain text comes out with its entities decoded, whereas mixed content is printed back as
    // markup and keeps them escaped. In <p>Hi <b>you</b></p>, b holds "you" and p holds "Hi
    // <b>you</b>".
    if (element.children.empty()) {
        for (const pugi::xml_node child : node)
            content += child.value();
    } else {
        std::ostringstream markup;
        for (const pugi::xml_node child : node)
            child.print(markup, "", pugi::format_raw);
        content = markup.str();
    }
    element.content = trimmed(content);
    return element;
}

} // namespace

XmlElement XmlElement::parse(const std::string& xml) {
    pugi::xml_document document;
    if (const auto result = document.load_buffer(xml.data(), xml.size()); !result)
        throw std::runtime_error(format("{} at byte {}", result.description(), result.offset));
    return convert(document.document_element(), 0);
}

std::string XmlElement::attribute(const std::string& key) const {
    const auto found = attributes.find(key);
    return found == attributes.end() ? "" : found->second;
}

const XmlElement* XmlElement::child(const std::string& childName) const {
    const auto found = std::ranges::find(children, childName, &XmlElement::name);
    // Points into `children`, so it is valid only while that list stays unchanged.
    return found == children.end() ? nullptr : &*found;
}

} // namespace rv
