#pragma once
// The OK and Cancel buttons of the production-test screens: two models whose
// visibility follows the running test's response ("MsgSrcResponse") and two
// actions that report the user's answer as CMsgSRCTestUserConfirmed, only in the
// run modes Service and ProductionTest.
#include <cstdint>

#include "srci/cmsgsrctestuserconfirmed.h"
#include "uici/iuiaction.h"
#include "uici/iuireactiveandmsghandler.h"
#include "uif/cuifpresentationmodel.h"

namespace UICSrc {

class CUICSrcPTUserConfirmationFactory : public UICI::IUIReactiveAndMsgHandler {
public:
    enum EConfirmation : int32_t { eConfirmedOK = 0, eConfirmedCancelled = 1 };

    // The last response seen; a change notifies.
    class CResponseModel : public UIF::CUIFPresentationModel {
    public:
        void setResponse(int32_t response);
        int32_t response() const { return response_; }

    private:
        int32_t response_ = 0;
    };
    // Visible only after a passed test.
    class CUICSrcModelPTUserOKConfirmation : public CResponseModel {
    public:
        bool isVisible() override { return response() == 3; }
    };
    // Hidden while the test runs or steps.
    class CUICSrcModelPTUserCancelConfirmation : public CResponseModel {
    public:
        bool isVisible() override { return response() != 1 && response() != 2; }
    };
    class CConfirmationAction : public UICI::IUIAction,
                                public SRCI::CMsgSRCTestUserConfirmed::CMsgSRCTestUserConfirmedSender {
    public:
        explicit CConfirmationAction(int32_t confirmation) : confirmation_(confirmation) {}
        void performWithValue(float value) override;

    private:
        int32_t confirmation_;
    };
    class CUICSrcActionPTUserOKConfirmation : public CConfirmationAction {
    public:
        CUICSrcActionPTUserOKConfirmation() : CConfirmationAction(eConfirmedOK) {}
    };
    class CUICSrcActionPTUserCancelConfirmation : public CConfirmationAction {
    public:
        CUICSrcActionPTUserCancelConfirmation() : CConfirmationAction(eConfirmedCancelled) {}
    };

    explicit CUICSrcPTUserConfirmationFactory(OMThread* thread = nullptr)
        : IUIReactiveAndMsgHandler(thread, "CUICSrcPTUserConfirmationFactory") {}
    ~CUICSrcPTUserConfirmationFactory() override;

    const char* getName() override { return "CUICSrcPTUserConfirmationFactory"; }

    // Makes the two models and the two actions, each held once.
    bool create() override;
    // Both models back to response 0.
    void reset();
    void onMsgSrcResponse(const MSBI::CMsgSrcResponse& message) override;

    // No reference for the caller.
    CUICSrcModelPTUserOKConfirmation* okModel() const { return okModel_; }
    CUICSrcModelPTUserCancelConfirmation* cancelModel() const { return cancelModel_; }
    CUICSrcActionPTUserOKConfirmation* okAction() const { return okAction_; }
    CUICSrcActionPTUserCancelConfirmation* cancelAction() const { return cancelAction_; }

protected:
    void onInitialize(UICI::CUIConfirmationTokenRef token) override;
    void onDeinitialize(UICI::CUIConfirmationTokenRef token) override;
    // Lets go of the models and actions.
    void terminateChildren() override;

private:
    void releaseAll();

    CUICSrcActionPTUserCancelConfirmation* cancelAction_ = nullptr;
    CUICSrcActionPTUserOKConfirmation* okAction_ = nullptr;
    CUICSrcModelPTUserCancelConfirmation* cancelModel_ = nullptr;
    CUICSrcModelPTUserOKConfirmation* okModel_ = nullptr;
};

}  // namespace UICSrc
