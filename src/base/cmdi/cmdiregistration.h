#pragma once
// Registration of the package's classes with their factories.
namespace CMDI {

// Called once by the start-up routine before any script is read: the script
// engine's own command classes.
void registerCreators();

}  // namespace CMDI
