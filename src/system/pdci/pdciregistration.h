#pragma once
// Registration of the package's classes with their factories.
namespace PDCI {

// Called once by the start-up routine: the message classes and the click command.
void registerCreators();

}  // namespace PDCI
