#pragma once
// The base of the commands that wait until a parameter of "ParamName" holds
// what the command asks, within "TimeoutMs": resolves the name when read,
// listens through a receiver of the kind given, and ends with success once a
// parameter handed to it holds, or with failure on the time-out.
#include <cstdint>
#include <optional>
#include <string>

#include "cmdi/icmd.h"
#include "mmu/crcptrconst.h"
#include "pari/cparameter.h"
#include "pari/parcmdsupport.h"
#include "tcsi/ctracesource.h"

namespace PARI {

template <template <typename> class ReceiverOf>
class TParameterWaitCmd : public CMDI::ICmd {
public:
    using CParamReceiver = ReceiverOf<TParameterWaitCmd>;

    ~TParameterWaitCmd() override { delete receiver_; }

    // Reads, then resolves the name (an unknown one is logged).
    SERI::IInputStreamer& read(SERI::IInputStreamer& streamer) override {
        ICmd::read(streamer);
        paramId_ = findParamId(paramName_);
        if (paramId_ == -1 && getSession() != nullptr) logError("Invalid ParamName: " + paramName_, TCSI::TL_ERROR);
        return streamer;
    }
    // Fails for an unknown name; otherwise waits for the published value: it
    // may hold at once, and without a time-out (0) it is only checked.
    void execute() override {
        if (paramId_ == -1) {
            fail();
            return;
        }
        if (const std::optional<bool> done = startPublishedWait(this, receiver_, paramId_, timeoutMs_)) {
            *done ? succeed() : fail();
        } else if (timeoutMs_ > 0) {
            waitFor(timeoutMs_);
        }
    }
    void onTimeout() override {
        if (receiver_ != nullptr) receiver_->subscribe(paramId_, false);
        fail();
    }

    virtual bool isFulfilled(const MMU::CRcPtrConst<CParameter>& parameter) = 0;
    // What the receiver hands on: an announcement or a change request.
    void onParameterChanged(const MMU::CRcPtrConst<CParameter>& parameter) { arrived(parameter); }
    void onChangeRequest(const MMU::CRcPtrConst<CParameter>& parameter) { arrived(parameter); }

protected:
    TParameterWaitCmd() = default;

    // Listens for the id (a receiver made on first use), and waits for the
    // time-out when there is one.
    void listen() {
        if (receiver_ == nullptr) receiver_ = new CParamReceiver(this);
        receiver_->subscribe(paramId_, true);
        if (timeoutMs_ > 0) waitFor(timeoutMs_);
    }

    int32_t timeoutMs_ = 0;
    std::string paramName_;
    int32_t paramId_ = -1;

private:
    void arrived(const MMU::CRcPtrConst<CParameter>& parameter) {
        if (!isRunning() || !isFulfilled(parameter)) return;
        receiver_->subscribe(paramId_, false);
        succeed();
    }

    CParamReceiver* receiver_ = nullptr;
};

}  // namespace PARI
