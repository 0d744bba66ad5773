#include "uicutil/cuivfmactiondelegator.h"

#include <algorithm>

#include "fatal/assertionfailed.h"
#include "maci/cmsgmacsystemmodechanged.h"
#include "symi/erunmodes.h"
#include "vfm/ckeycodehandler.h"

namespace UICUtil {

namespace {

int32_t machineLockedSubMode() {
    static const int32_t subMode = SYMI::findSubMode("MachineLocked");
    return subMode;
}

template <class T>
T* required(T* pointer) {
    TQX_CHECK(pointer != nullptr);
    return pointer;
}

uint32_t nonZeroInterval(uint32_t intervalMs) {
    TQX_CHECK(intervalMs != 0);
    return intervalMs;
}

UICI::IUIAction* retained(UICI::IUIAction* action) {
    required(action)->retain();
    return action;
}

// The action may pop its own binding: it is held while it runs.
void performHeld(UICI::IUIAction* action) {
    action->retain();
    action->performWithValue(0);
    action->release();
}

}  // namespace

using Delegator = CUIVFMActionDelegator;

Delegator::CVirtualFunctionAdapter::CVirtualFunctionAdapter(int32_t functionId, CActionDelegator* delegator,
                                                            VFM::CKeyCodeHandler* handler)
    : functionId_(functionId), delegator_(required(delegator)), handler_(required(handler)) {
    handler_->registerVirtualFunction(functionId_, this);
}

Delegator::CVirtualFunctionAdapter::~CVirtualFunctionAdapter() { handler_->unregisterVirtualFunction(this); }

bool Delegator::CVirtualFunctionAdapter::execute() {
    int32_t runMode = 0;
    int32_t subMode = 0;
    MACI::CMsgMACSystemModeChanged::getCurrentSystemMode(runMode, subMode);
    if (subMode != machineLockedSubMode() || functionId_ == kUnlockedFunction) delegator_->onFunction(functionId_);
    return true;
}

Delegator::CActionDelegator::CActionDelegator(VFM::CKeyCodeHandler* handler, int32_t functionId,
                                              UICI::IUIAction* action)
    : functionId_(functionId), action_(retained(action)) {
    adapters_.push_back(new CVirtualFunctionAdapter(functionId, this, required(handler)));
}

Delegator::CActionDelegator::CActionDelegator(VFM::CKeyCodeHandler* handler, int32_t functionId, int32_t releaseId,
                                              uint32_t intervalMs, UICI::IUIAction* action)
    : intervalMs_(nonZeroInterval(intervalMs)),
      functionId_(functionId),
      releaseId_(releaseId),
      action_(retained(action)) {
    adapters_.push_back(new CVirtualFunctionAdapter(functionId, this, required(handler)));
    adapters_.push_back(new CVirtualFunctionAdapter(releaseId, this, handler));
}

Delegator::CActionDelegator::~CActionDelegator() {
    for (CVirtualFunctionAdapter* adapter : adapters_) delete adapter;
    action_->release();
}

void Delegator::CActionDelegator::onFunction(int32_t id) {
    if (intervalMs_ == 0) {
        if (enabled_) performHeld(action_);
        return;
    }
    if (id == releaseId_) {
        countdown_ = 0;
        return;
    }
    // A second press while repeating is taken as part of the same hold.
    if (!enabled_ || id != functionId_ || countdown_ != 0) return;
    if (ticks_) ticks_->setResting(false);
    countdown_ = intervalMs_ + kTickMs;
    performHeld(action_);
}

void Delegator::CActionDelegator::tick(uint32_t elapsedMs) {
    if (!enabled_ || intervalMs_ == 0 || countdown_ == 0) return;
    if (countdown_ > elapsedMs) {
        countdown_ -= elapsedMs;
        return;
    }
    countdown_ = intervalMs_;
    performHeld(action_);
}

Delegator::CActionDelegatorStack::~CActionDelegatorStack() {
    for (CActionDelegator* binding : stack_) delete binding;
}

void Delegator::CActionDelegatorStack::pushBinding(CActionDelegator* binding) {
    if (!stack_.empty()) stack_.back()->setEnabled(false);
    stack_.push_back(binding);
}

void Delegator::CActionDelegatorStack::push(UICI::IUIAction* action) {
    pushBinding(new CActionDelegator(handler_, functionId_, action));
}

void Delegator::CActionDelegatorStack::pushRepeatable(int32_t releaseId, uint32_t intervalMs, UICI::IUIAction* action) {
    pushBinding(new CActionDelegator(handler_, functionId_, releaseId, intervalMs, action));
}

void Delegator::CActionDelegatorStack::pop() {
    if (stack_.empty()) return;
    delete stack_.back();
    stack_.pop_back();
    if (!stack_.empty()) stack_.back()->setEnabled(true);
}

void Delegator::CActionDelegatorStack::setEnabled(bool enabled) {
    if (!stack_.empty()) stack_.back()->setEnabled(enabled);
}

Delegator::CActionPushAction::CActionPushAction(CUIVFMActionDelegator* delegator, int32_t functionId,
                                                UICI::IUIAction* action)
    : delegator_(required(delegator)), functionId_(functionId), action_(retained(action)) {}

Delegator::CActionPushAction::~CActionPushAction() { action_->release(); }

void Delegator::CActionPushAction::performWithValue(float) { delegator_->pushAction(functionId_, action_); }

Delegator::CActionPushRepeatableAction::CActionPushRepeatableAction(CUIVFMActionDelegator* delegator,
                                                                    int32_t functionId, int32_t releaseId,
                                                                    uint32_t intervalMs, UICI::IUIAction* action)
    : delegator_(required(delegator)),
      functionId_(functionId),
      releaseId_(releaseId),
      intervalMs_(intervalMs),
      action_(retained(action)) {}

Delegator::CActionPushRepeatableAction::~CActionPushRepeatableAction() { action_->release(); }

void Delegator::CActionPushRepeatableAction::performWithValue(float) {
    delegator_->pushRepeatableAction(functionId_, releaseId_, intervalMs_, action_);
}

Delegator::CActionPopAction::CActionPopAction(CUIVFMActionDelegator* delegator, int32_t functionId)
    : delegator_(required(delegator)), functionId_(functionId) {}

void Delegator::CActionPopAction::performWithValue(float) { delegator_->popAction(functionId_); }

CUIVFMActionDelegator::CUIVFMActionDelegator(OMThread* thread)
    : IUIReactive(thread, "CUIVFMActionDelegator", "UIReactive") {}

CUIVFMActionDelegator::~CUIVFMActionDelegator() {
    stop();
    deleteBindings();
    delete keyCodeHandler_;
}

void CUIVFMActionDelegator::addAction(int32_t functionId, UICI::IUIAction* action) {
    added_.push_back(new CActionDelegator(keyCodeHandler_, functionId, action));
}

void CUIVFMActionDelegator::addRepeatableAction(int32_t functionId, int32_t releaseId, uint32_t intervalMs,
                                                UICI::IUIAction* action) {
    added_.push_back(new CActionDelegator(keyCodeHandler_, functionId, releaseId, intervalMs, action));
    added_.back()->setTicks(this);
}

void CUIVFMActionDelegator::removeActions(int32_t functionId) {
    added_.remove_if([functionId](CActionDelegator* binding) {
        if (binding->getFunctionId() != functionId) return false;
        delete binding;
        return true;
    });
}

CUIVFMActionDelegator::CActionDelegatorStack& CUIVFMActionDelegator::stackOf(int32_t functionId) {
    CActionDelegatorStack*& stack = stacks_[functionId];
    if (stack == nullptr) stack = new CActionDelegatorStack(keyCodeHandler_, functionId);
    return *stack;
}

const CUIVFMActionDelegator::CActionDelegatorStack* CUIVFMActionDelegator::stack(int32_t functionId) const {
    auto found = stacks_.find(functionId);
    return found != stacks_.end() ? found->second : nullptr;
}

void CUIVFMActionDelegator::pushAction(int32_t functionId, UICI::IUIAction* action) {
    stackOf(functionId).push(action);
}

void CUIVFMActionDelegator::pushRepeatableAction(int32_t functionId, int32_t releaseId, uint32_t intervalMs,
                                                 UICI::IUIAction* action) {
    stackOf(functionId).pushRepeatable(releaseId, intervalMs, action);
}

void CUIVFMActionDelegator::popAction(int32_t functionId) {
    auto found = stacks_.find(functionId);
    if (found != stacks_.end()) found->second->pop();
}

void CUIVFMActionDelegator::setEnabled(bool enabled) {
    for (CActionDelegator* binding : added_) binding->setEnabled(enabled);
    for (auto& [id, stack] : stacks_) stack->setEnabled(enabled);
}

UICI::IUIAction* CUIVFMActionDelegator::createPushAction(int32_t functionId, UICI::IUIAction* action) {
    return new CActionPushAction(this, functionId, action);
}

UICI::IUIAction* CUIVFMActionDelegator::createPushRepeatableAction(int32_t functionId, int32_t releaseId,
                                                                   uint32_t intervalMs, UICI::IUIAction* action) {
    return new CActionPushRepeatableAction(this, functionId, releaseId, intervalMs, action);
}

UICI::IUIAction* CUIVFMActionDelegator::createPopAction(int32_t functionId) {
    return new CActionPopAction(this, functionId);
}

bool CUIVFMActionDelegator::create() {
    if (keyCodeHandler_ == nullptr) keyCodeHandler_ = new VFM::CKeyCodeHandler(nullptr);
    return keyCodeHandler_ != nullptr;
}

bool CUIVFMActionDelegator::attachThread(OMThread* thread) {
    if (!IUIReactive::attachThread(thread) || keyCodeHandler_ == nullptr) return false;
    keyCodeHandler_->setThread(thread);
    return keyCodeHandler_->startBehavior();
}

bool CUIVFMActionDelegator::isStarted() const { return keyCodeHandler_ != nullptr && VFM::CKeyCodeHandler::isReady(); }

void CUIVFMActionDelegator::onMsgTimer(const MSGI::CMsgTimer&) {
    for (CActionDelegator* binding : added_) binding->tick(kTickMs);
    restWhileNoneRepeats();
}

void CUIVFMActionDelegator::restWhileNoneRepeats() {
    setResting(std::none_of(added_.begin(), added_.end(),
                            [](const CActionDelegator* binding) { return binding->countdown() != 0; }));
}

void CUIVFMActionDelegator::onInitialize(UICI::CUIConfirmationTokenRef token) {
    // The ticks wake the thread only while a repetition runs.
    restWhileNoneRepeats();
    startPeriodic(kTickMs);
    token.release();
}

void CUIVFMActionDelegator::onDeinitialize(UICI::CUIConfirmationTokenRef token) {
    stop();
    deleteBindings();
    token.release();
}

void CUIVFMActionDelegator::terminateChildren() {
    IUIReactive::terminateChildren();
    deleteBindings();
    delete keyCodeHandler_;
    keyCodeHandler_ = nullptr;
}

void CUIVFMActionDelegator::deleteBindings() {
    for (CActionDelegator* binding : added_) delete binding;
    added_.clear();
    for (auto& [id, stack] : stacks_) delete stack;
    stacks_.clear();
}

}  // namespace UICUtil
