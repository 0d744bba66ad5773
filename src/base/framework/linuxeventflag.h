#pragma once
// Auto-reset event flag on the platform layer.
#include "framework/omoseventflag.h"
#include "platform/eventflag.h"

class LinuxEventFlag : public OMOSEventFlag {
public:
    void reset() override { flag_.reset(); }
    void signal() override { flag_.signal(); }
    int32_t wait(int32_t timeoutMs = -1) override { return flag_.wait(timeoutMs); }

private:
    platform::EventFlag flag_;
};
