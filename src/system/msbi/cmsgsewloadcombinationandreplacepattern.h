#pragma once
// Carries reference-counted objects of the storage packages. Every member is
// defined here: code that builds, reads or destroys the message includes the
// headers of the carried classes, whose counts it changes.
#include <cstdint>

#include "mmu/crcptr.h"
#include "bti/itypedwriter.h"
#include "msbi/cmsg.h"
#include "msbi/imsghandler.h"

namespace SDDI {
class CDeviceCatalogReader;
}

namespace MSBI {

class CMsgSewLoadCombinationAndReplacePattern : public CMsg {
public:
    static constexpr int32_t TYPE = 26;

    CMsgSewLoadCombinationAndReplacePattern(const MMU::CRcPtr<SDDI::CDeviceCatalogReader>& reader, int32_t replaceIndex)
        : reader_(reader), replaceIndex_(replaceIndex) {}

    const char* getName() const override { return "MsgSewLoadCombinationAndReplacePattern"; }
    int32_t getType() const override { return TYPE; }
    void accept(IMsgHandler* handler) override { handler->onMsgSewLoadCombinationAndReplacePattern(this); }
    BTI::ITypedWriter& streamFields(BTI::ITypedWriter& writer) const override {
        return writer << "ReplaceIndex: " << replaceIndex_;
    }

    const MMU::CRcPtr<SDDI::CDeviceCatalogReader>& getReader() const { return reader_; }
    int32_t getReplaceIndex() const { return replaceIndex_; }

private:
    MMU::CRcPtr<SDDI::CDeviceCatalogReader> reader_;
    int32_t replaceIndex_;
};

}  // namespace MSBI
