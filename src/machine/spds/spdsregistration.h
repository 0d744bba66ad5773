#pragma once
// The creators of the serial protocol's message classes.
namespace SPDS {

void registerCreators();

}  // namespace SPDS
