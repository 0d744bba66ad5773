#pragma once
// Attached to the session of a script that sets "$abort" itself: an abort asked before that
// command has run is held here until it has, so that the script's start value does not lose it.
#include "cmdi/icmdcontext.h"

namespace CMDI {

class CAbortFlagContext : public ICmdContext {
public:
    void hold() { held_ = true; }
    // True once, when an abort was held.
    bool take() {
        const bool held = held_;
        held_ = false;
        return held;
    }

private:
    bool held_ = false;
};

}  // namespace CMDI
