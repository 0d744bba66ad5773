#pragma once
// The service's one access to the frame layer: reads the next request as a
// command and writes notification, answer and data-answer frames.
#include <cstdint>
#include <memory>
#include <string>

#include "adx/ccommandfactory.h"
#include "bti/itypedreader.h"
#include "mmu/cgenericrcptr.h"

namespace SPDI {
class ISerialProtokollMGR;
}

namespace ADX {

class CADXInputStream;
class CADXMsgBusClient;
class CCmdBase;
class CProxyCommand;
class IDataReceivedCB;

class CCommandProxy {
public:
    CCommandProxy(IDataReceivedCB* dataReceived, CADXMsgBusClient& busClient, SPDI::ISerialProtokollMGR* protocol);
    ~CCommandProxy();
    CCommandProxy(const CCommandProxy&) = delete;
    CCommandProxy& operator=(const CCommandProxy&) = delete;

    // A new command from the oldest waiting record, or none.
    CCmdBase* readCommand();
    void enableDataReceived();
    void sendNotification(CProxyCommand& notification);
    void sendResponse(const std::string& body);
    void sendDataResponse(uint32_t length, const std::string& head, CCmdBase& command);

    CADXInputStream& getInputStream() const { return *input_; }
    // Replaces the factory (a null one is fatal).
    void setFactory(std::unique_ptr<CCommandFactory> factory);

private:
    void writeFrameStart(uint32_t length);

    CADXInputStream* input_;
    MMU::CGenericRcPtr<BTI::ITypedReader> stream_;  // owns input_
    std::unique_ptr<CCommandFactory> factory_;
};

}  // namespace ADX
