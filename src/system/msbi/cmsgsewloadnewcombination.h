#pragma once
// Carries reference-counted objects of the storage packages. Every member is
// defined here: code that builds, reads or destroys the message includes the
// headers of the carried classes, whose counts it changes.
#include <cstdint>

#include "mmu/crcptr.h"
#include "msbi/cmsg.h"
#include "msbi/imsghandler.h"

namespace SDDI {
class CDeviceCatalogReader;
}

namespace MSBI {

class CMsgSewLoadNewCombination : public CMsg {
public:
    static constexpr int32_t TYPE = 24;

    explicit CMsgSewLoadNewCombination(const MMU::CRcPtr<SDDI::CDeviceCatalogReader>& reader) : reader_(reader) {}

    const char* getName() const override { return "MsgSewLoadNewCombination"; }
    int32_t getType() const override { return TYPE; }
    void accept(IMsgHandler* handler) override { handler->onMsgSewLoadNewCombination(this); }

    const MMU::CRcPtr<SDDI::CDeviceCatalogReader>& getReader() const { return reader_; }

private:
    MMU::CRcPtr<SDDI::CDeviceCatalogReader> reader_;
};

}  // namespace MSBI
