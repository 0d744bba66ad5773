#pragma once
// Carries reference-counted objects of the storage packages. Every member is
// defined here: code that builds, reads or destroys the message includes the
// headers of the carried classes, whose counts it changes.
#include <cstdint>

#include "mmu/crcptr.h"
#include "bti/itypedwriter.h"
#include "msbi/tmsg.h"

namespace SDDI {
class CDeviceCatalogReader;
}

namespace MSBI {

class CMsgSewLoadCombinationAndReplacePattern
    : public TMsg<CMsgSewLoadCombinationAndReplacePattern, 26, "MsgSewLoadCombinationAndReplacePattern",
                  &IMsgHandler::onMsgSewLoadCombinationAndReplacePattern> {
public:
    CMsgSewLoadCombinationAndReplacePattern(const MMU::CRcPtr<SDDI::CDeviceCatalogReader>& reader, int32_t replaceIndex)
        : reader_(reader), replaceIndex_(replaceIndex) {}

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
