#pragma once
// Registration of the package's classes with their factories.
namespace WFCI {

// Called once by the start-up routine: the message classes.
void registerCreators();

}  // namespace WFCI
