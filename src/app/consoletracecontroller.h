#pragma once
// The trace controller used while no trace control manager is part of the build:
// no host is ever connected, so every record goes to standard output.
#include "tcsi/itracecontroller.h"

namespace APP {

class CConsoleTraceController : public TCSI::ITraceController {
public:
    bool isConnected() override { return false; }
    void reportAssertion(uint32_t threadId, const char* file, int32_t line) override;
};

}  // namespace APP
