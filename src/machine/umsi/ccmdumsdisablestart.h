#pragma once
// "CCmdUMSDisableStart": disables ("Disable" true) or allows again the start of
// the main drive on behalf of its script session. A disable waits for the
// drive's answer: it fails when a move was in progress.
#include <cstdint>
#include <memory>

#include "cmdi/icmd.h"
#include "cmdi/icmdcontext.h"
#include "umsi/cmsgumsdisablestart.h"
#include "umsi/cmsgumsdisablestartresult.h"

namespace CMDI {
class CCmdSession;
}

namespace UMSI {

class CCmdUMSDisableStart : public CMDI::ICmd {
public:
    static constexpr const char* kClassName = "CCmdUMSDisableStart";
    static void registerCreator();

    // The session's one requester of start disables.
    class CUMSDisableStartContext : public CMDI::ICmdContext, public CMsgUMSDisableStart::CMsgUMSDisableStartSender {
    public:
        static CUMSDisableStartContext* findOrCreate(CMDI::CCmdSession* session);
    };

    class CResultReceiver : public CMsgUMSDisableStartResult::CMsgUMSDisableStartResultReceiver {
    public:
        explicit CResultReceiver(CCmdUMSDisableStart* command) : command_(command) { detachFromChannel(); }
        void onMsgUMSDisableStartResult(const CMsgUMSDisableStartResult& message) override {
            command_->onResult(message);
        }

    private:
        CCmdUMSDisableStart* command_;
    };

    ~CCmdUMSDisableStart() override;
    const char* getClassName() override { return kClassName; }
    void describeAttributes(SERI::ISerContext& context) override;
    void execute() override;
    void onCancel() override;
    void onResult(const CMsgUMSDisableStartResult& message);

private:
    bool disable_ = false;
    int32_t id_ = 0;
    std::unique_ptr<CResultReceiver> receiver_;
};

}  // namespace UMSI
