#pragma once
// The state receiver of the presser-foot stepper commands: hands every position
// that a state message carries to its command; messages without one are ignored.
#include <cstdint>
#include <memory>
#include <optional>

#include "fatal/assertionfailed.h"
#include "pfpi/cmsgpfpstepperstatechanged.h"

namespace PFPI {

template <class Command>
class CPFPStateReceiver : public CMsgPFPStepperStateChanged::CMsgPFPStepperStateChangedReceiver {
public:
    explicit CPFPStateReceiver(Command* command) : command_(command) { TQX_CHECK(command != nullptr); }
    void onMsgPFPStepperStateChanged(const CMsgPFPStepperStateChanged& message) override {
        if (const std::optional<int32_t> position = message.getPositionSteps())
            command_->onStepperStateChanged(*position);
    }

private:
    Command* command_;
};

// Attaches the command's receiver, making it on the first call (on the
// session's thread, where its handler then runs).
template <class Command, class Receiver>
void attachStateReceiver(Command* command, std::unique_ptr<Receiver>& receiver) {
    if (!receiver)
        receiver = std::make_unique<Receiver>(command);
    else
        receiver->attachToChannel(&CMsgPFPStepperStateChanged::channel());
}

}  // namespace PFPI
