#pragma once
// Base of the commands that watch the session's variables: registers the
// command with the variable store at most once and withdraws it when the
// command goes (the session outlives its command tree).
#include "cmdi/ccmdsession.h"
#include "cmdi/icmd.h"

namespace CMDI {

class CVariableObserverCmd : public ICmd, public CCmdSession::CVariableContext::IVariableChangedCB {
public:
    ~CVariableObserverCmd() override { stopObserving(); }

protected:
    // Registers with the session's store when there is one; twice has no effect.
    void observe() {
        CCmdSession* session = getSession();
        CCmdSession::CVariableContext* variables = session != nullptr ? session->getVariableContext(false) : nullptr;
        if (variables == nullptr || variables == observed_) return;
        stopObserving();
        variables->addObserver(this);
        observed_ = variables;
    }
    void stopObserving() {
        if (observed_ == nullptr) return;
        CCmdSession* session = getSession();
        // The store lives as long as the session; compare before touching it.
        if (session != nullptr && session->getVariableContext(false) == observed_) observed_->removeObserver(this);
        observed_ = nullptr;
    }
    CCmdSession::CVariableContext* variables() const {
        CCmdSession* session = getSession();
        return session != nullptr ? session->getVariableContext(false) : nullptr;
    }

private:
    CCmdSession::CVariableContext* observed_ = nullptr;
};

}  // namespace CMDI
