#include "ver/cxmlelementtree.h"

#include <cctype>
#include <cstring>

namespace VER {

namespace {

class Parser {
public:
    explicit Parser(const std::string& text) : text_(text) {}

    std::unique_ptr<CXmlElement> parseDocument() {
        skipMisc();
        auto root = parseElement(0);
        if (!root) return nullptr;
        skipMisc();
        return pos_ == text_.size() ? std::move(root) : nullptr;
    }

private:
    static constexpr int kMaxDepth = 64;

    bool startsWith(const char* s) const { return text_.compare(pos_, std::strlen(s), s) == 0; }
    void skipSpace() {
        while (pos_ < text_.size() && std::isspace(static_cast<unsigned char>(text_[pos_]))) ++pos_;
    }
    bool skipPast(const char* end) {
        const std::size_t at = text_.find(end, pos_);
        if (at == std::string::npos) return false;
        pos_ = at + std::strlen(end);
        return true;
    }
    // Declarations, comments and white space between elements.
    bool skipMisc() {
        for (;;) {
            skipSpace();
            if (startsWith("<?")) {
                if (!skipPast("?>")) return false;
            } else if (startsWith("<!--")) {
                if (!skipPast("-->")) return false;
            } else {
                return true;
            }
        }
    }
    bool readName(std::string& name) {
        const std::size_t start = pos_;
        while (pos_ < text_.size()) {
            const char c = text_[pos_];
            if (std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == ':' || c == '-' ||
                c == '.') {
                ++pos_;
            } else {
                break;
            }
        }
        name = text_.substr(start, pos_ - start);
        return !name.empty();
    }
    static std::string decode(const std::string& raw) {
        std::string out;
        for (std::size_t i = 0; i < raw.size(); ++i) {
            if (raw[i] == '&') {
                static const std::pair<const char*, char> kEntities[] = {
                    {"&lt;", '<'}, {"&gt;", '>'}, {"&amp;", '&'}, {"&quot;", '"'}, {"&apos;", '\''}};
                bool done = false;
                for (const auto& [entity, c] : kEntities) {
                    if (raw.compare(i, std::strlen(entity), entity) == 0) {
                        out += c;
                        i += std::strlen(entity) - 1;
                        done = true;
                        break;
                    }
                }
                if (!done) out += raw[i];
            } else {
                out += raw[i];
            }
        }
        return out;
    }

    std::unique_ptr<CXmlElement> parseElement(int depth) {
        if (depth > kMaxDepth || !startsWith("<")) return nullptr;
        ++pos_;
        auto element = std::make_unique<CXmlElement>();
        if (!readName(element->name)) return nullptr;
        for (;;) {
            skipSpace();
            if (startsWith("/>")) {
                pos_ += 2;
                return element;
            }
            if (startsWith(">")) {
                ++pos_;
                break;
            }
            std::string key;
            if (!readName(key)) return nullptr;
            skipSpace();
            if (!startsWith("=")) return nullptr;
            ++pos_;
            skipSpace();
            if (pos_ >= text_.size() || (text_[pos_] != '"' && text_[pos_] != '\'')) return nullptr;
            const char quote = text_[pos_++];
            const std::size_t end = text_.find(quote, pos_);
            if (end == std::string::npos) return nullptr;
            element->attributes.emplace_back(key, decode(text_.substr(pos_, end - pos_)));
            pos_ = end + 1;
        }
        for (;;) {
            const std::size_t lt = text_.find('<', pos_);
            if (lt == std::string::npos) return nullptr;
            element->text += decode(text_.substr(pos_, lt - pos_));
            pos_ = lt;
            if (startsWith("<!--")) {
                if (!skipPast("-->")) return nullptr;
            } else if (startsWith("</")) {
                pos_ += 2;
                std::string closing;
                if (!readName(closing) || closing != element->name) return nullptr;
                skipSpace();
                if (!startsWith(">")) return nullptr;
                ++pos_;
                return element;
            } else {
                auto child = parseElement(depth + 1);
                if (!child) return nullptr;
                element->children.push_back(std::move(child));
            }
        }
    }

    const std::string& text_;
    std::size_t pos_ = 0;
};

}  // namespace

std::unique_ptr<CXmlElement> parseXmlDocument(const std::string& text) { return Parser(text).parseDocument(); }

// The first not yet consumed element of that name below e, depth first.
CXmlElement* findChild(CXmlElement& e, const char* name) {
    for (auto& child : e.children) {
        if (child->consumed) continue;
        if (VER::equalsIgnoreCase(child->name.c_str(), name)) return child.get();
        if (CXmlElement* found = findChild(*child, name)) return found;
    }
    return nullptr;
}


}  // namespace VER
