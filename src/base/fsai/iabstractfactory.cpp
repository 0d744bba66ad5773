/*
 * Holds the published facade in an atomic pointer and decides which paths name the program's own
 * files. isOwnFile judges the path twice, as given and as the facade's workingPath resolves it, so
 * a link or another spelling is caught as well. The helpers reduce a path to its first or last
 * name in lower case before any comparison. Without a published facade, only the checks on the
 * given name remain.
 */
#include "fsai/iabstractfactory.h"

#include <algorithm>
#include <atomic>
#include <cctype>

#include "fatal/assertionfailed.h"

namespace FSAI {

namespace {
std::atomic<IAbstractFactory*> gInstance{nullptr};

// The entries here and in kOwnEndings must be lower case, because they are compared with names
// already lowered.
constexpr const char* kOwnFiles[] = {
    "eeprom", "parameeprombackup.bin", "threadownerdata.xml", "checkreadwrite.txt", "logdata.log", "logdata.bak"};
constexpr const char* kOwnEndings[] = {".oba", ".zip"};

bool endsWith(const std::string& text, const std::string& end) {
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

std::string lowerCase(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

// The last name of a path, in lower case ("" after a trailing separator).
std::string lastName(std::string path) {
    IAbstractFactory::toForwardSlashes(path);
    // The colon also separates, so "C:eeprom" gives "eeprom".
    const std::size_t at = path.find_last_of("/:");
    return lowerCase(at == std::string::npos ? path : path.substr(at + 1));
}

// The first name of a path other than ".", in lower case.
std::string firstName(const std::string& path) {
    for (std::size_t at = 0; at < path.size();) {
        const std::size_t slash = path.find('/', at);
        const std::string name = path.substr(at, slash == std::string::npos ? std::string::npos : slash - at);
        // Empty and "." parts are skipped: "./Factory/a.xml" first yields ".", then "factory" is
        // returned.
        if (!name.empty() && name != ".") return lowerCase(name);
        if (slash == std::string::npos) break;
        at = slash + 1;
    }
    return {};
}
}  // namespace

bool IAbstractFactory::exists(const std::string& path) {
    FileEnumeratorPtr listing = enumerate(path);
    // An enumerator is required even for a path that matches nothing; the answer comes from
    // isValid.
    TQX_CHECK(!listing.isNull());
    return listing->isValid();
}

void IAbstractFactory::setInstance(IAbstractFactory* facade) {
    TQX_CHECK(facade != nullptr && gInstance.load() == nullptr);
    gInstance.store(facade);
}

IAbstractFactory* IAbstractFactory::getInstance() { return gInstance.load(); }

// The exchange empties the pointer before the deletion, so getInstance already returns null while
// the destructor runs; with nothing published this does nothing.
void IAbstractFactory::deleteInstance() { delete gInstance.exchange(nullptr); }

void IAbstractFactory::toForwardSlashes(std::string& path) {
    for (char& c : path)
        if (c == '\\') c = '/';
}

std::string IAbstractFactory::workingPath(const std::string& path) {
    std::string p = path;
    toForwardSlashes(p);
    return p;
}

bool IAbstractFactory::isKeptAsideName(const std::string& name) {
    const std::string lower = lowerCase(name);
    // The last occurrence counts: "a.damaged-2" leaves "-2" and matches, while "a.damaged.xml"
    // leaves ".xml" and "a.damaged-" leaves a bare "-", and both fail.
    const std::size_t at = lower.rfind(KEPT_ASIDE_SUFFIX);
    if (at == std::string::npos) return false;
    // Nothing after the suffix, or "-" and a number.
    const std::string rest = lower.substr(at + std::char_traits<char>::length(KEPT_ASIDE_SUFFIX));
    if (rest.empty()) return true;
    return rest.size() > 1 && rest[0] == '-' &&
           std::all_of(rest.begin() + 1, rest.end(), [](unsigned char c) { return std::isdigit(c) != 0; });
}

bool IAbstractFactory::isOwnFile(const std::string& path) {
    IAbstractFactory* files = getInstance();
    const std::string resolved = files != nullptr ? files->workingPath(path) : std::string();
    const std::string name = lastName(path);
    for (const std::string& leaf : {name, lastName(resolved)}) {
        // Empty for a trailing separator, or when there is no resolved path.
        if (leaf.empty()) continue;
        for (const char* own : kOwnFiles)
            if (leaf == own) return true;
        for (const char* ending : kOwnEndings)
            if (endsWith(leaf, ending)) return true;
        if (isKeptAsideName(leaf)) return true;
    }
    if (files == nullptr) return false;
    if (firstName(resolved) == lowerCase(FACTORY_FOLDER)) return true;
    // An ".xml" name counts only while the file exists, so a new one may still be created.
    return endsWith(name, ".xml") && files->exists(path);
}

}  // namespace FSAI
