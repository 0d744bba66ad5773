#include "app/application.h"

#include <malloc.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <list>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "app/consoletracecontroller.h"
#include "app/packageregistrations.h"
#include "pcs/cpcsstrategyregistry.h"
#include "app/subsystemmanagers.h"
#include "bti/itypedwriter.h"
#include "ebyi/imodulecmdmgr.h"
#include "emmcmdng/cmodulecmdmgrng.h"
#include "framework/exf.h"
#include "fsai/iabstractfactory.h"
#include "fsawin32/cfileaccessfactory.h"
#include "iop/cstandardiopointloader.h"
#include "iopi/iiopointmgr.h"
#include "iopmgr/ciopointmgr.h"
#include "maci/imachinecontroller.h"
#include "maci/imachinecontrollermgr.h"
#include "mmu/ccontainerpoolcollection.h"
#include "ossi/iosservicemgr.h"
#include "osswin32/cosservicemgr.h"
#include "pfe/cembroiderymoduleansoutputpoint.h"
#include "pfe/cplatformemulatormgr.h"
#include "pfgwin32/cplatformemulatorstandardguimgr.h"
#include "pla/ceepromdevice.h"
#include "platform/coreconfinement.h"
#include "platform/filesystem.h"
#include "platform/module.h"
#include "platform/registrystore.h"
#include "spds/cspdcontextholder.h"
#include "sym/csystemmgr.h"
#include "symi/erunmodes.h"
#include "symi/isubsystemmgr.h"
#include "fatal/assertionfailed.h"
#include "tcsi/cobservablesadmin.h"
#include "tcsi/ctracesource.h"
#include "sdd/cdevicemgr.h"
#include "sddwin32/cwin32fsdevice.h"
#include "thm/cthreadmgr.h"
#include "thmi/iwinthread.h"
#include "ucswin32/cucswin32mgr.h"
#include "umsi/cmsgumsdrivestate.h"
#include "usc/cuppershaftcontrolmgr.h"
#include "usp/cuniversalsewingprocessormgr.h"
#include "uici/iuicmgr.h"
#include "uuii/cuuiwinthreadholder.h"
#include "uuii/iuuimgr.h"
#include "uuiwin32/cuuiwin32mgr.h"
#include "uuiwin32/cwinmsgadapter.h"
#include "uuiwin32/uuiwin32trace.h"
#include "display/headlessdisplay.h"
#include "msbi/imsgbusmgr.h"
#include "uepexp/cuepexpmgr.h"
#include "uepi/iuepmgr.h"
#include "uicsew/cuicsewcontrol.h"
#include "ver/textutilities.h"
#include "vfm/ckeycodemap.h"

