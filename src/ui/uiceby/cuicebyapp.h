#pragma once
// The embroidery sub-application base: it makes the combined design and the thread charts on
// it; its product layer adds the windows and key bindings. It remembers the modes its main
// window was last shown for.
#include <cstdint>

#include "uici/iuisubapp.h"

namespace UICUtil {
class CUIActionInvokeSYMModeFactory;
class CUIVFMActionDelegator;
}  // namespace UICUtil

namespace UICEby {

class CUICEbyCombinedDesign;
class CUICEbyThreadBrand;

class CUICEbyApp : public UICI::IUISubApp {
public:
    ~CUICEbyApp() override;

    // Makes the combined design (bound to the engine's combination when there is an engine),
    // the thread charts on it, the key delegator and the mode-action factory as things of the
    // container; the product layer adds its own and then creates the container's things.
    bool create() override;

    void showMainWindow(int32_t runMode, int32_t subMode) override;

    // -1 until the main window was shown.
    int32_t shownRunMode() const { return shownRunMode_; }
    int32_t shownSubMode() const { return shownSubMode_; }
    // The machine keys' bindings of the product layer go through it.
    UICUtil::CUIVFMActionDelegator* actionDelegator() const { return actionDelegator_; }
    UICUtil::CUIActionInvokeSYMModeFactory* modeFactory() const { return modeFactory_; }
    // Null before create and after the things were terminated.
    CUICEbyCombinedDesign* getCombinedDesign() const { return combinedDesign_; }
    CUICEbyThreadBrand* getThreadBrand() const { return threadBrand_; }

protected:
    CUICEbyApp(OMThread* thread, const char* className);

    void onInitialize(UICI::CUIConfirmationTokenRef token) override;
    void onDeinitialize(UICI::CUIConfirmationTokenRef token) override;
    // Terminates the things, then deletes the combined design, which no one else owns.
    void terminateChildren() override;

private:
    CUICEbyCombinedDesign* combinedDesign_ = nullptr;
    CUICEbyThreadBrand* threadBrand_ = nullptr;
    UICUtil::CUIVFMActionDelegator* actionDelegator_ = nullptr;
    UICUtil::CUIActionInvokeSYMModeFactory* modeFactory_ = nullptr;
    int32_t shownRunMode_ = -1;
    int32_t shownSubMode_ = -1;
};

}  // namespace UICEby
