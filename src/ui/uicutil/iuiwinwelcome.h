#pragma once
// The welcome window's state: its status (0 hourglass, 1 start-up, 2 hourglass
// icon, 3 blank, 4 debug sequence) as a value model and the user's welcome
// text; the product layer builds and removes its tree.
#include <cstdint>

#include "uici/iuiaction.h"
#include "uici/iuiwinadapter.h"
#include "uicutil/cuiactionmsg.h"
#include "uif/cuifsimpletextpresentationmodel.h"
#include "uif/cuifvaluemodel.h"

namespace UICUtil {

class IUIWinWelcome : public UICI::IUIWinAdapter {
public:
    static constexpr int32_t kTextLength = 99;
    enum : int32_t { kHourglass = 0, kStartUp = 1, kHourglassIcon = 2, kBlank = 3, kDebug = 4 };

    class CModelAppStatus : public UIF::CUIFValueModel {
    public:
        // Fatal for null.
        explicit CModelAppStatus(IUIWinWelcome* window);
        float value() override { return static_cast<float>(window_->appStatus()); }
        float maximum() override { return kDebug; }
        float minimum() override { return 0; }

    private:
        IUIWinWelcome* window_;
    };

    IUIWinWelcome();
    ~IUIWinWelcome() override;

    // Ignored when unchanged, and 0 or 1 while the status is 4.
    void setAppStatus(int32_t status);
    // Keeps the first 99 characters; "DEBUG" sets status 4. Nothing for null.
    void setWelcomeText(const char* text);

    int32_t appStatus() const { return status_; }
    const char* welcomeText() const { return text_; }
    UIF::CUIFValueModel* appStatusModel() const { return statusModel_; }
    UIF::CUIFPresentationModel* textModel() const { return textModel_; }
    UICI::IUIAction* enterInitialModeAction() const { return enterInitialMode_; }

private:
    int32_t status_ = kHourglass;
    char text_[kTextLength + 1] = {};
    CModelAppStatus* statusModel_;
    CUIActionEnterInitialMode* enterInitialMode_;
    UIF::CUIFSimpleTextPresentationModel* textModel_;
};

}  // namespace UICUtil
