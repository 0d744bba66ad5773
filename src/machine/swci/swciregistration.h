#pragma once
// Registration of the package's classes with their factories.
namespace SWCI {

// Called once by the start-up routine: the select-pattern message (the load
// message carries an object and is not made by name).
void registerCreators();

}  // namespace SWCI
