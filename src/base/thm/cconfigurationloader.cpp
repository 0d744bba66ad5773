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
#include "ver/cxmlelementtree.h"
#include "ver/textutilities.h"

namespace THM {

namespace {

using VER::CXmlElement;
using VER::findChild;

bool readUnsigned(CXmlElement& value, const char* name, uint32_t& out) {
    CXmlElement* e = findChild(value, name);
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

bool readBool(CXmlElement& value, const char* name) {
    CXmlElement* e = findChild(value, name);
    if (e == nullptr) return false;
    e->consumed = true;
    std::string text = e->text;
    VER::trimString(text);
    VER::toLowerInPlace(text);
    return text == "true" || text == "false" || text == "1" || text == "0";
}

// Reads one entry; false (with the reason) when it cannot become an item.
bool readEntry(CXmlElement& entry, std::string& key, CConfigurationItem& item, std::string& reason) {
    CXmlElement* keyElement = findChild(entry, "Key");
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
    CXmlElement* value = findChild(entry, "Value");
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
    std::unique_ptr<CXmlElement> root = VER::parseXmlDocument(text);
    if (!root) {
        traceText(TCSI::TL_ERROR, "CXMLENV2ObjStreamer: bad format error detected during xml parsing");
        return false;
    }
    CXmlElement* loader = VER::equalsIgnoreCase(root->name.c_str(), kClassName)
                          ? root.get()
                          : findChild(*root, kClassName);
    if (loader == nullptr) {
        traceText(TCSI::TL_ERROR,
                  std::string("CXMLENV2ObjStreamer failed to parse IComplexType: ") + kClassName);
        return true;
    }
    CXmlElement* entries = findChild(*loader, "SubsystemConfiguration");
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
