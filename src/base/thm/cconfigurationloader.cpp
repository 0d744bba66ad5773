#include "thm/cconfigurationloader.h"

#include <cctype>
#include <cerrno>
#include <cstring>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <sstream>
#include <vector>

#include "tcsi/ctracesource.h"
#include "thm/cconfigurationitem.h"
#include "thm/thmtrace.h"
#include "ver/textutilities.h"

namespace THM {

namespace {

// The element tree of a small XML document: names, attributes and text.
struct Element {
    std::string name;
    std::vector<std::pair<std::string, std::string>> attributes;
    std::string text;
    std::vector<std::unique_ptr<Element>> children;
    bool consumed = false;

    const std::string* attribute(const char* attributeName) const {
        for (const auto& [key, value] : attributes) {
            if (VER::equalsIgnoreCase(key.c_str(), attributeName)) return &value;
        }
        return nullptr;
    }
};

class Parser {
public:
    explicit Parser(const std::string& text) : text_(text) {}

    std::unique_ptr<Element> parseDocument() {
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

    std::unique_ptr<Element> parseElement(int depth) {
        if (depth > kMaxDepth || !startsWith("<")) return nullptr;
        ++pos_;
        auto element = std::make_unique<Element>();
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

// The first not yet consumed element of that name below e, depth first.
Element* findChild(Element& e, const char* name) {
    for (auto& child : e.children) {
        if (child->consumed) continue;
        if (VER::equalsIgnoreCase(child->name.c_str(), name)) return child.get();
        if (Element* found = findChild(*child, name)) return found;
    }
    return nullptr;
}

bool readUnsigned(Element& value, const char* name, uint32_t& out) {
    Element* e = findChild(value, name);
    if (e == nullptr) return false;
    e->consumed = true;
    std::string text = e->text;
    VER::trimString(text);
    if (text.empty() || text[0] == '-' || text[0] == '+') return false;
    errno = 0;
    char* end = nullptr;
    const unsigned long long n = std::strtoull(text.c_str(), &end, 10);
    if (errno != 0 || *end != '\0' || n > 0xFFFFFFFFull) return false;
    out = static_cast<uint32_t>(n);
    return true;
}

bool readBool(Element& value, const char* name) {
    Element* e = findChild(value, name);
    if (e == nullptr) return false;
    e->consumed = true;
    std::string text = e->text;
    VER::trimString(text);
    VER::toLowerInPlace(text);
    return text == "true" || text == "false" || text == "1" || text == "0";
}

// Reads one entry; false (with the reason) when it cannot become an item.
bool readEntry(Element& entry, std::string& key, CConfigurationItem& item, std::string& reason) {
    Element* keyElement = findChild(entry, "Key");
    if (keyElement == nullptr) {
        reason = "no Key";
        return false;
    }
    keyElement->consumed = true;
    key = keyElement->text;
    VER::trimString(key);
    if (key.empty()) {
        reason = "empty Key";
        return false;
    }
    Element* value = findChild(entry, "Value");
    if (value == nullptr) {
        reason = "no Value";
        return false;
    }
    value->consumed = true;
    const std::string* type = value->attribute("TYPE");
    if (type == nullptr) type = value->attribute("v");
    if (type == nullptr || *type != CConfigurationItem::kClassName) {
        reason = "Value is not a " + std::string(CConfigurationItem::kClassName);
        return false;
    }
    uint32_t priority = 0, stackSize = 0, queueSize = 0;
    if (!readUnsigned(*value, "Priority", priority)) {
        reason = "bad or missing Priority";
        return false;
    }
    if (!readBool(*value, "Shareable")) {
        reason = "bad or missing Shareable";
        return false;
    }
    if (!readUnsigned(*value, "StackSize", stackSize)) {
        reason = "bad or missing StackSize";
        return false;
    }
    if (!readUnsigned(*value, "EventQueueSize", queueSize) || queueSize == 0) {
        reason = "bad or missing EventQueueSize";
        return false;
    }
    item.setPriority(priority);
    item.setStackSize(stackSize);
    item.setEventQueueSize(queueSize);
    return true;
}

}  // namespace

bool CConfigurationLoader::load(const std::string& path,
                                std::map<std::string, CConfigurationItem*>& map) {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        for (auto& [name, item] : map) delete item;
        map.clear();
        return false;
    }
    std::ostringstream text;
    text << file.rdbuf();
    return parse(text.str(), map);
}

bool CConfigurationLoader::parse(const std::string& text,
                                 std::map<std::string, CConfigurationItem*>& map) {
    for (auto& [name, item] : map) delete item;
    map.clear();
    std::unique_ptr<Element> root = Parser(text).parseDocument();
    if (!root) {
        traceText(TCSI::TL_ERROR, "CXMLENV2ObjStreamer: bad format error detected during xml parsing");
        return false;
    }
    Element* loader = VER::equalsIgnoreCase(root->name.c_str(), kClassName)
                          ? root.get()
                          : findChild(*root, kClassName);
    if (loader == nullptr) {
        traceText(TCSI::TL_ERROR,
                  std::string("CXMLENV2ObjStreamer failed to parse IComplexType: ") + kClassName);
        return true;
    }
    Element* entries = findChild(*loader, "SubsystemConfiguration");
    if (entries == nullptr) return true;
    int index = 0;
    for (auto& child : entries->children) {
        if (!VER::equalsIgnoreCase(child->name.c_str(), "e")) continue;
        ++index;
        std::string key;
        std::string reason;
        auto item = std::make_unique<CConfigurationItem>();
        if (!readEntry(*child, key, *item, reason)) {
            traceText(TCSI::TL_ERROR, std::string("ThreadOwnerData.xml: entry ") +
                                          std::to_string(index) +
                                          (key.empty() ? "" : " '" + key + "'") + " skipped: " +
                                          reason);
            continue;
        }
        if (map.count(key) != 0) continue;  // the first entry of a key wins
        map[key] = item.release();
    }
    return true;
}

}  // namespace THM
