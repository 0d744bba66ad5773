/*
 * Rejects a port without a callback when it is built, and words the reason for refusing a record.
 */
#include "spdi/iprotokollport.h"

#include "fatal/assertionfailed.h"

namespace SPDI {

IProtokollPort::IProtokollPort(uint8_t portNumber, IProtokollCB* callback)
    : portNumber_(portNumber), callback_(callback) {
    TQX_CHECK(callback != nullptr);
}

std::string IProtokollPort::describeHead(ERecord kind, uint64_t limit) {
    // Every kind but eNoRoom, eWhole included, gets the text with the limit.
    if (kind == ERecord::eNoRoom) return "the requests received before it leave no room for it";
    return "its record runs on beyond the limit of " + std::to_string(limit) + " bytes";
}

}  // namespace SPDI
