#pragma once
// Carries reference-counted objects of the storage packages. Every member is
// defined here: code that builds, reads or destroys the message includes the
// headers of the carried classes, whose counts it changes.
#include <cstdint>

#include "mmu/crcptr.h"
#include "msbi/cmsg.h"
#include "msbi/imsghandler.h"

namespace SDDI {
class CDeviceCatalogWriter;
}

namespace MSBI {

class CMsgSewSaveCombination : public CMsg {
public:
    static constexpr int32_t TYPE = 29;

    explicit CMsgSewSaveCombination(const MMU::CRcPtr<SDDI::CDeviceCatalogWriter>& writer) : writer_(writer) {}

    const char* getName() const override { return "MsgSewSaveCombination"; }
    int32_t getType() const override { return TYPE; }
    void accept(IMsgHandler* handler) override { handler->onMsgSewSaveCombination(this); }

    const MMU::CRcPtr<SDDI::CDeviceCatalogWriter>& getWriter() const { return writer_; }

private:
    MMU::CRcPtr<SDDI::CDeviceCatalogWriter> writer_;
};

}  // namespace MSBI
