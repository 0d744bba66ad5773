#include "pari/cparaminfo.h"

#include "fatal/assertionfailed.h"

#include "pari/paramcatalogtables.h"

namespace PARI {

namespace {

constexpr const char* kUndef = "UNDEF";
constexpr uint16_t kSearchLimit = 0xEFFF;

// Byte-wise comparison as unsigned bytes; a prefix sorts first.
int compareNames(const char* a, const char* b) {
    const auto* pa = reinterpret_cast<const unsigned char*>(a);
    const auto* pb = reinterpret_cast<const unsigned char*>(b);
    while (*pa != 0 && *pa == *pb) {
        ++pa;
        ++pb;
    }
    return static_cast<int>(*pa) - static_cast<int>(*pb);
}

const CParamInfo::CEntry* entryOfId(uint16_t id) {
    const int16_t pos = CParamInfo::findIndexOfId(kIdIndex, static_cast<int16_t>(id), kCatalogCount);
    if (pos < 0) return nullptr;
    return &kEntryTable[kIdIndex[pos].index];
}

}  // namespace

int16_t CParamInfo::findIndexOfId(const CIdIndexEntry* table, int16_t id, uint16_t count) {
    TQX_CHECK(count < kSearchLimit);
    int32_t low = 0;
    int32_t high = static_cast<int32_t>(count) - 1;
    while (low <= high) {
        const int32_t mid = (low + high) / 2;
        if (table[mid].id < id) {
            low = mid + 1;
        } else if (table[mid].id > id) {
            high = mid - 1;
        } else {
            return static_cast<int16_t>(mid);
        }
    }
    return -1;
}

int16_t CParamInfo::findIndexOfName(const CEntry* table, const char* name, uint16_t count) {
    TQX_CHECK(count < kSearchLimit);
    if (name == nullptr) return -1;
    int32_t low = 0;
    int32_t high = static_cast<int32_t>(count) - 1;
    while (low <= high) {
        const int32_t mid = (low + high) / 2;
        const int cmp = compareNames(table[mid].name, name);
        if (cmp < 0) {
            low = mid + 1;
        } else if (cmp > 0) {
            high = mid - 1;
        } else {
            return static_cast<int16_t>(mid);
        }
    }
    return -1;
}

const char* CParamInfo::getName(uint16_t id) {
    const CEntry* e = entryOfId(id);
    return e != nullptr ? e->name : kUndef;
}

int16_t CParamInfo::getId(const char* name) {
    const int16_t pos = findIndexOfName(kEntryTable, name, kCatalogCount);
    return pos < 0 ? int16_t{-1} : kEntryTable[pos].id;
}

uint32_t CParamInfo::getType(uint16_t id) {
    const CEntry* e = entryOfId(id);
    return e != nullptr ? e->type : 0;
}

uint32_t CParamInfo::getFlags(uint16_t id) {
    const CEntry* e = entryOfId(id);
    return e != nullptr ? e->flags : UNKNOWN_FLAGS;
}

bool CParamInfo::exists(uint16_t id) { return entryOfId(id) != nullptr; }

const char* CParamInfo::getNameOfIndex(int16_t index) {
    if (index < 0 || index >= kCatalogCount) return kUndef;
    return kEntryTable[index].name;
}

}  // namespace PARI
