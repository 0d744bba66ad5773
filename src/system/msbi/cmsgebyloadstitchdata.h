#pragma once
// Carries reference-counted objects of the storage packages. Every member is
// defined here: code that builds, reads or destroys the message includes the
// headers of the carried classes, whose counts it changes.
#include <cstdint>

#include "mmu/crcptr.h"
#include "msbi/cmsg.h"
#include "msbi/imsghandler.h"

namespace PCC {
class CCatalogNode;
}
namespace SDDI {
class CDeviceCatalogReader;
}

namespace MSBI {

class CMsgEbyLoadStitchData : public CMsg {
public:
    static constexpr int32_t TYPE = 2;

    CMsgEbyLoadStitchData(const MMU::CRcPtr<SDDI::CDeviceCatalogReader>& reader,
                          const MMU::CRcPtr<PCC::CCatalogNode>& catalogNode)
        : catalogNode_(catalogNode), reader_(reader) {}

    const char* getName() const override { return "MsgEbyLoadStitchData"; }
    int32_t getType() const override { return TYPE; }
    void accept(IMsgHandler* handler) override { handler->onMsgEbyLoadStitchData(this); }

    const MMU::CRcPtr<PCC::CCatalogNode>& getCatalogNode() const { return catalogNode_; }
    const MMU::CRcPtr<SDDI::CDeviceCatalogReader>& getReader() const { return reader_; }

private:
    MMU::CRcPtr<PCC::CCatalogNode> catalogNode_;
    MMU::CRcPtr<SDDI::CDeviceCatalogReader> reader_;
};

}  // namespace MSBI
