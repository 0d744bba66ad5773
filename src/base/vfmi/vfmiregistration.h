#pragma once
// Registration of the package's classes with their factories.
namespace VFMI {

// Called once by the start-up routine: the message class.
void registerCreators();

}  // namespace VFMI
