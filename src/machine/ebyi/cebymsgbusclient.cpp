/*
 * Wraps the reader and its catalogue node in one bus message and posts it. The result is false
 * when there is no bus manager or no bus, and otherwise what sendMsg reports.
 */
#include "ebyi/cebymsgbusclient.h"

#include "msbi/cmsgebyloadstitchdata.h"
#include "msbi/imsgbus.h"
#include "msbi/imsgbusmgr.h"
#include "pcc/ccatalognode.h"
#include "sddi/cdevicecatalogreader.h"

namespace EBYI {

bool CEBYMsgBusClient::postLoadStitchData(const MMU::CRcPtr<SDDI::CDeviceCatalogReader>& reader,
                                          const MMU::CRcPtr<PCC::CCatalogNode>& catalogNode) {
    MSBI::IMsgBusMGR* manager = MSBI::IMsgBusMGR::instance();
    MSBI::IMsgBus* bus = manager != nullptr ? manager->getMsgBus() : nullptr;
    if (bus == nullptr) return false;
    return bus->sendMsg(new MSBI::CMsgEbyLoadStitchData(reader, catalogNode));
}

}  // namespace EBYI
