#pragma once
// The base of the service buttons that send one bus message with their argument:
// a thing of its owner's container that holds its own action reference from
// create to terminate.
#include <cstdint>

#include "uici/iuiaction.h"
#include "uici/iuithing.h"

namespace MSBI {
class IMsg;
}

namespace UICSrc {

class CUIActionSrc : public UICI::IUIThing, public UICI::IUIAction {
public:
    explicit CUIActionSrc(int32_t argument) : argument_(argument) {}

    bool create() override;
    // False, with a level-1 record, while no bus exists.
    bool isStarted();
    void terminate() override;

    int32_t argument() const { return argument_; }

protected:
    // Hands the message to the bus, which owns it from then on; nothing without a bus.
    static void sendOnBus(MSBI::IMsg* message);

private:
    int32_t argument_;
};

}  // namespace UICSrc
