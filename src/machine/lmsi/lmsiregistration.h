#pragma once

namespace LMSI {

// The creators of the length measurement's message classes.
void registerCreators();

}  // namespace LMSI
