#include "kwl/ckwl_cmp.h"

#include <cstdio>
#include <string>

#include "kwl/kwltrace.h"

namespace KWL {

void CKWL_CMP::handle(KWLI::CKWLPackagePtr package) {
    if (package.isNull() || !package->isValid() || package->getPayloadCount() < 1) return;
    const uint8_t field = package->getPayloadByte(0);
    if (trace.isEnabled(TCSI::TL_INFO)) {
        char text[8];
        std::snprintf(text, sizeof text, "0x%x", static_cast<unsigned>(field));
        trace(TCSI::TL_INFO, std::string("CMP Protocol field: ") + text);
    }
    switch (field >> 3) {
        case 0:
            sendIdentification(package);
            break;
        case 1:
            break;
        default:
            trace(TCSI::TL_ERROR, "CMP Protocol: unknown type: " + std::to_string(field >> 3));
    }
}

void CKWL_CMP::sendIdentification(const KWLI::CKWLPackagePtr& request) {
    std::string payload(1, '\x08');
    payload += kIdentification;
    payload.push_back('\0');
    send(makePackage(0, request->getSource(), payload));
}

}  // namespace KWL
