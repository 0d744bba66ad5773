#pragma once
// Sends a new bus message on the message bus; without a bus the message is dropped.
namespace MSBI {
class IMsg;
}

namespace UICKelto2 {

// Takes the new message (no reference held); true when the bus took it.
bool sendBusMsg(MSBI::IMsg* message);

}  // namespace UICKelto2
