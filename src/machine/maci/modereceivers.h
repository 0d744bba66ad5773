#pragma once
// The receivers through which the mode commands hear the machine controller:
// each forwards its messages to the command that made it, on the thread that
// made it (the session's thread).
#include <cstdint>

#include "fatal/assertionfailed.h"
#include "maci/cmsgmacpreparemodechange.h"
#include "maci/cmsgmacrequestedsystemmodenotset.h"
#include "maci/cmsgmacsystemmodechanged.h"

namespace MACI {

// Mode announcements: the command's onModeChanged (run mode, sub-mode).
template <class Command>
class TModeChangedReceiver : public CMsgMACSystemModeChanged::CMsgMACSystemModeChangedReceiver {
public:
    explicit TModeChangedReceiver(Command* owner) : owner_(owner) { TQX_CHECK(owner != nullptr); }
    void onMsgMACSystemModeChanged(const CMsgMACSystemModeChanged& message) override {
        owner_->onModeChanged(message.getRunMode(), message.getSubMode());
    }

private:
    Command* owner_;
};

// Mode announcements and refusals: also the command's onModeRefused (run mode, sub-mode).
template <class Command>
class TModeAnswerReceiver : public CMsgMACRequestedSystemModeNotSet::CMsgMACRequestedSystemModeNotSetReceiver,
                            public CMsgMACSystemModeChanged::CMsgMACSystemModeChangedReceiver {
public:
    explicit TModeAnswerReceiver(Command* owner) : owner_(owner) { TQX_CHECK(owner != nullptr); }
    void onMsgMACRequestedSystemModeNotSet(const CMsgMACRequestedSystemModeNotSet& message) override {
        owner_->onModeRefused(message.getRunMode(), message.getSubMode());
    }
    void onMsgMACSystemModeChanged(const CMsgMACSystemModeChanged& message) override {
        owner_->onModeChanged(message.getRunMode(), message.getSubMode());
    }

private:
    Command* owner_;
};

// Announcements of a coming mode change: the command's onPrepareModeChange (run mode, sub-mode, token share).
template <class Command>
class TPrepareReceiver : public CMsgMACPrepareModeChange::CMsgMACPrepareModeChangeReceiver {
public:
    explicit TPrepareReceiver(Command* owner) : owner_(owner) { TQX_CHECK(owner != nullptr); }
    void onMsgMACPrepareModeChange(const CMsgMACPrepareModeChange& message) override {
        owner_->onPrepareModeChange(message.getRunMode(), message.getSubMode(), message.getConfirmationToken());
    }

private:
    Command* owner_;
};

}  // namespace MACI
