#pragma once
// The UI shell of the screen benchmarks that run the main application: the service table, the
// bus, the UI thread and the kit's screen, queue and presentation manager of one run.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "fsai/iabstractfactory.h"
#include "fsawin32/cfileaccessfactory.h"
#include "msb/cmsgbusmgr.h"
#include "msbi/imsgbusmgr.h"
#include "msgi/imsgchannel.h"
#include "ossi/iosservicemgr.h"
#include "pari/cmsgparparameterchanged.h"
#include "pari/cparaminfo.h"
#include "pari/cparameter.h"
#include "pari/cvariant.h"
#include "osswin32/cosservicemgr.h"
#include "peg/l32screen.h"
#include "peg/pegkit.h"
#include "peg/pegmessagequeue.h"
#include "peg/pegpresentationmanager.h"
#include "pla/czipfilehandler.h"
#include "support/framebench.h"
#include "support/frameworkharness.h"
#include "support/messagechannels.h"
#include "support/nullsystem.h"
#include "support/threadrunner.h"
#include "symi/cconfirmationtoken.h"
#include "symi/imanagercb.h"
#include "uici/cuiconfirmationtoken.h"
#include "uici/iuimainapp.h"
#include "uicutil/cuibitmapstreamfactory.h"
#include "uicutil/cuiskins.h"
#include "uickelto2/cuimainapp.h"
#include "uif/cuifwidget.h"

namespace bench {

inline const peg::PegRectangle kScreen = peg::PegRectangle::sized(0, 0, 800, 480);

inline std::vector<std::string> noPoolCheck() { return {}; }

// Pixels of the sewing screen in the sewing run mode: the texture's two stripes, a picture
// button's face and the enlarge handle's frame.
inline constexpr std::initializer_list<KnownPixel> kSewingScreen = {
    {330, 300, 0xDDE6EE}, {300, 300, 0xC8D4E0}, {505, 426, 0xD8DBDE}, {450, 240, 0x7D8FA1}};

// The operating-system service table, installed once for the program.
inline void installServices() {
    static const bool installed = [] {
        OSSI::IOSServiceMGR::setInstance(new OSSWin32::COSServiceMGR());
        // The UI's archives from the working folder "AppData" of the current folder.
        FSAI::IAbstractFactory::setInstance(
            new FSAWin32::CFileAccessFactory((std::filesystem::current_path() / "bench").string()));
        // The skins, pictures and languages are archives of the working folder.
        new PLA::CZIPFileHandler();
        testsupport::FrameworkHarness::setPoolCheck(&noPoolCheck);
        return true;
    }();
    (void)installed;
}

struct Quiet : SYMI::IManagerCB {
    void confirmDone() override {}
    void confirmFailed() override {}
};

inline UICI::CUIConfirmationTokenRef token(Quiet& outcome) {
    return UICI::CUIConfirmationTokenRef(
        new UICI::CUIConfirmationToken(SYMI::CConfirmationTokenPtr(new SYMI::CConfirmationToken(&outcome)), nullptr));
}

// The GUI style the machine announces at its start, the first skin and texture, as the skins'
// pictures are chosen by it.
inline void announceGuiStyle(msgitest::Threads& threads, OMThread* ui) {
    threads.runOn(ui, [] {
        PARI::CMsgPARParameterChanged::CMsgPARParameterChangedSender().send(MMU::CRcPtrConst<PARI::CParameter>(
            new PARI::CParameter(PARI::CParamInfo::getId("TQX_GUI_STYLE"), new PARI::CVariant(int32_t{0}))));
    });
    threads.drain();
}

// The UI's pictures from the archives of the working folder, served on the UI thread while it lives.
struct Pictures {
    msgitest::Threads& threads;
    OMThread* ui;
    Quiet outcome;
    UICUtil::CUIBitmapStreamFactory* factory = nullptr;

    Pictures(msgitest::Threads& t, OMThread* thread) : threads(t), ui(thread) {
        announceGuiStyle(threads, ui);
        threads.runOn(ui, [&] { factory = new UICUtil::CUIBitmapStreamFactory(); });
        threads.runOn(ui, [&] { factory->initialize(token(outcome)); });
        threads.drain();
    }
    ~Pictures() {
        threads.runOn(ui, [&] {
            factory->deinitialize(token(outcome));
            delete factory;
            UICUtil::CUISkins::CBackgroundImagePresentationModel::deleteInstance();
        });
        threads.drain();
    }
    Pictures(const Pictures&) = delete;
    Pictures& operator=(const Pictures&) = delete;
};

// The kit's screen, queue and presentation manager, the bus and the UI thread of one run.
struct Shell {
    bool services = (installServices(), true);
    msgitest::Threads threads;
    testsupport::NullSystemMGR system;
    Quiet outcome;
    std::unique_ptr<MSB::CMsgBusMGR> bus;
    OMThread* ui = nullptr;
    peg::L32Screen screen{kScreen};
    peg::PegMessageQueue queue;
    peg::PegPresentationManager manager{kScreen};

    Shell() {
        MSGI::IMsgChannel::startDelivery();
        bus = std::make_unique<MSB::CMsgBusMGR>();
        bus->registerWithThreadManager();
        threads.runOn(bus->getThread(), [&] { bus->doCreateSubSystem(); });
        bus->doInitialize(SYMI::CConfirmationTokenPtr(new SYMI::CConfirmationToken(&outcome)));
        MSBI::IMsgBusMGR::registerInstance(bus.get());
        threads.drain();
        ui = threads.thread("UI", 21);
        announceGuiStyle(threads, ui);
        peg::setPegScreen(&screen);
        peg::setPegMessageQueue(&queue);
        peg::setPresentationManager(&manager);
    }
    ~Shell() {
        // The skins' background model lives for the process, subscribed on this run's UI thread.
        threads.runOn(ui, [] { UICUtil::CUISkins::CBackgroundImagePresentationModel::deleteInstance(); });
        peg::setPresentationManager(nullptr);
        peg::setPegMessageQueue(nullptr);
        peg::setPegScreen(nullptr);
        MSBI::IMsgBusMGR::clearInstance();
        bus->doTerminate();
        threads.drain();
        testsupport::resetMessageChannels();
    }
    // Whether the screen shows the known pixels (see bench::showsRealScreen).
    bool shows(benchmark::State& state, std::initializer_list<KnownPixel> pixels) const {
        return showsRealScreen(state, screen.frameBuffer(), screen.stride(), pixels);
    }
    void fullDraw() {
        screen.invalidate(kScreen);
        screen.beginDraw(&manager);
        manager.draw();
        screen.endDraw();
        UIF::CUIFWidget::flushInvalidArea();
    }
};

// The main application made on the shell's UI thread, initialised, in the sewing run mode and
// started; and taken down again.
inline UICKelto2::CUIMainApp* startMainApp(Shell& shell) {
    UICKelto2::CUIMainApp* app = nullptr;
    shell.threads.runOn(shell.ui, [&] {
        app = new UICKelto2::CUIMainApp(nullptr);
        app->create();
    });
    app->resolveRelations();
    app->attachThread(shell.ui);
    app->initialize(token(shell.outcome));
    shell.threads.drain();
    app->enterRunMode(0, 0, token(shell.outcome));
    shell.threads.drain();
    app->start();
    shell.threads.drain();
    return app;
}

inline void stopMainApp(Shell& shell, UICKelto2::CUIMainApp* app) {
    app->deinitialize(token(shell.outcome));
    shell.threads.drain();
    app->terminate();
    shell.threads.drain();
    UICI::IUIMainApp::resetInitialUserSetupCheck();
}

}  // namespace bench
