#pragma once
// Carries reference-counted objects of the storage packages. Every member is
// defined here: code that builds, reads or destroys the message includes the
// headers of the carried classes, whose counts it changes.
#include <cstdint>

#include "mmu/crcptr.h"
#include "msbi/tmsg.h"

namespace SDDI {
class CDeviceCatalogWriter;
}

namespace MSBI {

class CMsgSewSaveCombination
    : public TMsg<CMsgSewSaveCombination, 29, "MsgSewSaveCombination", &IMsgHandler::onMsgSewSaveCombination> {
public:
    explicit CMsgSewSaveCombination(const MMU::CRcPtr<SDDI::CDeviceCatalogWriter>& writer) : writer_(writer) {}

    const MMU::CRcPtr<SDDI::CDeviceCatalogWriter>& getWriter() const { return writer_; }

private:
    MMU::CRcPtr<SDDI::CDeviceCatalogWriter> writer_;
};

}  // namespace MSBI
