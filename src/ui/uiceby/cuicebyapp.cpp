#include "uiceby/cuicebyapp.h"

namespace UICEby {

CUICEbyApp::CUICEbyApp(OMThread* thread, const char* className) : IUISubApp(thread, className) {}

CUICEbyApp::~CUICEbyApp() = default;

void CUICEbyApp::showMainWindow(int32_t runMode, int32_t subMode) {
    shownRunMode_ = runMode;
    shownSubMode_ = subMode;
}

void CUICEbyApp::onInitialize(UICI::CUIConfirmationTokenRef) {}

void CUICEbyApp::onDeinitialize(UICI::CUIConfirmationTokenRef) {}

}  // namespace UICEby
