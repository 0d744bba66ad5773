#pragma once
// Registration of the package's classes with their factories.
namespace EBYI {

// Called once by the start-up routine: the message classes.
void registerCreators();

}  // namespace EBYI
