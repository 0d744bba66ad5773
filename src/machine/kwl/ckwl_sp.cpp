#include "kwl/ckwl_sp.h"

#include <cctype>

#include "ccvi/cmsgccvconditionitemstatechanged.h"
#include "ccvi/conditionitem.h"
#include "kwl/ckwl_sp_changeparam.h"
#include "kwl/ckwlinterpreter.h"
#include "kwl/kwltrace.h"
#include "maci/cmsgmacsystemmodechanged.h"
#include "pari/cmsgparparameterchanged.h"
#include "pari/cparaminfo.h"
#include "pari/cvariant.h"
#include "pari/paramids.h"
#include "ussi/cmsgussstate.h"

namespace KWL {

namespace {

constexpr int32_t kItemNeedleTop = CCVI::eNeedleZPositionTop;
constexpr int32_t kSubModeInterfaceSerial = 137;
constexpr int32_t kPresserFootIsUp = PARI::TQX_PRESSER_FOOT_IS_UP;
constexpr int32_t kFeedDogIsUp = PARI::TQX_FEED_DOG_IS_UP;

bool isTrue(int32_t id) {
    MMU::CRcPtrConst<PARI::CParameter> parameter = PARI::CMsgPARParameterChanged::getCurrentParameter(id);
    if (parameter.isNull()) return false;
    const PARI::CVariant* value = parameter->getValue(PARI::CParameter::TEMP, true);
    return value != nullptr && !value->isNull() && value->asBool();
}

bool isNameChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '_' || c == '.' || c == '-'; }

bool isPrefixChar(char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0 || (c >= 'a' && c <= 'z'); }

}  // namespace

int32_t CKWL_SP::getSessionId(const KWLI::CKWLPackage& package) {
    return package.getPayloadByte(0) * 128 + package.getPayloadByte(1);
}

int32_t CKWL_SP::getCommand(const KWLI::CKWLPackage& package) { return package.getPayloadByte(2); }

int32_t CKWL_SP::getArgumentCount(const KWLI::CKWLPackage& package) {
    return std::max(package.getPayloadCount() - kCommandSize, 0);
}

uint8_t CKWL_SP::getArgumentByte(const KWLI::CKWLPackage& package, int32_t i) {
    return package.getPayloadByte(i + kCommandSize);
}

int32_t CKWL_SP::getParameterId(const KWLI::CKWLPackage& package) {
    return package.getPayloadByte(3) * 128 + package.getPayloadByte(4);
}

KWLI::CKWLPackagePtr CKWL_SP::makeAnswer(const KWLI::CKWLPackage& request, uint8_t status, const std::string* text) {
    std::string payload;
    appendHalves(payload, getSessionId(request));
    payload.push_back(static_cast<char>(getCommand(request) | 0x40));
    payload.push_back(static_cast<char>(status));
    if (text != nullptr) {
        payload += *text;
        payload.push_back('\0');
    }
    return makePackage(1, request.getSource(), payload);
}

std::string CKWL_SP::getParameterName(int32_t id) {
    if (id >= 1 && id <= PARI::CParamInfo::PARAM_COUNT) return PARI::CParamInfo::getName(static_cast<uint16_t>(id));
    return "Undefined ParamID";
}

std::string CKWL_SP::toScriptPath(const std::string& name) {
    std::string prefix;
    std::string rest = name;
    const size_t colon = name.find(':');
    if (colon != std::string::npos) {
        prefix = name.substr(0, colon);
        rest = name.substr(colon + 1);
        if (prefix.empty() || !std::all_of(prefix.begin(), prefix.end(), isPrefixChar)) return {};
    }
    if (rest.empty() || !std::all_of(rest.begin(), rest.end(), isNameChar)) return {};
    if (rest.find(".xml") == std::string::npos) rest += ".xml";
    return prefix.empty() ? rest : prefix + "scripts.zip|" + rest;
}

uint8_t CKWL_SP::getStatusFlags() {
    int32_t runMode = 0;
    int32_t subMode = 0;
    MACI::CMsgMACSystemModeChanged::getCurrentSystemMode(runMode, subMode);
    const bool flags[8] = {
        CCVI::CMsgCCVConditionItemStateChanged::isItemFulfilled(kItemNeedleTop),
        isTrue(kPresserFootIsUp),
        CCVI::CMsgCCVConditionItemStateChanged::isItemFulfilled(CKWLInterpreter::kItemUpperThread),
        CCVI::CMsgCCVConditionItemStateChanged::isItemFulfilled(CKWLInterpreter::kItemLowerThread),
        subMode != kSubModeInterfaceSerial,
        USSI::CMsgUSSState::getLastActive(),
        false,  // Drive: never set
        isTrue(kFeedDogIsUp),
    };
    uint8_t byte = 0;
    for (int bit = 0; bit < 8; ++bit) byte |= static_cast<uint8_t>(flags[bit] ? 1u << bit : 0u);
    return byte;
}

