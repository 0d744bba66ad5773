#pragma once
// "CCmdMSSTest": stands in for the upper shaft control for one request. The
// first request of "State" is answered at once with "State"; with "WaitMs" above
// 0 the command then answers "Result" after that time. A request of another
// state fails the command unless "WaitState". "TimeoutMs" 0 is taken as 10.
#include <cstdint>
#include <memory>

#include "cmdi/icmd.h"
#include "mssi/cmsgmssresult.h"
#include "mssi/cmsgmssset.h"

namespace MSSI {

class CCmdMSSTest : public CMDI::ICmd, public CMsgMSSResult::CMsgMSSResultSender {
public:
    static constexpr const char* kClassName = "CCmdMSSTest";
    static void registerCreator();

    class CMSSSetReceiver : public CMsgMSSSet::CMsgMSSSetReceiver {
    public:
        // A null command is fatal.
        explicit CMSSSetReceiver(CCmdMSSTest* command);
        void onMsgMSSSet(const CMsgMSSSet& message) override;

    private:
        CCmdMSSTest* command_;
    };

    ~CCmdMSSTest() override;
    const char* getClassName() override { return kClassName; }
    void describeAttributes(SERI::ISerContext& context) override;
    void execute() override;
    void onTimeout() override;
    void onRequest(const CMsgMSSSet& message);

private:
    int32_t state_ = 0;
    int32_t result_ = 0;
    int32_t timeoutMs_ = 0;
    int32_t waitMs_ = 0;
    bool waitState_ = false;
    bool waiting_ = false;
    uint32_t serial_ = 0;
    std::unique_ptr<CMSSSetReceiver> receiver_;
};

}  // namespace MSSI
