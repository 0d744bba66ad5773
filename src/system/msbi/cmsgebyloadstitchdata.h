#pragma once
// Carries reference-counted objects of the storage packages. Every member is
// defined here: code that builds, reads or destroys the message includes the
// headers of the carried classes, whose counts it changes.
#include <cstdint>

#include "mmu/crcptr.h"
#include "msbi/tmsg.h"

namespace PCC {
class CCatalogNode;
}
namespace SDDI {
class CDeviceCatalogReader;
}

namespace MSBI {

class CMsgEbyLoadStitchData
    : public TMsg<CMsgEbyLoadStitchData, 2, "MsgEbyLoadStitchData", &IMsgHandler::onMsgEbyLoadStitchData> {
public:
    CMsgEbyLoadStitchData(const MMU::CRcPtr<SDDI::CDeviceCatalogReader>& reader,
                          const MMU::CRcPtr<PCC::CCatalogNode>& catalogNode)
        : catalogNode_(catalogNode), reader_(reader) {}

    const MMU::CRcPtr<PCC::CCatalogNode>& getCatalogNode() const { return catalogNode_; }
    const MMU::CRcPtr<SDDI::CDeviceCatalogReader>& getReader() const { return reader_; }

private:
    MMU::CRcPtr<PCC::CCatalogNode> catalogNode_;
    MMU::CRcPtr<SDDI::CDeviceCatalogReader> reader_;
};

}  // namespace MSBI
