#pragma once
// Registration of the package's classes with their factories.
namespace MIEI {

// Called once by the start-up routine: the message class.
void registerCreators();

}  // namespace MIEI
