#pragma once
// Succeeds when the last test response is "Response", or waits for it:
// "TimeoutMs" 0 does not wait, above 0 limits the wait, below 0 waits without
// limit. The receiver is made on the session's thread at the first wait and
// attached only while the command waits.
#include <cstdint>
#include <memory>

#include "cmdi/icmd.h"
#include "srci/cmsgsrctestresponse.h"

namespace SRCI {

class CCmdSRCCheckTestResponse : public CMDI::ICmd {
public:
    static constexpr const char* kClassName = "CCmdSRCCheckTestResponse";
    static void registerCreator();

    const char* getClassName() override { return kClassName; }
    void describeAttributes(SERI::ISerContext& context) override;
    void execute() override;
    void onTimeout() override;

private:
    class CReceiver : public CMsgSRCTestResponse::CMsgSRCTestResponseReceiver {
    public:
        explicit CReceiver(CCmdSRCCheckTestResponse* command) : command_(command) { detachFromChannel(); }
        void onMsgSRCTestResponse(const CMsgSRCTestResponse& message) override { command_->onResponse(message); }

    private:
        CCmdSRCCheckTestResponse* command_;
    };

    void onResponse(const CMsgSRCTestResponse& message);

    std::unique_ptr<CReceiver> receiver_;
    int32_t timeoutMs_ = 1;
    int32_t response_ = 1;
};

}  // namespace SRCI
