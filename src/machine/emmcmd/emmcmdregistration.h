#pragma once
// Registration of the package's classes with their factories.
namespace EMMCmd {

// Called once by the start-up routine: the script commands.
void registerCreators();

}  // namespace EMMCmd
