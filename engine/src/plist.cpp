// Property lists through pugixml, whose parser does not recurse, so no nesting depth in a file can
// exhaust the stack; the dictionary rules and the line numbers in messages are ours.
#include "engine/plist.h"

#include <algorithm>
#include <cctype>
#include <pugixml.hpp>
#include <vector>

#include "engine/text.h"

namespace eng {

namespace {

// Line numbers from byte offsets, by a table of line starts made once per file.
class Lines {
public:
    explicit Lines(std::string_view text) {
        starts_.push_back(0);
        for (size_t i = 0; i < text.size(); ++i)
            if (text[i] == '\n')
                starts_.push_back(i + 1);
    }
    int at(ptrdiff_t offset) const {
        const size_t pos = offset < 0 ? 0 : static_cast<size_t>(offset);
        return static_cast<int>(std::upper_bound(starts_.begin(), starts_.end(), pos) - starts_.begin());
    }

private:
    std::vector<size_t> starts_;
};

// What a message shows of a piece of text: short, on one line, printable.
std::string shown(std::string_view text) {
    return logSafe(trim(text), 30);
}

std::string describe(const pugi::xml_node& n) {
    if (n.type() == pugi::node_element)
        return std::string("<") + n.name() + ">";
    return "text \"" + shown(n.value()) + "\"";
}

// Elements and text that mean something; whitespace and comments are not kept by the parser.
pugi::xml_node nextMeaningful(pugi::xml_node n) {
    while (n && n.type() != pugi::node_element && n.type() != pugi::node_pcdata &&
           n.type() != pugi::node_cdata)
        n = n.next_sibling();
    return n;
}

// All text of an element, CDATA included; a comment between its pieces splits nothing.
std::string textOf(const pugi::xml_node& element) {
    std::string out;
    for (pugi::xml_node c = element.first_child(); c; c = c.next_sibling())
        if (c.type() == pugi::node_pcdata || c.type() == pugi::node_cdata)
            out += c.value();
    return out;
}

class DictReader {
public:
    DictReader(std::string_view xml, std::string* error) : lines_(xml), error_(error) {}

    bool fail(ptrdiff_t offset, const std::string& why) {
        if (error_)
            *error_ = "line " + std::to_string(lines_.at(offset)) + ": " + why;
        return false;
    }
    bool fail(const pugi::xml_node& at, const std::string& why) {
        ptrdiff_t offset = at.offset_debug();
        if (at.type() == pugi::node_pcdata) {  // the line where the text itself starts
            for (const char* c = at.value(); *c && std::isspace(static_cast<unsigned char>(*c)); ++c)
                ++offset;
        }
        return fail(offset, why);
    }

    bool readDict(const pugi::xml_node& dict, PlistDict* out) {
        for (pugi::xml_node n = nextMeaningful(dict.first_child()); n; n = nextMeaningful(n.next_sibling())) {
            if (n.type() != pugi::node_element || std::string_view(n.name()) != "key")
                return fail(n, "expected <key> or </dict>, got " + describe(n));
            const std::string key = textOf(n);
            pugi::xml_node v = nextMeaningful(n.next_sibling());
            if (!v)
                return fail(n, "expected a value for key " + shown(key) + ", got </dict>");
            if (v.type() != pugi::node_element)
                return fail(v, "expected a value for key " + shown(key) + ", got " + describe(v));
            const std::string_view name = v.name();
            PlistValue value;
            value.line = lines_.at(v.offset_debug());
            if (name == "key") {
                return fail(v, "expected a value for key " + shown(key) + ", got <key>");
            } else if (name == "true" || name == "false") {
                value.kind = PlistValue::Bool;
                value.text = name == "true" ? "1" : "0";
            } else if (name == "real" || name == "integer") {
                value.kind = PlistValue::Number;
                value.text = textOf(v);
            } else if (name == "string") {
                value.kind = PlistValue::String;
                value.text = textOf(v);
            }
            (*out)[key] = std::move(value);  // a repeated key: the last one wins, as in editors
            n = v;
        }
        return true;
    }

private:
    Lines lines_;
    std::string* error_;
};

}  // namespace

bool parsePlistDict(std::string_view xml, PlistDict* out, std::string* error) {
    out->clear();
    if (xml.substr(0, 3) == "\xef\xbb\xbf")
        xml.remove_prefix(3);  // UTF-8 byte-order mark; it holds no line break
    DictReader reader(xml, error);

    pugi::xml_document doc;
    // Entities and line ends decoded; comments, the declaration and the doctype skipped.
    const pugi::xml_parse_result parsed =
        doc.load_buffer(xml.data(), xml.size(), pugi::parse_default, pugi::encoding_utf8);
    if (parsed.status == pugi::status_no_document_element) {
        const size_t text = xml.find_first_not_of(" \t\r\n");
        if (text != std::string_view::npos && xml[text] != '<')
            return reader.fail(static_cast<ptrdiff_t>(text),
                               "expected <plist>, got text \"" + shown(xml.substr(text)) + "\"");
        return reader.fail(static_cast<ptrdiff_t>(xml.size()), "expected <plist>, got the end of the file");
    }
    if (!parsed) {
        // The parser points at the last byte when the file ends inside an element.
        if (parsed.status == pugi::status_end_element_mismatch &&
            parsed.offset + 1 >= static_cast<ptrdiff_t>(xml.size()))
            return reader.fail(static_cast<ptrdiff_t>(xml.size()),
                               "the file ends before every element is closed");
        std::string why = parsed.description();
        if (!why.empty())
            why[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(why[0])));
        return reader.fail(parsed.offset, why);
    }

    pugi::xml_node root = nextMeaningful(doc.first_child());
    if (root.type() != pugi::node_element)
        return reader.fail(root, "expected <plist>, got " + describe(root));
    pugi::xml_node dict = root;
    const bool wrapped = std::string_view(root.name()) == "plist";
    if (wrapped) {
        dict = nextMeaningful(root.first_child());
        if (!dict)
            return reader.fail(root, "expected <dict> in <plist>, got </plist>");
    }
    if (dict.type() != pugi::node_element || std::string_view(dict.name()) != "dict")
        return reader.fail(
            dict, std::string("expected ") + (wrapped ? "<dict>" : "<plist>") + ", got " + describe(dict));
    if (wrapped) {
        if (pugi::xml_node extra = nextMeaningful(dict.next_sibling()))
            return reader.fail(extra, "expected </plist>, got " + describe(extra));
    }
    if (pugi::xml_node extra = nextMeaningful(root.next_sibling()))
        return reader.fail(extra, "expected the end of the file after the dict, got " + describe(extra));
    return reader.readDict(dict, out);
}

}  // namespace eng
