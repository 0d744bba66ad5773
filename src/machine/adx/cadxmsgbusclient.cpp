#include "adx/cadxmsgbusclient.h"

#include <climits>
#include <cstdlib>

#include "adx/adxtrace.h"
#include "adx/cservice.h"
#include "msbi/cmsgebyloadstitchdata.h"
#include "msbi/imsgbus.h"
#include "msbi/imsgbusmgr.h"
#include "pari/cparaminfo.h"
#include "pari/cparameter.h"
#include "pari/cvariant.h"
#include "pari/iparamobserver.h"
#include "pcc/ccatalognode.h"
#include "sddi/cdevicecatalogreader.h"

namespace ADX {

CADXMsgBusClient::CADXMsgBusClient(OMThread* thread) : MSBI::CMsgBusClient(thread) {
    // The client's own states; they deliver the bus messages as the base's do.
    auto root = adxChart_.orState("rootState");
    auto listening = adxChart_.leaf("Listening", root);
    adxChart_.on<MSBI::evDispatchMsg>(listening).action([](CADXMsgBusClient& client, MSBI::evDispatchMsg& event) {
        if (MSBI::IMsg* message = event.takeMessage()) client.deliverMsg(message);
    });
    setRootState(adxChart_.getRoot());
}

CADXMsgBusClient::~CADXMsgBusClient() {
    unsubscribeBus();
    if (OMThread* thread = OMReactive::getThread()) thread->cancelEvents(this);
    setRootState(nullptr);
}

void CADXMsgBusClient::subscribeParameter(int32_t id) {
    if (id < 0 || id >= PARI::CParamIdKeySet::ID_LIMIT) {
        trace(TCSI::TL_ERROR,
              "CADXMsgBusClient::subscribeParameter: id outside the parameter ids: " + std::to_string(id));
        return;
    }
    subscribedIds_.insert(id);
    CMsgPARParameterChangedReceiver::subscribe(id);
}

void CADXMsgBusClient::unsubscribeParameter(int32_t id) {
    if (id < 0 || id >= PARI::CParamIdKeySet::ID_LIMIT) {
        trace(TCSI::TL_ERROR,
              "CADXMsgBusClient::unsubscribeParameter: id outside the parameter ids: " + std::to_string(id));
        return;
    }
    CMsgPARParameterChangedReceiver::subscribe(id, false);
    subscribedIds_.erase(id);
}

bool CADXMsgBusClient::isParameterSubscribed(int32_t id) const {
    return id >= 0 && id < PARI::CParamIdKeySet::ID_LIMIT && subscribedIds_.contains(id);
}

bool CADXMsgBusClient::changeParameter(int32_t id, const std::string& text) {
    if (!PARI::CParamInfo::isTableId(id)) {
        trace(TCSI::TL_ERROR, "CADXMsgBusClient::changeParameter: id outside the catalogue: " + std::to_string(id));
        return false;
    }
    PARI::CVariant* value = nullptr;
    switch (PARI::CParamInfo::getType(static_cast<uint16_t>(id))) {
        case PARI::CVariant::TYPE_BOOL:
            value = new PARI::CVariant(text == "true");
            break;
        case PARI::CVariant::TYPE_LONG: {
            const long number = std::strtol(text.c_str(), nullptr, 10);
            value = new PARI::CVariant(
                static_cast<int32_t>(number < INT_MIN ? INT_MIN : (number > INT_MAX ? INT_MAX : number)));
            break;
        }
        case PARI::CVariant::TYPE_FLOAT:
            value = new PARI::CVariant(std::strtof(text.c_str(), nullptr));
            break;
        case PARI::CVariant::TYPE_STRING:
            value = new PARI::CVariant(text);
            break;
        default:
            return false;
    }
    MMU::CRcPtrConst<PARI::CParameter> parameter(new PARI::CParameter(static_cast<uint16_t>(id), value));
    return CMsgPARChangeParameterSender::send(parameter);
}

void CADXMsgBusClient::stitchOut(const MMU::CRcPtr<SDDI::CDeviceCatalogReader>& reader,
                                 const MMU::CRcPtr<PCC::CCatalogNode>& node) {
    trace(TCSI::TL_INFO, "CADXMsgBusClient::stitchOut: <start>");
    MSBI::IMsgBusMGR* manager = MSBI::IMsgBusMGR::instance();
    MSBI::IMsgBus* bus = manager != nullptr ? manager->getMsgBus() : nullptr;
    if (bus != nullptr) bus->sendMsg(new MSBI::CMsgEbyLoadStitchData(reader, node));
    trace(TCSI::TL_INFO, "CADXMsgBusClient::stitchOut: <stopp>");
}

void CADXMsgBusClient::onMsgPARParameterChanged(const PARI::CMsgPARParameterChanged& message) {
    if (paramObserver_ == nullptr) return;
    MMU::CRcPtrConst<PARI::CParameter> parameter = message.getParameter();
    if (!PARI::parameterHasValue(parameter, PARI::CParameter::TEMP, true)) return;
    if (!isParameterSubscribed(parameter->getId())) return;
    paramObserver_->onParamChanged(parameter);
}

void CADXMsgBusClient::onEbyRunningAllowed(bool allowed) {
    const char* text = allowed ? "true" : "false";
    if (service_ == nullptr) {
        trace(TCSI::TL_INFO, std::string("CADXMsgBusClient::onMsgEbyRunningAllowed: NO callback <") + text + ">");
        return;
    }
    trace(TCSI::TL_INFO, std::string("CADXMsgBusClient::onMsgEbyRunningAllowed: <") + text + ">");
    service_->notifyMachineMode(allowed);
}

}  // namespace ADX
