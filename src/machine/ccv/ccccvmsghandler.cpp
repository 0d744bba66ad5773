/*
 * Answers condition-set messages by routing each to one check object per set name, created at the
 * first check or check-and-assert and kept as long as the handler lives. A plain check activates
 * the set's sensors just long enough to read them, while an asserted check keeps them active until
 * the last requester withdraws. While active, the sensors call back into their check, which turns
 * item changes into result messages for the whole set. The set list must be loaded before the
 * first request for a name, because a check reads its items once, in its constructor.
 */
#include "ccv/ccccvmsghandler.h"

#include <algorithm>

#include "ccv/cccvmgr.h"
#include "ccv/cconditionitemstatesensor.h"
#include "ccv/cconditionsetdescriptorlist.h"
#include "ccv/ccvtrace.h"
#include "fatal/assertionfailed.h"
#include "msgi/imsgsender.h"

namespace CCV {

namespace {

// A requester is the thread to which the request's sender is bound (the sender
// itself may be gone by now).
const void* requesterOf(const MSGI::IMessage& message) { return message.getSenderThread(); }

}  // namespace

CCCVMsgHandler::CCheckConditionSet::CCheckConditionSet(CCCVMGR* manager, const std::string& name)
    : name_(name), manager_(manager) {
    createSensors();
}

CCCVMsgHandler::CCheckConditionSet::~CCheckConditionSet() = default;

void CCCVMsgHandler::CCheckConditionSet::createSensors() {
    CConditionSetDescriptorList* sets = manager_->getConditionSetList();
    CConditionSetDescriptor* descriptor = sets != nullptr ? sets->findConditionSet(name_) : nullptr;
    if (descriptor == nullptr) {
        trace(TCSI::TL_ERROR, "Conditionset " + name_ + " is not configured!!!");
        return;
    }
    for (int32_t item : descriptor->getConditionItems()) {
        auto sensor = std::make_unique<CConditionItemStateSensor>(item);
        // The sensors belong to this check, so the raw callback pointer stays valid for as long as
        // they exist.
        sensor->setCallback(this);
        sensors_.push_back(std::move(sensor));
    }
}

void CCCVMsgHandler::CCheckConditionSet::setSensorsActive(bool active) {
    for (auto& sensor : sensors_) active ? sensor->activate() : sensor->deactivate();
}

// An inactive sensor counts as fulfilled, so the answer means something only while the sensors are
// active. With no sensors at all, all_of yields true.
bool CCCVMsgHandler::CCheckConditionSet::areAllItemsFulfilled() const {
    return std::all_of(sensors_.begin(), sensors_.end(), [](const auto& sensor) { return sensor->isFulfilled(); });
}

void CCCVMsgHandler::CCheckConditionSet::sendResult(bool ok) {
    CCVI::CMsgCCVConditionSetResult::CMsgCCVConditionSetResultSender::send(name_, ok);
}

void CCCVMsgHandler::CCheckConditionSet::check() {
    cancelled_ = false;
    const bool activate = requesters_.empty();
    if (activate) setSensorsActive(true);
    // The result has to be taken before the deactivation below, since deactivated sensors would
    // all read as fulfilled.
    sendResult(areAllItemsFulfilled());
    if (activate) setSensorsActive(false);
}

// Each requester is held once however often it asks, so a single ignore() releases it. If A and
// then B assert the set, B finds the sensors already running and just gets the current result.
void CCCVMsgHandler::CCheckConditionSet::checkAndAssert(const void* requester) {
    cancelled_ = false;
    if (std::find(requesters_.begin(), requesters_.end(), requester) == requesters_.end()) {
        requesters_.push_back(requester);
    }
    if (requesters_.size() == 1) setSensorsActive(true);
    sendResult(areAllItemsFulfilled());
}

// An unknown requester changes nothing. With A and B registered, A's withdrawal leaves the sensors
// running for B, and B's then stops them.
void CCCVMsgHandler::CCheckConditionSet::ignore(const void* requester) {
    auto it = std::find(requesters_.begin(), requesters_.end(), requester);
    if (it == requesters_.end()) return;
    requesters_.erase(it);
    if (requesters_.empty()) setSensorsActive(false);
}

// Several sensors may report a cancellation, but one message goes out until a new check, a new
// assertion or a violation clears the flag.
void CCCVMsgHandler::CCheckConditionSet::onUserCancelled() {
    if (cancelled_) return;
    CCVI::CMsgCCVConditionSetUserCancelled::CMsgCCVConditionSetUserCancelledSender::send(name_);
    cancelled_ = true;
}

// One fulfilled item is not enough for a positive result, so the whole set is read again. A
// violated item settles the result alone and needs no such look.
void CCCVMsgHandler::CCheckConditionSet::onItemFulfilled() {
    if (areAllItemsFulfilled()) sendResult(true);
}

void CCCVMsgHandler::CCheckConditionSet::onItemViolated() {
    cancelled_ = false;
    sendResult(false);
}

CCCVMsgHandler::CCCVMsgHandler(CCCVMGR* manager) : manager_(manager) { TQX_CHECK(manager != nullptr); }

CCCVMsgHandler::~CCCVMsgHandler() = default;

// The pointer stays valid when checks_ grows, because the vector moves the owning pointers and not
// the checks.
CCCVMsgHandler::CCheckConditionSet* CCCVMsgHandler::findCheck(const std::string& name) const {
    for (const auto& check : checks_) {
        if (check->getConditionName() == name) return check.get();
    }
    return nullptr;
}

CCCVMsgHandler::CCheckConditionSet& CCCVMsgHandler::findOrCreate(const std::string& name) {
    if (CCheckConditionSet* check = findCheck(name)) return *check;
    checks_.push_back(std::make_unique<CCheckConditionSet>(manager_, name));
    return *checks_.back();
}

void CCCVMsgHandler::onMsgCCVCheckConditionSet(const CCVI::CMsgCCVCheckConditionSet& message) {
    findOrCreate(message.getConditionName()).check();
}

void CCCVMsgHandler::onMsgCCVCheckAndAssertConditionSet(const CCVI::CMsgCCVCheckAndAssertConditionSet& message) {
    findOrCreate(message.getConditionName()).checkAndAssert(requesterOf(message));
}

// Uses findCheck() and not findOrCreate(), so withdrawing from a set that was never asked for
// builds no sensors.
void CCCVMsgHandler::onMsgCCVIgnoreConditionSet(const CCVI::CMsgCCVIgnoreConditionSet& message) {
    if (CCheckConditionSet* check = findCheck(message.getConditionName())) check->ignore(requesterOf(message));
}

}  // namespace CCV
