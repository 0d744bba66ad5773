/*
 * Queues entering and leaving setup as events, so enterSetup and exitSetup run from the statechart
 * and not inside the request.
 */
#include "uici/iuisubapp.h"

#include "uici/cuiparameters.h"
#include "uici/uicievents.h"

namespace UICI {

IUISubApp::IUISubApp(OMThread* thread, const char* className) : IUIReactiveAndMsgHandler(thread, className) {
    // The outermost state, so the rows apply whichever inner state is active.
    auto app = state("UIApp");
    chart_.on<evUICIEnterSetup>(app).action([](IUIReactive& o) { static_cast<IUISubApp&>(o).enterSetup(); });
    chart_.on<evUICIExitSetup>(app).action([](IUIReactive& o) { static_cast<IUISubApp&>(o).exitSetup(); });
}

// Null when parameters() was never called, which delete accepts.
IUISubApp::~IUISubApp() { delete parameters_; }

CUIParameters& IUISubApp::parameters() {
    if (!parameters_) parameters_ = new CUIParameters();
    return *parameters_;
}

void IUISubApp::requestEnterSetup() { postOwn(new evUICIEnterSetup()); }

void IUISubApp::requestExitSetup() { postOwn(new evUICIExitSetup()); }

}  // namespace UICI