void CKWL_SP::handle(KWLI::CKWLPackagePtr package) {
    if (package.isNull() || !package->isValid()) {
        trace(TCSI::TL_ERROR, "SP Protocol is not valid");
        return;
    }
    if (package->getPayloadCount() < kCommandSize) return;
    switch (getCommand(*package)) {
        case READ:
            if (package->getPayloadCount() >= kParameterSize) readParameter(package);
            break;
        case WRITE:
            if (package->getPayloadCount() >= kParameterSize) writeParameter(package);
            break;
        case SCRIPT:
            executeScript(package);
            break;
        default:
            break;
    }
}

void CKWL_SP::readParameter(const KWLI::CKWLPackagePtr& package) {
    const int32_t id = getParameterId(*package);
    const int32_t session = getSessionId(*package);
    std::string text;
    if (id != 0) {
        if (trace.isEnabled(TCSI::TL_INFO)) {
            trace(TCSI::TL_INFO,
                  "SP:readParameter: " + getParameterName(id) + " SessionId: " + std::to_string(session));
        }
        if (PARI::CParamInfo::isTableId(id)) {
            MMU::CRcPtrConst<PARI::CParameter> parameter = PARI::CMsgPARParameterChanged::getCurrentParameter(id);
            const PARI::CVariant* value =
                parameter.isNull() ? nullptr : parameter->getValue(PARI::CParameter::TEMP, true);
            if (value != nullptr && !value->isNull()) {
                value->toString(text);
                if (!text.empty() && text.front() == '"') text.erase(0, 1);
                if (!text.empty() && text.back() == '"') text.pop_back();
            }
        }
        if (text.size() > kMaxValueText) text.resize(kMaxValueText);
        if (trace.isEnabled(TCSI::TL_INFO)) trace(TCSI::TL_INFO, "SP:Value " + text);
    } else {
        trace(TCSI::TL_WARNING, "SP:readParameter: StatusFlags SessionID: " + std::to_string(session));
        const uint8_t flags = getStatusFlags();
        static const char* const kNames[8] = {"Needle", "Foot",          "UThread", "LThread",
                                              "Busy",   "SafetyCircuit", "Drive",   "FeedDog"};
        std::string line = "SP:Value";
        for (int bit = 0; bit < 8; ++bit)
            line += std::string(" ") + kNames[bit] + " " + ((flags >> bit) & 1 ? "1" : "0");
        trace(TCSI::TL_WARNING, line);
        text = std::to_string(flags);
    }
    CKWLHandler::send(makeAnswer(*package, 0, &text));
}

void CKWL_SP::writeParameter(const KWLI::CKWLPackagePtr& package) { CKWL_SP_ChangeParam::startWrite(package); }

void CKWL_SP::executeScript(const KWLI::CKWLPackagePtr& package) {
    std::string requested;
    const int32_t count = getArgumentCount(*package);
    for (int32_t i = 0; i < count; ++i) {
        const char c = static_cast<char>(getArgumentByte(*package, i));
        if (c == '\0') break;
        requested.push_back(c);
    }
    const std::string name = toScriptPath(requested);
    if (name.empty()) {
        trace(TCSI::TL_ERROR, "SP: script name refused: " + requested);
        CScriptCB(package, requested).reply(false);
        return;
    }
    if (trace.isEnabled(TCSI::TL_INFO)) trace(TCSI::TL_INFO, "SP: execute script: " + name);
    auto* executer = new CMDI::CCmdExecuter();
    if (executer->load(name)) {
        executer->run(new CScriptCB(package, name), true);
        return;
    }
    CMsgUICMessageBoxShowSender::send(1, "Failed to load script: " + name);
    executer->terminate();
    CScriptCB(package, name).reply(false);
}

CKWL_SP::CScriptCB::CScriptCB(KWLI::CKWLPackagePtr package, std::string scriptName)
    : package_(std::move(package)), scriptName_(std::move(scriptName)) {}

void CKWL_SP::CScriptCB::onFailed() {
    reply(false);
    delete this;
}

void CKWL_SP::CScriptCB::onSuccessful() {
    reply(true);
    delete this;
}

void CKWL_SP::CScriptCB::reply(bool success) {
    send(makeAnswer(*package_, success ? 0 : 1));
    if (success) {
        scriptTrace(TCSI::TL_INFO, "Script: " + scriptName_ + " finished successfully");
    } else {
        scriptTrace(TCSI::TL_ERROR, "Script: " + scriptName_ + " failed");
    }
}

}  // namespace KWL
