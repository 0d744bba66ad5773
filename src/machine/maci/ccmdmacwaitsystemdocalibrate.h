#pragma once
// "CCmdMACWaitSystemDoCalibrate": waits for the machine controller's calibrate
// phase ("PostCalibrate" false) or post-calibrate phase (true) and keeps the
// phase open, through the session's calibrate context, until the script's
// session ends; a failing script fails the phase.
#include <cstdint>

#include "cmdi/icmd.h"
#include "cmdi/icmdcontext.h"
#include "maci/cmsgmacsystemdocalibrate.h"
#include "symi/cconfirmationtoken.h"

namespace MACI {

class CCmdMACWaitSystemDoCalibrate : public CMDI::ICmd {
public:
    static constexpr const char* kClassName = "CCmdMACWaitSystemDoCalibrate";
    static void registerCreator();

    // Holds the phase's token for the session's life.
    class CCalibrateContext : public CMDI::ICmdContext {
    public:
        // Releases a token held before.
        void setToken(const SYMI::CConfirmationTokenPtr& token) { token_ = token; }
        const SYMI::CConfirmationTokenPtr& getToken() const { return token_; }
        void onScriptFailed() override;

    private:
        SYMI::CConfirmationTokenPtr token_;
    };

    class CCalibrateReceiver : public CMsgMACSystemDoCalibrate::CMsgMACSystemDoCalibrateReceiver {
    public:
        explicit CCalibrateReceiver(CCmdMACWaitSystemDoCalibrate* owner);  // fatal without an owner
        void onMsgMACSystemDoCalibrate(const CMsgMACSystemDoCalibrate& message) override;

    private:
        CCmdMACWaitSystemDoCalibrate* owner_;
    };

    CCmdMACWaitSystemDoCalibrate() = default;
    ~CCmdMACWaitSystemDoCalibrate() override;

    const char* getClassName() override { return kClassName; }
    void describeAttributes(SERI::ISerContext& context) override;
    // Stays running, without time-out, until a matching phase message.
    void execute() override;
    void onDoCalibrate(bool postCalibrate, const SYMI::CConfirmationTokenPtr& token);

private:
    bool postCalibrate_ = false;
    CCalibrateReceiver* receiver_ = nullptr;
};

}  // namespace MACI
