#include "kwli/cmsgkwlpackage.h"

#include <cstdio>
#include <string>

#include "msgi/imsgsender.h"
#include "tcsi/ctracesource.h"
#include "tcsi/ctracewriter.h"

namespace KWLI {

void CMsgKWLPackage::traceSend(TCSI::CTraceSource& source) {
    if (!source.isTraceEnabled(TCSI::TL_INFO)) return;
    std::string line = std::to_string(getSerialNumber()) + " >>> ";
    if (MSGI::IMsgSender* sender = getSender()) line += sender->getName();
    line += ": ";
    if (CKWLPackage* package = package_.get()) {
        char hex[4];
        for (char byte : package->getData()) {
            std::snprintf(hex, sizeof hex, "%02X ", static_cast<unsigned>(static_cast<uint8_t>(byte)));
            line += hex;
        }
    }
    if (package_.isNull() || !package_->isValid()) line += "invalid package";
    TCSI::CTraceWriterPtr writer = source.getTraceWriter(TCSI::TL_INFO, TCSI::TC_OUT);
    if (!writer.isNull()) *writer << line;
}

}  // namespace KWLI
