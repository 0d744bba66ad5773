#pragma once
// The data exchange's message-bus client and message endpoint: it follows the
// parameters the host subscribed to and whether embroidery may run, sends
// parameter changes, and hands stitched-out designs to the embroidery side.
// All its receivers run on the manager's thread "ADX".
#include <cstdint>
#include <string>

#include "ebyi/cmsgebyrunningisallowed.h"
#include "framework/omstatechart.h"
#include "mmu/crcptr.h"
#include "msbi/cmsgbusclient.h"
#include "pari/cmsgparchangeparameter.h"
#include "pari/cmsgparparameterchanged.h"
#include "pari/cparamidkeyset.h"

namespace PARI {
class IParamObserver;
}
namespace PCC {
class CCatalogNode;
}
namespace SDDI {
class CDeviceCatalogReader;
}

namespace ADX {

class CService;

class CADXMsgBusClient : public MSBI::CMsgBusClient,
                         public PARI::CMsgPARParameterChanged::CMsgPARParameterChangedReceiver,
                         public PARI::CMsgPARChangeParameter::CMsgPARChangeParameterSender,
                         public EBYI::CMsgEBYRunningIsAllowed::CMsgEBYRunningIsAllowedReceiver {
public:
    // Bound to the thread; built on it, so that its receivers are called there.
    explicit CADXMsgBusClient(OMThread* thread);
    ~CADXMsgBusClient() override;

    const char* getName() override { return "ADX"; }

    void setParamObserver(PARI::IParamObserver* observer) { paramObserver_ = observer; }
    void setService(CService* service) { service_ = service; }

    // Ids outside the key set (0..703) are refused with an Error trace.
    void subscribeParameter(int32_t id);
    void unsubscribeParameter(int32_t id);
    bool isParameterSubscribed(int32_t id) const;
    // The bus handler's subscription (priority 1 at initialise).
    void subscribeBus(int32_t priority) { MSBI::CMsgHandler::subscribe(priority); }
    void unsubscribeBus() {
        if (MSBI::CMsgHandler::isSubscribed()) MSBI::CMsgHandler::unsubscribe();
    }
    // Sends the change built from the text by the catalogue type of the id;
    // false when nothing was handed on (an id outside the catalogue, a type
    // without a text form, or no owner took the change).
    bool changeParameter(int32_t id, const std::string& text);
    void stitchOut(const MMU::CRcPtr<SDDI::CDeviceCatalogReader>& reader, const MMU::CRcPtr<PCC::CCatalogNode>& node);

    void onMsgPARParameterChanged(const PARI::CMsgPARParameterChanged& message) override;
    void onMsgEBYRunningIsAllowed(const EBYI::CMsgEBYRunningIsAllowed& message) override {
        onEbyRunningAllowed(message.getIsAllowed());
    }
    // Whether embroidery may run: told to the service as a mode notification.
    void onEbyRunningAllowed(bool allowed);

private:
    OMStatechartOf<CADXMsgBusClient> adxChart_{this, "CADXMsgBusClient"};
    PARI::CParamIdKeySet subscribedIds_;
    PARI::IParamObserver* paramObserver_ = nullptr;
    CService* service_ = nullptr;
};

}  // namespace ADX
