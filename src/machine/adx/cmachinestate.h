#pragma once
// The machine-state notification "MachineState": "State" "Started" for 0,
// "Unknown" otherwise.
#include <cstdint>
#include <string>

#include "adx/cproxycommand.h"

namespace ADX {

class CMachineState : public CProxyCommand {
public:
    explicit CMachineState(int32_t state) : state_(state) {}
    void buildRecord(std::string& out) override;

private:
    int32_t state_;
};

}  // namespace ADX
