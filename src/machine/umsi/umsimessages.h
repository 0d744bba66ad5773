#pragma once
// Registers the creators of the main drive's messages with the message factory.
namespace UMSI {

void registerMessageCreators();

}  // namespace UMSI
