#pragma once
// The creators of the emulator's message classes.
namespace PFEI {

void registerCreators();

}  // namespace PFEI
