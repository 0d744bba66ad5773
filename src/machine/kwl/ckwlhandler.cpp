/*
 * Builds outgoing packages as an eight-byte header followed by the payload, with appendHalves()
 * coding the length and both addresses.
 */
#include "kwl/ckwlhandler.h"

#include <algorithm>

namespace KWL {

// 300 becomes 2 and 44; 14 bits are kept, so the range is 0 to 16383.
void CKWLHandler::appendHalves(std::string& bytes, int32_t value) {
    bytes.push_back(static_cast<char>((value >> 7) & 0x7F));
    bytes.push_back(static_cast<char>(value & 0x7F));
}

KWLI::CKWLPackagePtr CKWLHandler::makePackage(int32_t protocol, int32_t destination, const std::string& payload) {
    std::string bytes;
    bytes.reserve(payload.size() + 8);
    bytes.push_back(static_cast<char>(KWLI::CKWLPackage::kStartByte));
    bytes.push_back(static_cast<char>(0x20 | (protocol & 0x1F)));
    appendHalves(bytes, static_cast<int32_t>(payload.size()));
    appendHalves(bytes, 0);
    // A negative destination becomes address 0.
    appendHalves(bytes, std::max(destination, 0));
    bytes += payload;
    return KWLI::CKWLPackagePtr(new KWLI::CKWLPackage(std::move(bytes)));
}

}  // namespace KWL
