#pragma once
// Base of the per-package protocol handlers: one handles one package addressed
// to the interpreter and sends its answers as CMsgKWLPackage.
#include <cstdint>
#include <string>

#include "kwli/cmsgkwlpackage.h"

namespace KWL {

class CKWLHandler : public KWLI::CMsgKWLPackage::CMsgKWLPackageSender {
public:
    virtual ~CKWLHandler() = default;
    virtual void handle(KWLI::CKWLPackagePtr package) = 0;

    // A package from the interpreter (source 0) to destination, with the
    // extended header: 0xAA, 0x20 | protocol, the payload length and the
    // addresses in 7-bit halves, then the payload.
    static KWLI::CKWLPackagePtr makePackage(int32_t protocol, int32_t destination, const std::string& payload);
    // A number as two 7-bit halves, high half first.
    static void appendHalves(std::string& bytes, int32_t value);
};

}  // namespace KWL
