#pragma once
// Registration of the package's classes with their factories.
namespace VFM {

// Called once by the start-up routine: the script command.
void registerCreators();

}  // namespace VFM
