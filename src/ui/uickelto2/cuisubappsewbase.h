#pragma once
// The product's sub-applications over the sewing base: each owns one main window, made on
// creation and closed on de-initialisation, and two actions that step the sewing offset, which
// its offset keys repeat.
#include <cstdint>

#include "uicsew/cuicsewapp.h"

namespace UICSew {
class CUICSewWin;
}

namespace UICUtil {
class CUIActionIncrementParameter;
}

namespace UICKelto2 {

class CUISubAppSewBase : public UICSew::CUICSewApp {
public:
    ~CUISubAppSewBase() override;

    // The base's creation first; then the window, the two offset actions and the container's
    // things.
    bool create() override;
    // The key bindings go off while setup runs over it and on again after.
    void enterSetup() override;
    void exitSetup() override;
    // The base's work, then the sewing control opens the default category, its first pattern
    // loaded unless one is.
    void showMainWindow(int32_t runMode, int32_t subMode) override;

protected:
    CUISubAppSewBase(OMThread* thread, const char* className, int32_t defaultCategory);

    // Made once, by create; owned.
    virtual UICSew::CUICSewWin* makeWindow() = 0;
    UICSew::CUICSewWin* window() const { return window_; }

    // The base's step, the container's things, then the window closes.
    void onDeinitialize(UICI::CUIConfirmationTokenRef token) override;
    void terminateChildren() override;

    // Turns the key bindings on and binds the offset keys; the delegator, or null while the
    // sub-application has no delegator or mode factory.
    UICUtil::CUIVFMActionDelegator* bindOffsetKeys();

private:
    int32_t defaultCategory_;
    UICUtil::CUIActionIncrementParameter* offsetDown_ = nullptr;
    UICUtil::CUIActionIncrementParameter* offsetUp_ = nullptr;
    UICSew::CUICSewWin* window_ = nullptr;
};

}  // namespace UICKelto2
