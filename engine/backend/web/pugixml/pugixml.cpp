/*
 * Turns a byte buffer into a tree of nodes in one forward scan. load_buffer looks at the bytes at
 * index i, picks the construct they open and moves i past it; text goes through decodeText and is
 * hung, like elements, in the tree by add. The cursor current is the innermost open element: a
 * start tag moves it down, an end tag moves it back to the parent. The first error ends the scan
 * with a status and a byte offset, and nodes added before it stay in the document.
 */
#include "pugixml.hpp"

#include <algorithm>
#include <cstdint>
#include <string_view>
#include <vector>

namespace pugi {

namespace {

bool isSpace(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

// Used for element names alone, so '=' and quotes need not end a name.
bool isNameEnd(char c) {
    return isSpace(c) || c == '/' || c == '>';
}

// Appends one code point as one to four bytes, six bits in each continuation byte: 0x20ac becomes
// e2 82 ac. There is no range check here; the caller has to turn away values from 0x110000 up.
void appendUtf8(std::string& out, uint32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xc0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3f));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xe0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3f));
        out += static_cast<char>(0x80 | (cp & 0x3f));
    } else {
        out += static_cast<char>(0xf0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3f));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3f));
        out += static_cast<char>(0x80 | (cp & 0x3f));
    }
}

// Line ends to LF; the five named entities and character references to their text. An entity that
// does not parse is kept as it is.
std::string decodeText(std::string_view s, bool entities) {
    std::string out;
    out.reserve(s.size());
    for (size_t i = 0; i < s.size(); ++i) {
        const char c = s[i];
        // Comes before the entity test, so CDATA gets it too: CR LF and a lone CR both give one
        // LF. A CR written as a character reference survives, because decoded output is not
        // scanned again.
        if (c == '\r') {
            out += '\n';
            if (i + 1 < s.size() && s[i + 1] == '\n')
                ++i;
            continue;
        }
        if (c != '&' || !entities) {
            out += c;
            continue;
        }
        const size_t semi = s.find(';', i);
        // An ampersand with no semicolon within 12 characters is plain text. The longest plain
        // reference, "&#x10FFFF;", has its semicolon 9 characters on and fits.
        if (semi == std::string_view::npos || semi - i > 12) {
            out += c;
            continue;
        }
        const std::string_view ent = s.substr(i + 1, semi - i - 1);
        if (ent == "lt") {
            out += '<';
        } else if (ent == "gt") {
            out += '>';
        } else if (ent == "amp") {
            out += '&';
        } else if (ent == "quot") {
            out += '"';
        } else if (ent == "apos") {
            out += '\'';
        } else if (ent.size() > 1 && ent[0] == '#') {
            const bool hex = ent[1] == 'x';
            uint32_t cp = 0;
            // Needs at least one digit: "&#;" and "&#x;" are kept as text.
            bool ok = ent.size() > (hex ? 2u : 1u);
            for (size_t k = hex ? 2 : 1; k < ent.size() && ok; ++k) {
                const char d = ent[k];
                int v = -1;
                if (d >= '0' && d <= '9')
                    v = d - '0';
                else if (hex && d >= 'a' && d <= 'f')
                    v = d - 'a' + 10;
                else if (hex && d >= 'A' && d <= 'F')
                    v = d - 'A' + 10;
                // The bound is tested before the multiplication, so cp stays below 0x11000000 and
                // cannot wrap in 32 bits however many digits follow. A bad digit leaves v at -1,
                // and the junk that adds to cp is thrown away because ok is false.
                ok = v >= 0 && cp < 0x110000;
                cp = cp * (hex ? 16 : 10) + static_cast<uint32_t>(v);
            }
            if (!ok || cp >= 0x110000) {
                // Only the ampersand is written; the loop then copies the rest as ordinary
                // characters, so the reference comes out unchanged.
                out += c;
                continue;
            }
            appendUtf8(out, cp);
        } else {
            out += c;
            continue;
        }
        // Jumps past the whole reference, so its result is not decoded twice: "&amp;lt;" gives
        // "&lt;", not "<".
        i = semi;
    }
    return out;
}

}  // namespace

const char* xml_parse_result::description() const {
    switch (status) {
        case status_ok:
            return "No error";
        case status_bad_pi:
            return "Error parsing document declaration/processing instruction";
        case status_bad_comment:
            return "Error parsing comment";
        case status_bad_cdata:
            return "Error parsing CDATA section";
        case status_bad_doctype:
            return "Error parsing document type declaration";
        case status_bad_start_element:
            return "Error parsing start element tag";
        case status_bad_attribute:
            return "Error parsing element attribute";
        case status_bad_end_element:
            return "Error parsing end element tag";
        case status_end_element_mismatch:
            return "Start-end tags mismatch";
        case status_unrecognized_tag:
            return "Unrecognized tag";
        case status_no_document_element:
            return "No document element found";
    }
    return "Unknown error";
}

// The document's own node is the first entry of nodes_, and n_ points at it for the object's whole
// life.
xml_document::xml_document() {
    nodes_.emplace_back();
    nodes_.back().type = node_document;
    n_ = &nodes_.back();
}

// Appends a node as the parent's last child, in constant time through lastChild. The raw links
// between nodes hold because a deque does not move its elements when it grows at the end; a vector
// would break them.
detail::Node* xml_document::add(detail::Node* parent, xml_node_type type, std::ptrdiff_t offset) {
    nodes_.emplace_back();
    detail::Node* n = &nodes_.back();
    n->type = type;
    n->offset = offset;
    n->parent = parent;
    if (parent->lastChild)
        parent->lastChild->nextSibling = n;
    else
        parent->firstChild = n;
    parent->lastChild = n;
    return n;
}

