#pragma once
// Registers the creators of the machine controller's messages with the message factory.
namespace MACI {

void registerMessageCreators();

}  // namespace MACI
