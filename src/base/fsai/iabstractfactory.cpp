#include "fsai/iabstractfactory.h"

#include <algorithm>
#include <atomic>
#include <cctype>

#include "fatal/assertionfailed.h"

namespace FSAI {

namespace {
std::atomic<IAbstractFactory*> gInstance{nullptr};

constexpr const char* kOwnFiles[] = {
    "eeprom", "parameeprombackup.bin", "threadownerdata.xml", "checkreadwrite.txt", "logdata.log", "logdata.bak"};
constexpr const char* kOwnEndings[] = {".oba", ".zip"};

bool endsWith(const std::string& text, const std::string& end) {
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}
}  // namespace

bool IAbstractFactory::exists(const std::string& path) {
    FileEnumeratorPtr listing = enumerate(path);
    TQX_CHECK(!listing.isNull());
    return listing->isValid();
}

void IAbstractFactory::setInstance(IAbstractFactory* facade) {
    TQX_CHECK(facade != nullptr && gInstance.load() == nullptr);
    gInstance.store(facade);
}

IAbstractFactory* IAbstractFactory::getInstance() { return gInstance.load(); }

void IAbstractFactory::deleteInstance() { delete gInstance.exchange(nullptr); }

void IAbstractFactory::toForwardSlashes(std::string& path) {
    for (char& c : path)
        if (c == '\\') c = '/';
}

bool IAbstractFactory::isOwnFile(const std::string& path) {
    std::string name = path;
    toForwardSlashes(name);
    name = name.substr(name.find_last_of("/:") == std::string::npos ? 0 : name.find_last_of("/:") + 1);
    std::transform(name.begin(), name.end(), name.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (name.empty()) return false;
    for (const char* own : kOwnFiles)
        if (name == own) return true;
    for (const char* ending : kOwnEndings)
        if (endsWith(name, ending)) return true;
    IAbstractFactory* files = getInstance();
    return endsWith(name, ".xml") && files != nullptr && files->exists(path);
}

}  // namespace FSAI
