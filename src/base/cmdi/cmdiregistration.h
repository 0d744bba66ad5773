#pragma once
// Registration of the script engine's own command classes with the command factory.
namespace CMDI {

// Called once by the start-up routine before any script is read.
void registerCommandCreators();

}  // namespace CMDI