namespace APP {

namespace {

// A termination passed to the machine controller that it does not take (for
// instance during a mode change) is carried out by the system manager after this.
constexpr int32_t kTerminationFallbackMs = 2000;
// How long the ended run waits for a thread that opened or served a window and was given up.
constexpr int32_t kOpeningEndWaitMs = 1000;

std::atomic<int> gTerminationRequests{0};

// A termination asked for before the system manager exists is carried out once
// the run mode is set. Should start-up never get there, the process still ends
// within the system manager's shut-down limit after the request.
struct RunEnd {
    std::mutex mutex;
    std::condition_variable ended;
    bool done = false;
};
RunEnd& runEnd() {
    static RunEnd* end = new RunEnd();  // outlives the watch, which may still wait at exit
    return *end;
}

void watchEarlyTermination() {
    static std::once_flag once;
    std::call_once(once, [] {
        std::thread([] {
            RunEnd& end = runEnd();
            std::unique_lock<std::mutex> lock(end.mutex);
            const auto limit = std::chrono::milliseconds(SYM::CSystemMGR::kShutdownLimitMs);
            if (end.ended.wait_for(lock, limit, [&] { return end.done; })) return;
            std::fprintf(stderr, "Termination did not end within %d ms\n", SYM::CSystemMGR::kShutdownLimitMs);
            std::fflush(stdout);
            std::fflush(stderr);
            std::_Exit(1);
        }).detach();
    });
}

void noteRunEnded() {
    RunEnd& end = runEnd();
    {
        std::lock_guard<std::mutex> lock(end.mutex);
        end.done = true;
    }
    end.ended.notify_all();
}

// TQX_TRACE="SYM=4,MAC=4" (or "*=4") sets trace thresholds at start-up; they are
// the defaults that a reset of the thresholds returns to.
void applyTraceLevels() {
    const char* setting = std::getenv("TQX_TRACE");
    if (setting == nullptr || *setting == '\0') return;
    std::list<std::string> parts;
    VER::splitString(setting, ",", parts);
    for (std::string part : parts) {
        VER::trimString(part);
        const std::size_t eq = part.find('=');
        if (eq == std::string::npos) continue;
        const std::string name = part.substr(0, eq);
        const int32_t level = std::atoi(part.c_str() + eq + 1);
        if (level < 0 || level > 4) continue;
        TCSI::CTraceSource::setStartupThreshold(name.c_str(), level);
    }
}

bool gHeadless = false;

// Passes a termination request on: through the mode master while a run mode is
// set (as closing the emulator would), otherwise to the system manager.
void passTermination(bool viaMaster) {
    SYM::CSystemMGR* system = SYM::CSystemMGR::findInstance();
    if (system == nullptr) return;
    if (viaMaster && system->getState() == SYM::CSystemMGR::RunModeSet) {
        MACI::IMachineControllerMGR* manager = MACI::IMachineControllerMGR::getInstance();
        MACI::IMachineController* controller = manager != nullptr ? manager->getMachineController() : nullptr;
        if (controller != nullptr) {
            controller->terminate();
            system->requestTerminationFallback(kTerminationFallbackMs);
            return;
        }
    }
    system->requestTermination();
}

// Waits (at most 10 s) until the sewing control on the UI thread has sent a pattern to load.
void awaitFirstStitch() {
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (UICSew::CUICSewControl::loadsSent() == 0 && std::chrono::steady_clock::now() < until)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
}

void onRunModeSet(int32_t runMode, int32_t) {
    // Started: the threads go on every core again.
    platform::CoreConfinement::release();
    // Sewing starts with the first practical stitch: loaded before a headless run ends.
    if (gHeadless && runMode == SYMI::RM_SEWING) awaitFirstStitch();
    // Headless: started fully into the run mode, now end the run. A request
    // that came while the system could not take it yet is carried out now.
    static std::atomic<bool> done{false};
    if ((gHeadless || gTerminationRequests.load() > 0) && !done.exchange(true)) passTermination(true);
}

// The screens go: what they would draw now is not seen (the last picture is
// drawn once, in the UI host's prepare-terminate step), and a window still opening is not waited
// for (a termination nobody asked for: after a fatal error).
// The rest of the run mostly frees: a small block freed from now on is merged with its free
// neighbours at once, while it is still in the cache, instead of waiting in a fast list for the
// next large free to merge every waiting block at once.
void onTermination() {
    // A start that never reached its run mode ends on every core too.
    platform::CoreConfinement::release();
    UUIWin32::CWinMsgAdapter::stopWaitingForWindow();
    UUIWin32::CUUIWin32MGR::holdDrawing(true);
    mallopt(M_MXFAST, 0);
}

// The run's last steps are done: the folder watches behind the file lookups go
// while the pause runs, not in the exit of the process, which would wait for them.
void onPause() { platform::fs::stopKeepingConfinements(); }

// The window's display: headless with TQX_HEADLESS or TQX_UI=headless; else
// SDL when a display opens, otherwise headless, said once at Info with the window library's
// reason. Made on the thread that opens the window (the UI thread waits for it).
std::unique_ptr<display::HostWindow> makeWindow() {
    const char* ui = std::getenv("TQX_UI");
    const bool headless = std::getenv("TQX_HEADLESS") != nullptr || (ui != nullptr && std::string(ui) == "headless");
    std::string why;  // the window library's reason, when it gave no display
#ifdef TQX_SDL_MODULE
    // SDL2 and what it brings are loaded only for a window on an X display.
    const char* x = std::getenv("DISPLAY");
    if (!headless && x != nullptr && *x != '\0') {
        using Open = display::HostWindow* (*)();
        const auto open = reinterpret_cast<Open>(platform::moduleEntry(TQX_SDL_MODULE, "tqxOpenSdlDisplay"));
        if (std::unique_ptr<display::HostWindow> window{open != nullptr ? open() : nullptr}) return window;
        using Failure = const char* (*)();
        const auto failure = reinterpret_cast<Failure>(platform::moduleEntry(TQX_SDL_MODULE, "tqxSdlDisplayFailure"));
        if (failure != nullptr) why = failure();
    }
#endif
    if (!headless) {
        auto writer = UUIWin32::trace.writer(TCSI::TL_INFO);
        if (BTI::ITypedWriter* w = writer.get())
            *w << "No display for the window" << (why.empty() ? "" : " (" + why + ")") << ": it runs headless";
    }
    return std::make_unique<display::HeadlessDisplay>(display::HeadlessDisplay::Ticks::RealTime);
}

}  // namespace

void requestScreenPng() { UUIWin32::CUUIWin32MGR::requestScreenPng(); }

bool isDisplayItemsEnabled() { return PFGWin32::CPlatformEmulatorStandardGuiMGR::isDisplayItemsEnabled(); }

void hideOwnWindows() {}

void requestTermination() {
    // A window still opening would hold the UI's steps to the end: the end does not wait for it.
    UUIWin32::CWinMsgAdapter::stopWaitingForWindow();
    const int earlier = gTerminationRequests.fetch_add(1);
    if (SYM::CSystemMGR::findInstance() == nullptr) watchEarlyTermination();
    passTermination(earlier == 0);
}

// Everything of runApplication but the note that the run has ended.
static int runSystem(int, char**) {
    if (!EXF::initialize(10, 100, true)) return 1;

    OSSI::IOSServiceMGR::setInstance(new OSSWin32::COSServiceMGR());
    auto* files = new FSAWin32::CFileAccessFactory();
    if (files->workingFolder().empty()) {
        // Its line names the folders tried; nothing is written anywhere else.
        delete files;
        OSSI::IOSServiceMGR::deleteInstance();
        EXF::end();
        return 1;
    }
    FSAI::IAbstractFactory::setInstance(files);
    // The UI thread's holder, before any manager: the control window's owner uses it first.
    auto uiThread = std::make_unique<UUII::CUUIWinThreadHolder>();
    THMI::IWinThread::setInstance(uiThread.get());

    // Trace first, so that reports on the thread configuration are seen.
    static CConsoleTraceController consoleTrace;
    if (getTraceController() == nullptr) setTraceController(&consoleTrace);
    applyTraceLevels();
    THM::CThreadMgr::createInstance();
    SDDI::IDeviceMGR::setInstance(new SDD::CDeviceMGR());
    IOPI::IIOPointMGR::setInstance(new IOPMgr::CIOPointMGR());
    // The EEPROM on the emulated I2C device "IO_IicDevice", looked up on first use.
    FSAI::IEepromDevice::setInstance(new PLA::CEepromDevice());
    USCI::IUpperShaftControlMGR::setInstance(new USC::CUpperShaftControlMGR());
    EBYI::IModuleCmdMgr::setInstance(new EMMCmdNG::CModuleCmdMgrNG());
    // The emulator's control window, when "DisplayItems" is set.
    PFGWin32::CPlatformEmulatorStandardGuiMGR::createInstance();
    TCSI::CObservablesAdmin::create();
    // The universal sewing processor's manager; the sewing controller makes its processor.
    auto processorMgr = std::make_unique<USP::CUniversalSewingProcessorMGR>();
    USPI::IUniversalSewingProcessorMGR::setInstance(processorMgr.get());
    // The emulated embroidery module answers with the main drive's last published state.
    PFE::CEmbroideryModuleANSOutputPoint::setDriveStateSource(&UMSI::CMsgUMSDriveState::getLastState);
    // The emulated machine: returns once every emulated point and "IO_IicDevice" is registered.
    PFE::CPlatformEmulatorMGR::create();
    // The card folders as storage devices.
    SDDWin32::createWin32Devices();
    // The embroidery pattern engine.
    UEPI::IUepMGR::setInstance(new UEPExp::CUepExpMGR());

    // The creators of every package's message, script-command and stored classes,
    // before the system manager exists.
    registerPackageCreators();
    // The pressure-control strategy prototypes, under their modes.
    PCS::registerPrototypes();
    MMU::CContainerPoolCollection::create();
    IOP::CStandardIOPointLoader::createInstance();
    // The host channel's IO point, before the serial protocol looks for it.
    UCSWin32::CUCSWin32MGR::createInstance();
    SYM::CSystemMGR::createInstance();

    std::size_t count = 0;
    const CSubSystemEntry* entries = getSubSystemEntries(count);
    for (std::size_t i = 0; i < count; ++i) {
        if (entries[i].available != nullptr && !entries[i].available()) continue;
        SYMI::ISubSystemMGR* manager = entries[i].create();
        manager->registerWithThreadManager();
        entries[i].publish(manager);
    }

    gHeadless = std::getenv("TQX_HEADLESS") != nullptr;
    // The UI host's window, and closing it ends the run as SIGTERM does.
    UUIWin32::CUUIWin32MGR::setWindowFactory(&makeWindow);
    UUIWin32::CWinMsgAdapter::setCloseHandler(&requestTermination);
    SYM::CSystemMGR::setRunModeSetHook(onRunModeSet);
    SYM::CSystemMGR::setTerminationHook(onTermination);
    SYM::CSystemMGR::setPauseHook(onPause);

    EXF::start(true, 0);
    const bool ended = SYM::CSystemMGR::run();
    const bool fatal = SYM::CSystemMGR::lastRunHadFatalError();
    SYM::CSystemMGR::setRunModeSetHook(nullptr);
    SYM::CSystemMGR::setTerminationHook(nullptr);
    SYM::CSystemMGR::setPauseHook(nullptr);
    UUIWin32::CUUIWin32MGR::holdDrawing(false);
    if (!ended) {
        // Some thread still works on the end of the run: leave without tearing
        // down what it may use.
        std::fflush(stdout);
        std::_Exit(1);
    }

    // The host channel first: the serial protocol's contexts let go of it (its
    // end of run did so already), then it ends its workers; what the protocol
    // keeps until the end goes after it.
    if (SPDS::CSpdContextHolder* links = SPDS::CSpdContextHolder::getInstance()) links->detachAll();
    UCSWin32::CUCSWin32MGR::destroyInstance();
    SPDS::CSpdContextHolder::destroyInstance();
    IOP::CStandardIOPointLoader::deleteInstance();
    MMU::CContainerPoolCollection::destroy();
    // The bus and its manager ended with the run: the control must not look for them.
    MSBI::IMsgBusMGR::clearInstance();
    UUII::IUUIMGR::clearInstance();
    UICI::IUICMGR::clearInstance();
    UUIWin32::CWinMsgAdapter::setCloseHandler(nullptr);
    UEPI::IUepMGR::deleteInstance();
    VFM::CKeyCodeMap::destroyInstance();
    TCSI::CObservablesAdmin::destroy();
    processorMgr.reset();
    // Deletes the module position, the parameter access and the hoop state too.
    EBYI::IModuleCmdMgr::deleteInstance();
    if (FSAI::IEepromDevice::isInstalled()) FSAI::IEepromDevice::deleteInstance();
    PFE::CPlatformEmulatorMGR::destroy();
    SDDWin32::deleteWin32Devices();
    SDDI::IDeviceMGR::deleteInstance();
    PFGWin32::CPlatformEmulatorStandardGuiMGR::deleteInstance();
    THMI::IWinThread::releaseInstance();
    THM::CThreadMgr::destroyInstance();
    // No subsystem thread is left to look points up.
    IOPI::IIOPointMGR::deleteInstance();
    FSAI::IAbstractFactory::deleteInstance();
    EXF::end();
    if (getTraceController() == &consoleTrace) setTraceController(nullptr);
    OSSI::IOSServiceMGR::deleteInstance();
    return fatal ? 1 : 0;
}

int runApplication(int argc, char** argv) {
    const int result = runSystem(argc, argv);
    noteRunEnded();
    // A window given up while it opened or while a call of it was inside its library may be held
    // by that library for ever (a session bus that never answers, a display server stopped): the
    // rest has ended in order, and the process ends without that thread. The exit's destructors
    // would take down what it may still use.
    if (!UUIWin32::CWinMsgAdapter::awaitOpenings(kOpeningEndWaitMs)) {
        std::fflush(stdout);
        std::fflush(stderr);
        std::_Exit(result);
    }
    return result;
}

}  // namespace APP
