#include "pfgwin32/cguienvironmentcreator.h"

#include "fatal/assertionfailed.h"
#include "pfgwin32/cguienvironment.h"
#include "pfgwin32/pfgwin32events.h"

namespace PFGWin32 {

CGuiEnvironmentCreator::CGuiEnvironmentCreator(OMThread* thread)
    : OMReactive(thread), chart_(this, "CGuiEnvironmentCreator") {
    using C = CGuiEnvironmentCreator;
    auto running = chart_.leaf("running");
    chart_.on<evPFGWin32Startup>(running).action([](C& c, evPFGWin32Startup& e) { c.onStartup(e); });
    setRootState(chart_.getRoot());
}

CGuiEnvironmentCreator::~CGuiEnvironmentCreator() {
    setRootState(nullptr);
    delete environment_;
}

void CGuiEnvironmentCreator::startGui(platform::ControlWindows* windows) {
    post(new evPFGWin32Startup(windows));
    ready_.wait();
}

void CGuiEnvironmentCreator::onStartup(evPFGWin32Startup& event) { createEnvironment(event.windows); }

void CGuiEnvironmentCreator::createEnvironment(platform::ControlWindows* windows) {
    TQX_CHECK(environment_ == nullptr && windows != nullptr);
    environment_ = new CGuiEnvironment(windows);
    ready_.signal();
}

CGuiEnvironment* CGuiEnvironmentCreator::releaseEnvironment() {
    CGuiEnvironment* environment = environment_;
    environment_ = nullptr;
    return environment;
}

}  // namespace PFGWin32
