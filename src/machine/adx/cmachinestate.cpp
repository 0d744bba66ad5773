#include "adx/cmachinestate.h"

#include "adx/cmessage.h"

namespace ADX {

void CMachineState::buildRecord(std::string& out) {
    const std::size_t fields = CMessage::beginRecord(out, "MachineState");
    CMessage::appendField(out, "State", state_ == 0 ? "Started" : "Unknown");
    CMessage::patchLength(out, fields);
}

}  // namespace ADX
