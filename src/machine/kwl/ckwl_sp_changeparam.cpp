/*
 * Carries one write from request to answer: the constructor decodes the value and sends the
 * change, and finish() answers on confirmation, timeout or immediate refusal, whichever comes
 * first. startWrite() puts each accepted request into a static list that owns the objects.
 * finish() does not delete its object, because it runs inside that object's own constructor and
 * callbacks; deletion is left to isIdFree() and clearPending().
 */
#include "kwl/ckwl_sp_changeparam.h"

#include <cstdio>

#include "kwl/ckwl_sp.h"
#include "kwl/kwltrace.h"
#include "pari/cparaminfo.h"
#include "pari/cvariant.h"

namespace KWL {

namespace {
constexpr int32_t kTypeBool = 1;
constexpr int32_t kTypeLong = 2;
constexpr int32_t kTypeFloat = 3;
constexpr int32_t kTypeString = 4;

bool isCatalogueId(int32_t id) { return id >= 1 && id <= PARI::CParamInfo::PARAM_COUNT; }

// The id's effective TEMP-layer value; null when none was published.
const PARI::CVariant* currentValue(const MMU::CRcPtrConst<PARI::CParameter>& parameter) {
    // Null makes write() skip the comparison with the current value, so the request goes out.
    if (parameter.isNull()) return nullptr;
    const PARI::CVariant* value = parameter->getValue(PARI::CParameter::TEMP, true);
    return value != nullptr && !value->isNull() ? value : nullptr;
}
}  // namespace

// Created on first use and shared by all writes; whoever erases an entry must also delete the
// object.
std::list<CKWL_SP_ChangeParam*>& CKWL_SP_ChangeParam::pending() {
    static std::list<CKWL_SP_ChangeParam*> list;
    return list;
}

int32_t CKWL_SP_ChangeParam::getParameterId(const KWLI::CKWLPackage& package) {
    return CKWL_SP::getParameterId(package);
}

void CKWL_SP_ChangeParam::startWrite(const KWLI::CKWLPackagePtr& package) {
    if (!isIdFree(package)) return;
    // A write refused or already satisfied in the constructor is finished before it enters the
    // list; it stays there until the next request sweeps it out.
    pending().push_back(new CKWL_SP_ChangeParam(package));
}

bool CKWL_SP_ChangeParam::isIdFree(const KWLI::CKWLPackagePtr& package) {
    const int32_t id = getParameterId(*package);
    bool free = true;
    // The walk goes on after a match, so finished writes further down the list are removed too.
    for (auto it = pending().begin(); it != pending().end();) {
        CKWL_SP_ChangeParam* write = *it;
        if (write->finished_) {
            delete write;
            it = pending().erase(it);
            continue;
        }
        if (write->id_ == id) {
            if (isCatalogueId(id)) {
                trace(TCSI::TL_WARNING, "SP:writeParameter: " + CKWL_SP::getParameterName(id) + " already pending");
            } else {
                trace(TCSI::TL_ERROR, "SP:writeParameter: unknown ID already pending");
            }
            free = false;
        }
        ++it;
    }
    return free;
}

// Unfinished writes get no answer here; the destructor only ends their subscription and timer.
void CKWL_SP_ChangeParam::clearPending() {
    for (CKWL_SP_ChangeParam* write : pending()) delete write;
    pending().clear();
}

size_t CKWL_SP_ChangeParam::getPendingCount() { return pending().size(); }

CKWL_SP_ChangeParam::CKWL_SP_ChangeParam(KWLI::CKWLPackagePtr package)
    : package_(std::move(package)), id_(getParameterId(*package_)) {
    if (!write()) finish(false);
}

CKWL_SP_ChangeParam::~CKWL_SP_ChangeParam() {
    if (subscribed_) subscribe(id_, false);
    MSGI::CMsgTimer::CMsgTimerReceiver::stop();
}

bool CKWL_SP_ChangeParam::write() {
    if (!isCatalogueId(id_)) {
        trace(TCSI::TL_ERROR, "SP:writeParameter invalid Parameter ID: " + std::to_string(id_));
        return false;
    }
    // With no receiver for this id nobody could confirm, so the write fails at once instead of
    // waiting for the timeout.
    if (PARI::CMsgPARChangeParameter::getReceiverCount(id_) == 0) return false;
    const std::string name = CKWL_SP::getParameterName(id_);
    // The value is what follows the five leading bytes: a payload of 8 bytes leaves n = 3.
    const int32_t n = package_->getPayloadCount() - CKWL_SP::kParameterSize;
    if (n < 1) {
        trace(TCSI::TL_ERROR, "SP:writeParameter: " + name + " has empty value");
        return false;
    }
    std::string text;
    for (int32_t i = 0; i < n; ++i) {
        const char c = static_cast<char>(package_->getPayloadByte(CKWL_SP::kParameterSize + i));
        // The value ends at the first 0 byte or at the end of the payload, so a closing 0 is
        // optional.
        if (c == '\0') break;
        text.push_back(c);
    }
    if (trace.isEnabled(TCSI::TL_INFO)) {
        trace(TCSI::TL_INFO, "SP:writeParameter: " + name + " value: " + text +
                                 " SessionId: " + std::to_string(CKWL_SP::getSessionId(*package_)));
    }
    const PARI::CVariant* current = currentValue(PARI::CMsgPARParameterChanged::getCurrentParameter(id_));
    // An equal value is answered as success without a request, so no change message has to be
    // awaited. Returning true keeps the constructor off its failure path.
    const auto alreadySet = [this]() {
        trace(TCSI::TL_INFO, "SP:writeParameter: value is already set");
        finish(true);
        return true;
    };
    switch (static_cast<int32_t>(PARI::CParamInfo::getType(static_cast<uint16_t>(id_)))) {
        case kTypeBool: {
            // Only the first character counts: "0" and "01" give false, while "1", "false" and an
            // empty text give true.
            const bool value = text.empty() || text[0] != '0';
            if (current != nullptr && current->asBool() == value) return alreadySet();
            arm();
            sendBool(id_, value);
            return true;
        }
        case kTypeLong: {
            long value = 0;
            // %li takes the base from the prefix: "16" and "0x10" both give 16, and "010" gives 8.
            // Text without a leading number fails the write.
            if (std::sscanf(text.c_str(), "%li", &value) != 1) return false;
            if (current != nullptr && current->asLong() == static_cast<int32_t>(value)) return alreadySet();
            arm();
            sendLong(id_, static_cast<int32_t>(value));
            return true;
        }
        case kTypeFloat: {
            float value = 0.0f;
            if (std::sscanf(text.c_str(), "%e", &value) != 1) return false;
            if (current != nullptr && current->asFloat() == value) return alreadySet();
            arm();
            sendFloat(id_, value);
            return true;
        }
        // Text is sent without comparing it to the current value, so an unchanged string still
        // needs a confirmation.
        case kTypeString:
            arm();
            PARI::CMsgPARChangeParameter::CMsgPARChangeParameterSender::send(MMU::CRcPtrConst<PARI::CParameter>(
                new PARI::CParameter(static_cast<uint16_t>(id_), new PARI::CVariant(text))));
            return true;
        default:
            return false;
    }
}

// Called before the request is sent, so that the subscription already stands when the owner
// confirms.
void CKWL_SP_ChangeParam::arm() {
    subscribe(id_);
    subscribed_ = true;
    startSingleShot(kConfirmationMs);
}

void CKWL_SP_ChangeParam::onMsgPARParameterChanged(const PARI::CMsgPARParameterChanged&) { finish(true); }

void CKWL_SP_ChangeParam::onMsgTimer(const MSGI::CMsgTimer&) {
    trace(TCSI::TL_ERROR, "SP:writeParameter: failed with timeout");
    finish(false);
}

void CKWL_SP_ChangeParam::finish(bool success) {
    // The first result wins: a timeout after a confirmation, or the reverse, sends no second
    // answer.
    if (finished_) return;
    finished_ = true;
    if (subscribed_) {
        subscribe(id_, false);
        subscribed_ = false;
    }
    MSGI::CMsgTimer::CMsgTimerReceiver::stop();
    // The stored request supplies the session id and the address for the answer; status 0 means
    // success and 1 failure.
    KWLI::CMsgKWLPackage::CMsgKWLPackageSender::send(CKWL_SP::makeAnswer(*package_, success ? 0 : 1));
    const std::string session = std::to_string(CKWL_SP::getSessionId(*package_));
    if (isCatalogueId(id_)) {
        const std::string name = CKWL_SP::getParameterName(id_);
        if (success) {
            trace(TCSI::TL_INFO, "SP:writeParameter: " + name + " changed successfully. SessionID: " + session);
        } else {
            trace(TCSI::TL_ERROR, "SP:writeParameter: " + name + " failed SessionID: " + session);
        }
    } else if (success) {
        trace(TCSI::TL_INFO, "SP:writeParameter: unknown ID  changed successfully");
    } else {
        trace(TCSI::TL_ERROR, "SP:writeParameter: unknown ID failed");
    }
}

}  // namespace KWL
