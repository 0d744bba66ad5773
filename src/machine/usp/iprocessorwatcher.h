#pragma once
// Follows the processor's work: every command its walk hands out and the
// outcome of processing, resetting, rewinding and setting up.
#include "usp/ccommand.h"

namespace USP {

class IProcessorWatcher {
public:
    virtual ~IProcessorWatcher() = default;
    // Possibly null: the walk found no command.
    virtual void notifyCommand(const RcCommandPtr& command) = 0;
    virtual void notifyProcessed(const bool* result) = 0;
    virtual void notifyReset() = 0;
    virtual void notifyRewound(const bool* result) = 0;
    virtual void notifySetUp() = 0;
};

}  // namespace USP
