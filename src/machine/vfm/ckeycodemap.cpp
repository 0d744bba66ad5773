#include "vfm/ckeycodemap.h"

#include <algorithm>
#include <mutex>

#include "plai/ipersistencemgr.h"
#include "seri/attributes.h"
#include "seri/isercontext.h"
#include "fatal/assertionfailed.h"
#include "tcsi/ctracesource.h"
#include "vfm/ckeycodemapentry.h"
#include "vfm/vfmtrace.h"

namespace VFM {

namespace {

std::mutex gCreateMutex;
std::mutex gInstanceMutex;
CKeyCodeMap* gInstance = nullptr;
}  // namespace

CKeyCodeMap* CKeyCodeMap::getInstance() {
    // Two first callers at once: the second waits for the first one's map.
    std::lock_guard<std::mutex> creating(gCreateMutex);
    {
        std::lock_guard<std::mutex> lock(gInstanceMutex);
        if (gInstance != nullptr) return gInstance;
    }
    return createInstance();
}

CKeyCodeMap* CKeyCodeMap::createInstance() {
    {
        std::lock_guard<std::mutex> lock(gInstanceMutex);
        TQX_CHECK(gInstance == nullptr);
    }
    // Loading blocks on the persistence manager: not under the instance lock.
    auto* map = new CKeyCodeMap();
    std::lock_guard<std::mutex> lock(gInstanceMutex);
    gInstance = map;
    return map;
}

void CKeyCodeMap::destroyInstance() {
    CKeyCodeMap* map = nullptr;
    {
        std::lock_guard<std::mutex> lock(gInstanceMutex);
        map = gInstance;
        gInstance = nullptr;
    }
    delete map;
}

CKeyCodeMap::CKeyCodeMap() {
    if (PLAI::IPersistenceMGR* persistence = PLAI::IPersistenceMGR::getInstance()) {
        (void)persistence->loadObject(*this);  // reading sorts the entries
    }
}

CKeyCodeMap::~CKeyCodeMap() {
    for (CKeyCodeMapEntry* entry : entries_) delete entry;
}

void CKeyCodeMap::describeAttributes(SERI::ISerContext& context) {
    SERI::addCollection(context, "Entries", entries_, this);
    // After a read the entries are in stored order; every reader sorts them once.
    sortEntries();
}

SERI::IComplexType* CKeyCodeMap::create(const std::string& className) {
    // The map is read from a stored file: another class fails the read, not the program.
    if (className != CKeyCodeMapEntry::kClassName) {
        trace(TCSI::TL_ERROR, "CKeyCodeMap: unknown entry class " + className);
        return nullptr;
    }
    return new CKeyCodeMapEntry();
}

void CKeyCodeMap::sortEntries() {
    std::stable_sort(entries_.begin(), entries_.end(), [](const CKeyCodeMapEntry* a, const CKeyCodeMapEntry* b) {
        TQX_CHECK(a != nullptr && b != nullptr);
        return a->getVirtualFunctionCode() < b->getVirtualFunctionCode();
    });
}

const CKeyCodeMapEntry* CKeyCodeMap::findEntry(int32_t functionCode) const {
    const uint16_t code = static_cast<uint16_t>(functionCode);
    int32_t low = 0;
    int32_t high = static_cast<int32_t>(entries_.size()) - 1;
    while (high >= low) {
        const int32_t middle = (low + high) / 2;
        const uint16_t here = entries_[static_cast<size_t>(middle)]->getVirtualFunctionCode();
        if (here < code) {
            low = middle + 1;
        } else if (code < here) {
            high = middle - 1;
        } else {
            return entries_[static_cast<size_t>(middle)];
        }
    }
    return nullptr;
}

bool CKeyCodeMap::hasKeyCode(int32_t functionCode, uint16_t keyCode) const {
    const uint16_t code = static_cast<uint16_t>(functionCode);
    for (const CKeyCodeMapEntry* entry : entries_) {
        if (entry->getVirtualFunctionCode() != code) continue;
        const std::vector<uint16_t>& keys = entry->getKeyCodes();
        if (std::find(keys.begin(), keys.end(), keyCode) != keys.end()) return true;
    }
    return false;
}

}  // namespace VFM
