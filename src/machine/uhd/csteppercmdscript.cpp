/*
 * Matches commands by type, script name and companions; absorbing copies nothing from the newer
 * one.
 */
#include "uhd/csteppercmdscript.h"

#include <utility>

namespace UHD {

// position is kept by reference, so the caller's variable must outlive the command.
CStepperCmdScript::CStepperCmdScript(IStepperCmdTrigger* trigger, IStepperCmdExecutor* executor, std::string scriptName,
                                     const int32_t& position)
    : IStepperCmd(trigger, executor), scriptName_(std::move(scriptName)), position_(position) {}

bool CStepperCmdScript::absorb(IStepperCmd* newer) {
    auto* script = dynamic_cast<CStepperCmdScript*>(newer);
    return script != nullptr && script->scriptName_ == scriptName_ && sharesCompanions(*script);
}

}  // namespace UHD
