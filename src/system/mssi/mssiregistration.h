#pragma once
// Registration of the package's classes with their factories.
namespace MSSI {

// Called once by the start-up routine: the message classes and script commands.
void registerCreators();

}  // namespace MSSI
