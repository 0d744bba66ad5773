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

class CMsgSewLoadAndInsertCombination
    : public TMsg<CMsgSewLoadAndInsertCombination, 25, "MsgSewLoadAndInsertCombination",
                  &IMsgHandler::onMsgSewLoadAndInsertCombination> {
public:
    CMsgSewLoadAndInsertCombination(const MMU::CRcPtr<SDDI::CDeviceCatalogReader>& reader, int32_t insertAfterIndex)
        : insertAfterIndex_(insertAfterIndex), reader_(reader) {}

    BTI::ITypedWriter& streamFields(BTI::ITypedWriter& writer) const override {
        return writer << "InsertAfterIndex: " << insertAfterIndex_;
    }

    int32_t getInsertAfterIndex() const { return insertAfterIndex_; }
    const MMU::CRcPtr<SDDI::CDeviceCatalogReader>& getReader() const { return reader_; }

private:
    int32_t insertAfterIndex_;
    MMU::CRcPtr<SDDI::CDeviceCatalogReader> reader_;
};

}  // namespace MSBI
