#pragma once
// Carries reference-counted objects of the storage packages. Every member is
// defined here: code that builds, reads or destroys the message includes the
// headers of the carried classes, whose counts it changes.
#include <cstdint>

#include "mmu/crcptr.h"
#include "msbi/tmsg.h"

namespace SDDI {
class CDeviceCatalogReader;
}

namespace MSBI {

class CMsgSewLoadNewCombination
    : public TMsg<CMsgSewLoadNewCombination, 24, "MsgSewLoadNewCombination", &IMsgHandler::onMsgSewLoadNewCombination> {
public:
    explicit CMsgSewLoadNewCombination(const MMU::CRcPtr<SDDI::CDeviceCatalogReader>& reader) : reader_(reader) {}

    const MMU::CRcPtr<SDDI::CDeviceCatalogReader>& getReader() const { return reader_; }

private:
    MMU::CRcPtr<SDDI::CDeviceCatalogReader> reader_;
};

}  // namespace MSBI
