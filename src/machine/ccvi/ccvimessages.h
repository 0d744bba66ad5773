#pragma once
// Registers the creators of the condition checks' messages with the message factory.
namespace CCVI {

void registerMessageCreators();

}  // namespace CCVI
