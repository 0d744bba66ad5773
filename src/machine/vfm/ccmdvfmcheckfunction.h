#pragma once
// "CCmdVFMCheckFunction": "TimeoutMs" 0 checks whether the function's keys are
// in its active state now; above 0 waits at most that long for the function to
// fire, below 0 without a limit. The command has a key-code handler of its own.
#include <cstdint>
#include <memory>

#include "cmdi/icmd.h"
#include "vfm/ivirtualfunctioncb.h"

namespace VFM {

class CKeyCodeHandler;

class CCmdVFMCheckFunction : public CMDI::ICmd {
public:
    static constexpr const char* kClassName = "CCmdVFMCheckFunction";
    static void registerCreator();

    // The command's virtual-function callback (its execute and the script
    // command's execute cannot share one class).
    class CCallback : public IVirtualFunctionCB {
    public:
        explicit CCallback(CCmdVFMCheckFunction* command) : command_(command) {}
        bool execute() override { return command_->onFunctionFired(); }
        int32_t getDelegatorIndex() override { return index_; }
        void setDelegatorIndex(int32_t index) override { index_ = index; }

    private:
        CCmdVFMCheckFunction* command_;
        int32_t index_ = 0;
    };

    CCmdVFMCheckFunction();
    ~CCmdVFMCheckFunction() override;

    const char* getClassName() override { return kClassName; }
    void describeAttributes(SERI::ISerContext& context) override;
    // The handler is created, bound to the session's thread and started at the
    // first execution (on that thread), and kept for later ones.
    void attachChildren() override;
    void execute() override;
    void onTimeout() override;
    // The function fired at the command's handler: succeeds when running.
    bool onFunctionFired();

    CKeyCodeHandler* getHandler() const { return handler_.get(); }

private:
    void makeHandler();

    int32_t timeoutMs_ = 0;
    int32_t functionId_ = 0;
    CCallback callback_{this};
    std::unique_ptr<CKeyCodeHandler> handler_;
};

}  // namespace VFM
