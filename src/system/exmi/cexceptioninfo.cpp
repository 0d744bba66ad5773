#include "exmi/cexceptioninfo.h"

#include <cstring>

#include "fatal/assertionfailed.h"

namespace EXMI {

namespace {

struct Entry {
    int32_t number;
    const char* name;
};

// Sorted by name in ascending byte order; the position is also the order of
// the typed handler operations.
constexpr Entry kTable[CExceptionInfo::COUNT] = {
    {13, "EMM_Busy"},
    {14, "EMM_HwError"},
    {12, "EMM_NotAvailable"},
    {18, "MDC_NotReachable"},
    {17, "PDC_TouchOutOfRange"},
    {16, "SWC_UnavailableXAxis"},
    {15, "SWC_UnsuportedFunction"},
    {1, "TQX_Abort"},
    {8, "TQX_ConditionViolation"},
    {27, "TQX_CurrentOverload"},
    {30, "TQX_DataCatalogError"},
    {3, "TQX_DataError"},
    {24, "TQX_DataFormatError"},
    {23, "TQX_DataNotFound"},
    {6, "TQX_DqpError"},
    {5, "TQX_EbyError"},
    {22, "TQX_GoniometryFailure"},
    {2, "TQX_HwError"},
    {25, "TQX_IllegalSimultaneousMove"},
    {0, "TQX_Info"},
    {31, "TQX_LowMemory"},
    {28, "TQX_MainDriveBlocked"},
    {10, "TQX_MemoryPoolEmpty"},
    {11, "TQX_MemoryPoolLow"},
    {9, "TQX_OutOfMemory"},
    {21, "TQX_PositioningSpeedNotReached"},
    {29, "TQX_SerialBufferOverflow"},
    {4, "TQX_SewError"},
    {19, "TQX_ThreadBreak"},
    {20, "TQX_ThreadRunOut"},
    {26, "TQX_ThreadWatchdogDeadlineMissed"},
    {7, "TQX_UspError"},
};

constexpr const char* kUndefined = "UNDEF";

}  // namespace

const char* CExceptionInfo::getName(int32_t number) {
    for (const Entry& entry : kTable) {
        if (entry.number == number) return entry.name;
    }
    return kUndefined;
}

const char* CExceptionInfo::getNameAt(int32_t position) {
    if (position < 0 || position >= COUNT) return kUndefined;
    return kTable[position].name;
}

int32_t CExceptionInfo::getNumberAt(int32_t position) {
    if (position < 0 || position >= COUNT) return -1;
    return kTable[position].number;
}

int32_t CExceptionInfo::getCount() { return COUNT; }

int16_t CExceptionInfo::getPosition(const char* name) {
    TQX_CHECK(COUNT < 0xEFFF);
    if (name == nullptr) return -1;
    int32_t low = 0;
    int32_t high = COUNT - 1;
    while (low <= high) {
        const int32_t middle = (low + high) / 2;
        const int cmp = std::strcmp(kTable[middle].name, name);
        if (cmp < 0) {
            low = middle + 1;
        } else if (cmp > 0) {
            high = middle - 1;
        } else {
            return static_cast<int16_t>(middle);
        }
    }
    return -1;
}

}  // namespace EXMI
