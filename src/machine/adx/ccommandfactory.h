#pragma once
// Makes the command a request names, from the table of request names.
#include <cstdint>

#include "bti/itypedreader.h"
#include "mmu/cgenericrcptr.h"

namespace ADX {

class CADXMsgBusClient;
class CCmdBase;

class CCommandFactory {
public:
    explicit CCommandFactory(CADXMsgBusClient& busClient) : busClient_(busClient) {}
    virtual ~CCommandFactory() = default;

    // The stream stands at the first byte of the frame's body. A name that no
    // row of the table makes (Error trace "Invalid command received: "), or a
    // record too short for its name, gives none; the caller owns the command.
    virtual CCmdBase* createCommand(MMU::CGenericRcPtr<BTI::ITypedReader> request, uint32_t messageSize);

protected:
    CADXMsgBusClient& getBusClient() const { return busClient_; }

private:
    CADXMsgBusClient& busClient_;
};

}  // namespace ADX
