#pragma once
// Calls the session's function "FunctionName": runs its body and takes its
// outcome. The body is looked up when the command is prepared, so a call may
// stand before its definition.
#include <string>

#include "cmdi/icmd.h"
#include "cmdi/icmdcb.h"

namespace CMDI {

class CCmdFunctionExecute : public ICmd, public ICmdCB {
public:
    static constexpr const char* kClassName = "CCmdFunctionExecute";
    static void registerCreator();

    const char* getClassName() override { return kClassName; }
    void describeAttributes(SERI::ISerContext& context) override;
    // "No Function!" without a body; "Function is running: " and the name
    // when the body still runs for another call.
    void execute() override;
    void prepare() override;

    OMThread* getThread() const override;
    void onFailed() override;
    void onSuccessful() override;

private:
    std::string name_;
    ICmd* body_ = nullptr;
};

}  // namespace CMDI
