#pragma once

#include <map>
#include <string>
#include <vector>

namespace rv {

struct XmlElement {
    /// Gives the root element; throws when the text isn't well-formed.
    static XmlElement parse(const std::string& xml);

    /// Empty when there is no such attribute.
    std::string attribute(const std::string& key) const;
    /// The first child element of that name, or null.
    const XmlElement* child(const std::string& childName) const;

    std::string name;
    std::map<std::string, std::string> attributes;
    std::vector<XmlElement> children;
    /// Its text without the white space at the ends; with child elements, its inner markup.
    std::string content;
};

} // namespace rv
