#pragma once
// Base of the script commands that listen to the speed requests through the
// session's context. A command stays the context's callback only while it
// runs: ending, cancelling or destroying it releases the callback.
#include <cstdint>

#include "cmdi/icmd.h"
#include "mssi/cmsscmdcontext.h"

namespace MSSI {

class CMSSContextCommand : public CMDI::ICmd, public IMSSCmdContextCB {
public:
    ~CMSSContextCommand() override { release(); }
    void onCancel() override { release(); }

protected:
    // The session's context (created when needed); null without a session.
    CMSSCmdContext* context() {
        if (context_ == nullptr) context_ = CMSSCmdContext::find(getSession());
        return context_;
    }
    void listen() {
        if (context_ != nullptr) context_->setCallback(this);
    }
    void release() {
        if (context_ != nullptr) context_->releaseCallback(this);
    }
    void finish(bool successful) {
        release();
        cancelTimeout();
        if (successful) {
            succeed();
        } else {
            fail();
        }
    }

private:
    CMSSCmdContext* context_ = nullptr;
};

}  // namespace MSSI
