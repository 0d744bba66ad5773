#pragma once
// Runs the service script of the current sub-mode from "servicescriptsstandard.zip"
// on a start or step command, shows what the script reports in its status text,
// answers the test response and aborts the script on a stop command, a second
// start and a user confirmation. It lives as long as its status model is
// referenced: its owner holds one reference, a running script another.
#include <array>
#include <cstdint>
#include <string>

#include "cmdi/ccmdexecuter.h"
#include "cmdi/cmsgcmdoutput.h"
#include "srci/cmsgsrctestresponse.h"
#include "srci/cmsgsrctestuserconfirmed.h"
#include "uif/cuifdefaultpresentationmodel.h"

namespace UIF {
class CUIFSimpleTextProvider;
}

namespace UICSrc {

class CUICSrcScriptRunner : public CMDI::CCmdExecuter::ICmdExecuterCB,
                            public CMDI::CMsgCMDOutput::CMsgCMDOutputReceiver,
                            public UIF::CUIFDefaultPresentationModel,
                            public SRCI::CMsgSRCTestResponse::CMsgSRCTestResponseSender,
                            public SRCI::CMsgSRCTestUserConfirmed::CMsgSRCTestUserConfirmedReceiver,
                            public SRCI::CMsgSRCTestResponse::CMsgSRCTestResponseReceiver {
public:
    static constexpr const char* kArchive = "servicescriptsstandard.zip|";
    static constexpr size_t kShownLength = 99;

    // On the thread whose sessions it runs (the UI thread).
    CUICSrcScriptRunner();
    ~CUICSrcScriptRunner() override;

    // The command 0 eStart, 1 eStep or 2 eStop; the run mode is not used.
    void run(int32_t runMode, int32_t subMode, int32_t command);
    void clearStatus();

    // The status model: the status text cut to 99 characters.
    UIF::IUIFTextProvider* textProvider() override;

    void onFailed() override { finish(false); }
    void onSuccessful() override { finish(true); }
    void onMsgCMDOutput(const CMDI::CMsgCMDOutput& message) override;
    void onMsgSRCTestUserConfirmed(const SRCI::CMsgSRCTestUserConfirmed& message) override;
    void onMsgSRCTestResponse(const SRCI::CMsgSRCTestResponse& message) override;

    bool isRunning() const { return executer_ != nullptr; }
    const std::string& statusText() const { return status_; }
    int32_t sessionId() const { return sessionId_; }
    // "servicescriptsstandard.zip|" + the sub-mode's name + ".xml"; empty for a
    // sub-mode without a script.
    static std::string scriptPath(int32_t subMode);
    // Whether the archive holds a script for the sub-mode.
    static bool hasScript(int32_t subMode);

private:
    void finish(bool successful);
    void abortScript();
    void setStatus(const std::string& text);

    std::string status_;
    int32_t sessionId_ = 0;
    std::array<char, kShownLength + 1> shown_{};
    CMDI::CCmdExecuter* executer_ = nullptr;
    UIF::CUIFSimpleTextProvider* text_ = nullptr;
};

}  // namespace UICSrc
