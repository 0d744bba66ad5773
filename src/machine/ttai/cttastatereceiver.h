#pragma once
// The state receiver of the tension stepper's move commands: hands every
// position that a state message carries to its command; messages without one
// are ignored.
#include <cstdint>
#include <memory>
#include <optional>

#include "fatal/assertionfailed.h"
#include "ttai/cmsgttastepperstatechanged.h"

namespace TTAI {

template <class Command>
class CTTAStateReceiver : public CMsgTTAStepperStateChanged::CMsgTTAStepperStateChangedReceiver {
public:
    explicit CTTAStateReceiver(Command* command) : command_(command) { TQX_CHECK(command != nullptr); }
    void onMsgTTAStepperStateChanged(const CMsgTTAStepperStateChanged& message) override {
        if (const std::optional<int32_t> position = message.getPositionSteps())
            command_->onStepperStateChanged(*position);
    }

private:
    Command* command_;
};

// Attaches the command's receiver, making it on the first call (on the
// calling thread, where its handler then runs).
template <class Command, class Receiver>
void attachStateReceiver(Command* command, std::unique_ptr<Receiver>& receiver) {
    if (!receiver)
        receiver = std::make_unique<Receiver>(command);
    else
        receiver->attachToChannel(&CMsgTTAStepperStateChanged::channel());
}

template <class Receiver>
void detachStateReceiver(const std::unique_ptr<Receiver>& receiver) {
    if (receiver) receiver->detachFromChannel();
}

}  // namespace TTAI
