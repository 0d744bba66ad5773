#pragma once
// The package's bus client. It enables no bus type, so the bus never delivers
// to it; the package uses it for postLoadStitchData only.
#include "mmu/crcptr.h"
#include "msbi/cmsgbusclient.h"

namespace PCC {
class CCatalogNode;
}
namespace SDDI {
class CDeviceCatalogReader;
}

namespace EBYI {

class CEBYMsgBusClient : public MSBI::CMsgBusClient {
public:
    explicit CEBYMsgBusClient(OMThread* thread) : MSBI::CMsgBusClient(thread) {}
    const char* getName() override { return "EBYI"; }

    // Posts the opened design file (bus type 2) to the clients that load designs;
    // false when there is no bus.
    static bool postLoadStitchData(const MMU::CRcPtr<SDDI::CDeviceCatalogReader>& reader,
                                   const MMU::CRcPtr<PCC::CCatalogNode>& catalogNode);
};

}  // namespace EBYI
