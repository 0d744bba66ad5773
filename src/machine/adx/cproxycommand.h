#pragma once
// Base of the notifications the machine sends to the host on its own.
#include <string>

namespace ADX {

class CProxyCommand {
public:
    virtual ~CProxyCommand() = default;
    // Fills out with the notification's record; the base leaves it unchanged.
    virtual void buildRecord(std::string& out) { (void)out; }
};

}  // namespace ADX
