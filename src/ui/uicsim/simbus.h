#pragma once
// Hands a new bus message to the message bus, which delivers it on its own thread.
namespace MSBI {
class IMsg;
}

namespace UICSim {

// False (and the message dropped) while no bus exists.
bool sendOnBus(MSBI::IMsg* message);

}  // namespace UICSim
