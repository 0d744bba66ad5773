#pragma once
// Makes the actions that ask for a change of the system mode: enter the initial mode, change to
// a run mode and sub-mode, back to the previous system mode, to the previous run mode, end the
// system.
#include <cstdint>

#include "maci/cmsgmacchangesystemmode.h"
#include "maci/cmsgmacchangetoprevioussystemmode.h"
#include "uici/iuiaction.h"
#include "uici/iuithing.h"

namespace UICUtil {

class CUIActionInvokeSYMModeFactory : public UICI::IUIThing {
public:
    class CUIActionInvokeSYMMode
        : public UICI::IUIAction,
          public MACI::CMsgMACChangeSystemMode::CMsgMACChangeSystemModeSender,
          public MACI::CMsgMACChangeToPreviousSystemMode::CMsgMACChangeToPreviousSystemModeSender {
    public:
        enum EKind : uint32_t {
            None = 0,
            EnterInitialMode = 1,
            ChangeMode = 2,
            ChangeToPreviousSystemMode = 3,
            PreviousMode = 4,
            TerminateSystem = 5,
        };

        void performWithValue(float value) override;

        void setKind(uint32_t kind) { kind_ = kind; }
        void setRunMode(int32_t runMode) { runMode_ = runMode; }
        void setSubMode(int32_t subMode) { subMode_ = subMode; }
        uint32_t kind() const { return kind_; }
        int32_t runMode() const { return runMode_; }
        int32_t subMode() const { return subMode_; }

    private:
        uint32_t kind_ = None;
        int32_t runMode_ = 0;
        int32_t subMode_ = 0;
    };

    // Each a new action with no reference taken.
    CUIActionInvokeSYMMode* createChangeMode(int32_t runMode, int32_t subMode);
    CUIActionInvokeSYMMode* createEnterInitialMode();
    CUIActionInvokeSYMMode* createChangeToPreviousSystemMode();
    CUIActionInvokeSYMMode* createPreviousMode();
    CUIActionInvokeSYMMode* createTerminateSystem();

    // Whether the message bus is there (an Error record when not).
    bool isStarted();
    // Deletes the factory.
    void terminate() override;
};

using CUIActionInvokeSYMMode = CUIActionInvokeSYMModeFactory::CUIActionInvokeSYMMode;

}  // namespace UICUtil
