/*
 * Writes a window's state into a session variable as 1 or 0, and goes on doing so after the
 * command has succeeded while the system mode passes the filter. The first window message ends the
 * command, later ones only update the variable. Mode changes switch the window registration
 * through setRegistered, and onCancel ends the watching. prepare has to come before execute, since
 * it fills the filter that decides about the registration.
 */
#include "umsi/ccmdumswindowstateinmodetovariable.h"

#include "cmdi/ccmdsession.h"
#include "cmdi/icmdfactory.h"
#include "seri/attributes.h"

namespace UMSI {

class CCmdUMSWindowStateInModeToVariable::CModeReceiver
    : public MACI::CMsgMACSystemModeChanged::CMsgMACSystemModeChangedReceiver {
public:
    explicit CModeReceiver(CCmdUMSWindowStateInModeToVariable* owner) : owner_(owner) {}
    void onMsgMACSystemModeChanged(const MACI::CMsgMACSystemModeChanged& message) override {
        owner_->onModeChanged(message.getRunMode(), message.getSubMode());
    }

private:
    // Not owned: the command holds this receiver and drops it on cancel or destruction.
    CCmdUMSWindowStateInModeToVariable* owner_;
};

void CCmdUMSWindowStateInModeToVariable::registerCreator() {
    CMDI::ICmdFactory::getInstance().registerCreator(
        kClassName, []() -> CMDI::ICmd* { return new CCmdUMSWindowStateInModeToVariable(); });
}

// Constructor and destructor are defined here because deleting the mode receiver needs its
// complete class, which only this place has.
CCmdUMSWindowStateInModeToVariable::CCmdUMSWindowStateInModeToVariable() = default;
CCmdUMSWindowStateInModeToVariable::~CCmdUMSWindowStateInModeToVariable() = default;

void CCmdUMSWindowStateInModeToVariable::describeAttributes(SERI::ISerContext& context) {
    SERI::addAttribute(context, "WindowName", windowName_);
    SERI::addAttribute(context, "Variable", variable_);
    SERI::addAttribute(context, "RunMode", runMode_);
    SERI::addAttribute(context, "SubMode", subMode_);
}

void CCmdUMSWindowStateInModeToVariable::prepare() {
    filter_.parseRunModes(runMode_);
    filter_.parseSubModes(subMode_);
}

bool CCmdUMSWindowStateInModeToVariable::inModes(int32_t runMode, int32_t subMode) const {
    // Both lists must contain the current value; a listed run mode with an unlisted sub mode
    // counts as outside.
    return filter_.containsRunMode(runMode) && filter_.containsSubMode(subMode);
}

void CCmdUMSWindowStateInModeToVariable::setRegistered(bool registered) {
    // registered_ mirrors the registration, so a change between two listed modes does not register
    // the window twice. Without a receiver, before execute or after a cancel, there is nothing to
    // switch.
    if (registered == registered_ || !receiver_) return;
    registered_ = registered;
    if (registered) {
        receiver_->registerWindow(windowName_, 0);
    } else {
        receiver_->unregisterWindow(windowName_);
    }
}

void CCmdUMSWindowStateInModeToVariable::execute() {
    if (!receiver_) receiver_ = std::make_unique<TWindowCmdReceiver<CCmdUMSWindowStateInModeToVariable>>(this);
    if (!modeReceiver_) modeReceiver_ = std::make_unique<CModeReceiver>(this);
    // Registered whatever the mode is, so that the variable gets a first value even outside the
    // listed modes.
    receiver_->registerWindow(windowName_, 0);
    registered_ = true;
}

void CCmdUMSWindowStateInModeToVariable::onWindowMessage(const CMsgUMSPositionWindowReached& message) {
    CMDI::CCmdSession* session = getSession();
    // Written ahead of the isRunning check, because the messages after the first one find the
    // command ended and must still reach the variable.
    if (session != nullptr) session->getVariableContext(true)->setVariable(variable_, message.isInWindow() ? 1.0 : 0.0);
    if (!isRunning()) return;
    int32_t runMode = 0;
    int32_t subMode = 0;
    MACI::CMsgMACSystemModeChanged::getCurrentSystemMode(runMode, subMode);
    // Outside the listed modes the watching pauses after this first value, until onModeChanged
    // reports a listed mode and registers the window again.
    if (!inModes(runMode, subMode)) setRegistered(false);
    succeed();
}

void CCmdUMSWindowStateInModeToVariable::onModeChanged(int32_t runMode, int32_t subMode) {
    setRegistered(inModes(runMode, subMode));
}

void CCmdUMSWindowStateInModeToVariable::onCancel() {
    // Must precede the reset, as setRegistered does nothing once receiver_ is null.
    setRegistered(false);
    receiver_.reset();
    modeReceiver_.reset();
}

}  // namespace UMSI