// Options and encoding are ignored: the bytes are taken as they are. Loading again destroys the
// earlier tree, so xml_node handles into it must not be used afterwards.
xml_parse_result xml_document::load_buffer(const void* contents, std::size_t size, unsigned, xml_encoding) {
    // Shrinking to one entry keeps the root at its address, so n_ stays valid and only its
    // contents need resetting.
    nodes_.resize(1);
    *n_ = detail::Node{};
    n_->type = node_document;
    const std::string_view s(static_cast<const char*>(contents), size);
    xml_parse_result result;
    auto fail = [&](xml_parse_status status, size_t at) {
        result.status = status;
        result.offset = static_cast<std::ptrdiff_t>(at);
        return result;
    };
    detail::Node* current = n_;  // open elements are found through parent links: no recursion
    bool sawElement = false;
    size_t i = 0;
    while (i < s.size()) {
        if (s[i] != '<') {
            // With no further '<', find returns npos and min makes the text run to the end of the
            // buffer.
            const size_t end = std::min(s.find('<', i), s.size());
            const std::string_view text = s.substr(i, end - i);
            bool blank = true;
            // Tested on the raw bytes, before decoding: a text of just "&#32;" is not blank and is
            // kept as a single space.
            for (char c : text) blank = blank && isSpace(c);
            if (!blank)
                add(current, node_pcdata, static_cast<std::ptrdiff_t>(i))->value = decodeText(text, true);
            i = end;
            continue;
        }
        const std::string_view rest = s.substr(i);
        // The order of these tests matters: comment and CDATA openers also begin with "<!", and
        // would be taken for a doctype if that came first.
        if (rest.substr(0, 4) == "<!--") {
            // Searching from i + 4 keeps the opener's own dashes from serving as the end, as in
            // "<!-->".
            const size_t end = s.find("-->", i + 4);
            if (end == std::string_view::npos)
                return fail(status_bad_comment, i);
            i = end + 3;
        } else if (rest.substr(0, 9) == "<![CDATA[") {
            const size_t end = s.find("]]>", i + 9);
            if (end == std::string_view::npos)
                return fail(status_bad_cdata, i);
            // The offset is that of the content, past the nine-byte opener. Entities stay as
            // written here; only line ends change.
            add(current, node_cdata, static_cast<std::ptrdiff_t>(i + 9))->value =
                decodeText(s.substr(i + 9, end - i - 9), false);
            i = end + 3;
        } else if (rest.substr(0, 2) == "<!") {
            // A doctype, with an internal subset in brackets perhaps.
            int depth = 0;
            size_t k = i + 2;
            for (; k < s.size(); ++k) {
                // A '>' inside the brackets belongs to an inner declaration: in "<!DOCTYPE a
                // [<!ELEMENT a ANY>]>" the first is passed at depth 1 and the second ends the
                // doctype.
                if (s[k] == '[')
                    ++depth;
                else if (s[k] == ']')
                    --depth;
                else if (s[k] == '>' && depth <= 0)
                    break;
            }
            if (k >= s.size())
                return fail(status_bad_doctype, i);
            i = k + 1;
        } else if (rest.substr(0, 2) == "<?") {
            const size_t end = s.find("?>", i + 2);
            if (end == std::string_view::npos)
                return fail(status_bad_pi, i);
            i = end + 2;
        } else if (rest.substr(0, 2) == "</") {
            size_t k = i + 2;
            while (k < s.size() && !isNameEnd(s[k])) ++k;
            const std::string_view name = s.substr(i + 2, k - i - 2);
            while (k < s.size() && isSpace(s[k])) ++k;
            if (k >= s.size())
                return fail(status_end_element_mismatch, s.size() - 1);
            if (s[k] != '>')
                return fail(status_bad_end_element, k);
            // The root test comes first because a stray end tag has no open element to close, and
            // the root has no parent to go up to. "<a><b></a>" fails here at offset 8, the name in
            // the end tag.
            if (current == n_ || name != current->name)
                return fail(status_end_element_mismatch, i + 2);
            current = current->parent;
            i = k + 1;
        } else {
            size_t k = i + 1;
            while (k < s.size() && !isNameEnd(s[k])) ++k;
            // An empty name, as in "<>", "< a>" or a '<' that ends the input.
            if (k == i + 1)
                return fail(status_unrecognized_tag, i + 1);
            detail::Node* element = add(current, node_element, static_cast<std::ptrdiff_t>(i + 1));
            element->name = std::string(s.substr(i + 1, k - i - 1));
            sawElement = true;
            // Attributes are skipped, quoted values and all.
            char quote = 0;
            // Quotes are tracked so that the '>' in <a t="x>y"> does not end the tag. A '<'
            // outside quotes means the tag was never closed.
            for (; k < s.size(); ++k) {
                const char c = s[k];
                if (quote) {
                    if (c == quote)
                        quote = 0;
                } else if (c == '"' || c == '\'') {
                    quote = c;
                } else if (c == '>' || c == '<') {
                    break;
                }
            }
            if (k >= s.size() || s[k] == '<')
                return fail(status_bad_start_element, std::min(k, s.size() - 1));
            // An element closed by "/>" is already in the tree but does not become current, so
            // what follows is its sibling.
            const bool empty = s[k - 1] == '/';
            if (!empty)
                current = element;
            i = k + 1;
        }
    }
    if (current != n_)
        return fail(status_end_element_mismatch, s.empty() ? 0 : s.size() - 1);
    // Reached by empty input, or by input with nothing but text, comments and declarations.
    if (!sawElement)
        return fail(status_no_document_element, s.size());
    return result;
}

}  // namespace pugi
