#pragma once
// Registration of the package's classes with their factories.
namespace USSI {

// Called once by the start-up routine: the message classes and the script commands.
void registerCreators();

}  // namespace USSI
