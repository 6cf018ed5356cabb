// The part of pugixml's interface the engine's property-list reader uses, for builds where the
// library itself is not available (the browser build): a small non-recursive XML reader with the
// same node model. Whitespace-only text, comments, processing instructions, the declaration and the
// doctype are dropped, entities and line ends decoded, as pugixml's default parse does.
#pragma once

#include <cstddef>
#include <deque>
#include <string>

namespace pugi {

enum xml_node_type { node_null, node_document, node_element, node_pcdata, node_cdata };

enum xml_parse_status {
    status_ok,
    status_bad_pi,
    status_bad_comment,
    status_bad_cdata,
    status_bad_doctype,
    status_bad_start_element,
    status_bad_attribute,
    status_bad_end_element,
    status_end_element_mismatch,
    status_unrecognized_tag,
    status_no_document_element,
};

enum xml_encoding { encoding_auto, encoding_utf8 };

constexpr unsigned parse_default = 0;

struct xml_parse_result {
    xml_parse_status status = status_ok;
    std::ptrdiff_t offset = 0;
    explicit operator bool() const { return status == status_ok; }
    const char* description() const;
};

namespace detail {
struct Node {
    xml_node_type type = node_null;
    std::string name;
    std::string value;
    std::ptrdiff_t offset = 0;
    Node* parent = nullptr;
    Node* firstChild = nullptr;
    Node* lastChild = nullptr;
    Node* nextSibling = nullptr;
};
}  // namespace detail

class xml_node {
public:
    xml_node() = default;
    explicit xml_node(detail::Node* n) : n_(n) {}
    explicit operator bool() const { return n_ != nullptr; }
    bool operator!() const { return n_ == nullptr; }
    xml_node_type type() const { return n_ ? n_->type : node_null; }
    const char* name() const { return n_ ? n_->name.c_str() : ""; }
    const char* value() const { return n_ ? n_->value.c_str() : ""; }
    xml_node first_child() const { return xml_node(n_ ? n_->firstChild : nullptr); }
    xml_node next_sibling() const { return xml_node(n_ ? n_->nextSibling : nullptr); }
    std::ptrdiff_t offset_debug() const { return n_ ? n_->offset : -1; }

protected:
    detail::Node* n_ = nullptr;
};

class xml_document : public xml_node {
public:
    xml_document();
    xml_document(const xml_document&) = delete;
    xml_document& operator=(const xml_document&) = delete;
    xml_parse_result load_buffer(const void* contents, std::size_t size, unsigned options = parse_default,
                                 xml_encoding encoding = encoding_auto);

private:
    detail::Node* add(detail::Node* parent, xml_node_type type, std::ptrdiff_t offset);
    std::deque<detail::Node> nodes_;
};

}  // namespace pugi
