#include "pac/cparametercontroller.h"

#include <charconv>
#include <cstdio>

#include "fatal/assertionfailed.h"
#include "mmu/cgenericrcptr.h"
#include "pac/pacevents.h"
#include "pac/pactrace.h"
#include "pari/cparaminfo.h"
#include "pari/cvariant.h"
#include "spdi/iprotokollport.h"
#include "spdi/iserialprotokollmgr.h"

namespace PAC {

namespace {

// Ids a host record may name: those of the catalogue.
bool isCatalogueId(uint32_t id) { return id >= 1 && id < static_cast<uint32_t>(PARI::CParamInfo::PARAM_ID_LIMIT); }

// Reads one 32-bit field; false when the record ends before it.
template <typename T>
bool readField(BTI::ITypedReader* reader, T& value) {
    const int32_t before = reader->getCurrentPos();
    *reader >> value;
    return reader->getCurrentPos() == before + static_cast<int32_t>(sizeof(T));
}

// "4 id value" of a whole number, without the cost of printf.
std::string formatWhole(int id, int32_t value) {
    char text[32] = {'4', ' '};
    char* end = std::to_chars(text + 2, text + sizeof text, id).ptr;
    *end++ = ' ';
    end = std::to_chars(end, text + sizeof text, value).ptr;
    return std::string(text, static_cast<size_t>(end - text));
}

template <typename... Args>
std::string format(const char* pattern, Args... args) {
    const int length = std::snprintf(nullptr, 0, pattern, args...);
    std::string text(static_cast<size_t>(length), '\0');
    std::snprintf(text.data(), text.size() + 1, pattern, args...);
    return text;
}

}  // namespace

CParameterController::CParameterController(OMThread* thread) : OMReactive(thread) {
    TQX_CHECK(thread != nullptr);
    using C = CParameterController;
    // Records that came while the behaviour had not started yet are served
    // once it has.
    auto initialized = chart_.leaf("initialized").entry([](C& o) {
        // A failure posted before the start was not consumed: the next one posts again.
        o.failedWaiting_.taken();
        if (o.port_ == nullptr) return;
        o.receivedWaiting_.taken();
        o.receivedWaiting_.post<evPACSerialProtokollReceived>(o);
    });
    chart_.on<evPACSerialProtokollReceived>(initialized).action(&C::processWaiting);
    chart_.on<evPACSerialProtokollConnectionFailed>(initialized).action([](C& o) {
        o.failedWaiting_.taken();
        o.dropSubscriptions();
    });
    chart_.on<evPACSerialProtokollSent>(initialized).action([](C& o) { o.sentWaiting_.taken(); });
    setRootState(chart_.getRoot());
}

CParameterController::~CParameterController() {
    if (port_ != nullptr) doTerminate();
}

void CParameterController::onRunModeEntered(int32_t, int32_t, SYMI::CConfirmationTokenPtr) {}

void CParameterController::doInitialize(SYMI::CConfirmationTokenPtr token) {
    if (!startBehavior()) token->confirmFailed();
}

void CParameterController::doPrepareModeChange(SYMI::CConfirmationTokenPtr) {}

void CParameterController::doPrepareTerminate(SYMI::CConfirmationTokenPtr) {}

bool CParameterController::doResolveRelations() { return openPort(SPDI::ISerialProtokollMGR::getInstance()); }

bool CParameterController::openPort(SPDI::ISerialProtokollMGR* protocol) {
    TQX_CHECK(port_ == nullptr);
    protocol_ = protocol;
    if (protocol_ == nullptr) return false;
    port_ = protocol_->openPort(kPortNumber, this);
    return port_ != nullptr;
}

// A termination asked for while the system still creates its subsystems comes before the
// relations are resolved: there is no port to give back then.
void CParameterController::doTerminate() {
    if (port_ != nullptr) protocol_->releasePort(port_);
}

// One waiting event of each kind stands for every record received, reply sent or failure since it
// was posted, so a burst of records in one write does not drain the events' small pools.
void CParameterController::onConnectionFailed() { failedWaiting_.post<evPACSerialProtokollConnectionFailed>(*this); }

void CParameterController::onReceived() { receivedWaiting_.post<evPACSerialProtokollReceived>(*this); }

void CParameterController::onSent() { sentWaiting_.post<evPACSerialProtokollSent>(*this); }

void CParameterController::onMsgPARParameterChanged(const PARI::CMsgPARParameterChanged& message) {
    sendParameter(message.getParameter());
}

void CParameterController::processWaiting() {
    TQX_CHECK(port_ != nullptr);
    // Records that come from now on post a new event.
    receivedWaiting_.taken();
    for (auto reader = port_->getReader(); !reader.isNull(); reader = port_->getReader()) processRecord(reader.get());
}

void CParameterController::processRecord(BTI::ITypedReader* reader) {
    TQX_CHECK(reader != nullptr);
    uint32_t command = 0;
    if (!readField(reader, command)) {
        trace(TCSI::TL_ERROR, "short record ignored");
        return;
    }
    uint32_t id = 0;
    int32_t value = 0;
    uint32_t argument = 0;
    bool complete = true;
    switch (command) {
        case START_LISTEN:
        case STOP_LISTEN:
            complete = readField(reader, id);
            break;
        case CHANGE_PARAMETER:
            complete = readField(reader, id) && readField(reader, value);
            break;
        case SAVE_SETTINGS:
            complete = readField(reader, argument);
            break;
        default:
            trace(TCSI::TL_ERROR, "unknown command " + std::to_string(command));
            return;
    }
    if (!complete) {
        trace(TCSI::TL_ERROR, "short record of command " + std::to_string(command) + " ignored");
        return;
    }
    if (command != SAVE_SETTINGS && !isCatalogueId(id)) {
        trace(TCSI::TL_ERROR, "command " + std::to_string(command) + ": invalid Parameter " + std::to_string(id));
        return;
    }
    switch (command) {
        case START_LISTEN:
            trace(TCSI::TL_INFO, "Start listen Parameter " + std::to_string(id));
            startListen(static_cast<int32_t>(id));
            break;
        case STOP_LISTEN:
            trace(TCSI::TL_INFO, "Stop listen Parameter " + std::to_string(id));
            stopListen(static_cast<int32_t>(id));
            break;
        case CHANGE_PARAMETER:
            trace(TCSI::TL_INFO, "Change Parameter " + std::to_string(id) + " to Value " +
                                     std::to_string(static_cast<uint32_t>(value)));
            changeParameter(static_cast<int32_t>(id), value);
            break;
        default:
            trace(TCSI::TL_INFO, "Save Parameter " + std::to_string(argument));
            PARI::CMsgPARSaveParameterSettings::CMsgPARSaveParameterSettingsSender::send();
            break;
    }
}

bool CParameterController::formatValue(const PARI::CParameter& parameter, std::string& text) {
    const PARI::CVariant* value = parameter.getValue(PARI::CParameter::TEMP, true);
    const int id = parameter.getId();
    const uint16_t type = value != nullptr ? value->getType() : uint16_t{PARI::CVariant::TYPE_NULL};
    switch (type) {
        case PARI::CVariant::TYPE_LONG:
            text = formatWhole(id, value->asLong());
            return true;
        case PARI::CVariant::TYPE_BOOL:
            text = formatWhole(id, value->asBool() ? 1 : 0);
            return true;
        case PARI::CVariant::TYPE_FLOAT:
            text = format("4 %d %f", id, static_cast<double>(value->asFloat()));
            return true;
        case PARI::CVariant::TYPE_STRING:
            text = "4 " + std::to_string(id) + " " + value->asString();
            return true;
        case PARI::CVariant::TYPE_NULL:
            trace(TCSI::TL_WARNING, "Parameter " + std::to_string(id) + " is Null -> not sent!");
            return false;
        default:
            trace(TCSI::TL_ERROR, "Parameter Type is not supported!");
            return false;
    }
}

void CParameterController::sendParameter(const MMU::CRcPtrConst<PARI::CParameter>& parameter) {
    if (parameter.isNull()) return;
    TQX_CHECK(port_ != nullptr);
    MMU::CGenericRcPtr<BTI::ITypedWriter> writer = port_->getWriter();
    TQX_CHECK(!writer.isNull());
    std::string text;
    if (!formatValue(*parameter.get(), text)) return;
    // The 16-bit length carries a text of any length the value gives.
    *writer << text;
    if (trace.isEnabled(TCSI::TL_INFO)) {
        traceText_.assign("Send ").append(text);
        trace(TCSI::TL_INFO, traceText_);
    }
}

void CParameterController::startListen(int32_t id) {
    subscribe(id, true);
    sendParameter(PARI::CMsgPARParameterChanged::getCurrentParameter(id));
}

void CParameterController::stopListen(int32_t id) { subscribe(id, false); }

void CParameterController::changeParameter(int32_t id, int32_t value) { sendLong(id, value); }

void CParameterController::dropSubscriptions() { subscribeAll(false); }

}  // namespace PAC
