/*
 * Parses the mode names into a filter when the command is attached, then tests modes against it
 * and writes the answer into a session variable. The first write happens in execute, which then
 * succeeds; a permanent command keeps its receiver beyond that, and onModeChanged writes through
 * the same store method.
 */
#include "maci/ccmdmacchecksystemmodetovariable.h"

#include "cmdi/ccmdsession.h"
#include "cmdi/icmdfactory.h"
#include "seri/attributes.h"

namespace MACI {

void CCmdMACCheckSystemModeToVariable::registerCreator() {
    CMDI::ICmdFactory::getInstance().registerCreator(
        kClassName, []() -> CMDI::ICmd* { return new CCmdMACCheckSystemModeToVariable(); });
}

CCmdMACCheckSystemModeToVariable::~CCmdMACCheckSystemModeToVariable() { delete receiver_; }

void CCmdMACCheckSystemModeToVariable::describeAttributes(SERI::ISerContext& context) {
    SERI::addAttribute(context, "RunMode", runMode_);
    SERI::addAttribute(context, "SubMode", subMode_);
    SERI::addAttribute(context, "Variable", variable_);
    SERI::addAttribute(context, "Permanent", permanent_);
}

void CCmdMACCheckSystemModeToVariable::attachChildren() {
    filter_.parseRunModes(runMode_);
    filter_.parseSubModes(subMode_);
}

void CCmdMACCheckSystemModeToVariable::store(int32_t runMode, int32_t subMode) {
    CMDI::CCmdSession* session = getSession();
    if (session == nullptr) return;
    // Both parts have to match: a run mode in the set with a sub mode outside it stores 0.
    const bool in = filter_.containsRunMode(runMode) && filter_.containsSubMode(subMode);
    session->getVariableContext(true)->setVariable(variable_, in ? 1.0 : 0.0);
}

void CCmdMACCheckSystemModeToVariable::execute() {
    // Listening before the current mode is read: a change delivered in between is stored, not lost.
    if (permanent_ && receiver_ == nullptr) receiver_ = new CModeReceiver(this);
    int32_t runMode = 0;
    int32_t subMode = 0;
    CMsgMACSystemModeChanged::getCurrentSystemMode(runMode, subMode);
    store(runMode, subMode);
    succeed();
}

void CCmdMACCheckSystemModeToVariable::onModeChanged(int32_t runMode, int32_t subMode) {
    // Also after the command has succeeded.
    store(runMode, subMode);
}

void CCmdMACCheckSystemModeToVariable::onCancel() {
    // Without the receiver no further announcement reaches store; the null lets a later execute
    // create a new one.
    delete receiver_;
    receiver_ = nullptr;
}

}  // namespace MACI
