#pragma once
// Registration of the package's classes with their factories.
namespace USCI {

// Called once by the start-up routine: the message classes and the script commands.
void registerCreators();

}  // namespace USCI
