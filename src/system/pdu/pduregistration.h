#pragma once
// Registration of the package's classes with their factories.
namespace PDU {

// Called once by the start-up routine: the stored (serialisable) classes.
void registerCreators();

}  // namespace PDU
