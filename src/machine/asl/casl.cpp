#include "asl/casl.h"

#include <string>
#include <vector>

#include "asl/aslevents.h"
#include "asl/asltrace.h"
#include "asl/caslconfigurations.h"
#include "asl/caslmsgbusclient.h"
#include "asl/ccommand.h"
#include "asl/ccommandrunner.h"
#include "asl/cdownload.h"
#include "asl/cdqpreader.h"
#include "asl/cdqpversions.h"
#include "asl/cdqpwriter.h"
#include "asl/cfillbuffer.h"
#include "asl/cgetchassisnumber.h"
#include "asl/cgetled.h"
#include "asl/cgetmode.h"
#include "asl/cgetpagesize.h"
#include "asl/cgetproductiondate.h"
#include "asl/cgetresolutionx.h"
#include "asl/cgetresolutiony.h"
#include "asl/cgetsensordata.h"
#include "asl/cgetserialnumber.h"
#include "asl/cgetserviceinfo.h"
#include "asl/cgetsurfacequality.h"
#include "asl/cgetversion.h"
#include "asl/cgetxydata.h"
#include "asl/cinitdqpfoot.h"
#include "asl/cmode.h"
#include "asl/cpagewrite.h"
#include "asl/cpositionnotification.h"
#include "asl/creadprogrammmemory.h"
#include "asl/csetaddress.h"
#include "asl/csetled.h"
#include "asl/csewwithdqp.h"
#include "asl/cstartapplication.h"
#include "asl/cstartbootloadermode.h"
#include "asl/cstartmeasurement.h"
#include "asl/cstopmeasurement.h"
#include "asl/ctestdqpsensor.h"
#include "asl/cuartdevicecb.h"
#include "fatal/assertionfailed.h"
#include "framework/ommainthread.h"
#include "iopi/iiopointmgr.h"
#include "iopi/iuartdevice.h"
#include "pari/cparameter.h"
#include "pari/cvariant.h"
#include "plai/ipersistencemgr.h"

namespace ASL {

namespace {

// The sub-mode of the automatic firmware update.
constexpr int32_t kAutoUpdateSubMode = 104;
constexpr int32_t kServiceRunMode = 2;

// Process-wide: the UART was stopped once, the foot was announced once.
bool gUartStopped = false;
bool gFootAnnounced = false;

void info(const char* text) { trace(TCSI::TL_INFO, text); }

}  // namespace

void CASL::resetProcessFlags() {
    gUartStopped = false;
    gFootAnnounced = false;
}

CASL::CASL(CMode* mode, OMThread* thread) : OMReactive(thread), mode_(mode) {
    TQX_CHECK(thread != nullptr && thread != OMMainThread::instance(false) && mode != nullptr);
    runner_ = std::make_unique<CCommandRunner>(thread);
    heldRequestTimer_ = std::make_unique<CHeldRequestTimer>(this);
    procedureRunner_ = std::make_unique<CCommandRunner>(thread);
    configuration_ = std::make_unique<CAslConfigurations>();
    busClient_ = std::make_unique<CASLMsgBusClient>(configuration_.get(), thread);
    mode_->setMsgBusClient(busClient_.get());
    reader_ = std::make_unique<CDQPReader>(thread);
    writer_ = std::make_unique<CDQPWriter>(thread);
    uartCallback_ = std::make_unique<CUartDeviceCB>(reader_.get(), writer_.get());
    CDQPReader* r = reader_.get();
    CDQPWriter* w = writer_.get();
    startApplication_ = std::make_unique<CStartApplication>(r, w);
    startMeasurement_ = std::make_unique<CStartMeasurement>(r, w);
    sensorData_ = std::make_unique<CGetSensorData>(r, w);
    getMode_ = std::make_unique<CGetMode>(r, w);
    stopMeasurement_ = std::make_unique<CStopMeasurement>(r, w, thread);
    getVersion_ = std::make_unique<CGetVersion>(r, w);
    getPageSize_ = std::make_unique<CGetPageSize>(r, w);
    command_ = std::make_unique<CCommand>(r, w);
    getResolutionX_ = std::make_unique<CGetResolutionX>(r, w);
    getResolutionY_ = std::make_unique<CGetResolutionY>(r, w);
    getSurfaceQuality_ = std::make_unique<CGetSurfaceQuality>(r, w);
    getXYData_ = std::make_unique<CGetXYData>(r, w);
    fillBuffer_ = std::make_unique<CFillBuffer>(r, w);
    readProgrammMemory_ = std::make_unique<CReadProgrammMemory>(r, w);
    pageWrite_ = std::make_unique<CPageWrite>(r, w);
    setLed_ = std::make_unique<CSetLed>(r, w);
    getLed_ = std::make_unique<CGetLed>(r, w);
    getSerialNumber_ = std::make_unique<CGetSerialNumber>(r, w);
    getProductionDate_ = std::make_unique<CGetProductionDate>(r, w);
    getChassisNumber_ = std::make_unique<CGetChassisNumber>(r, w);
    setAddress_ = std::make_unique<CSetAddress>(r, w);
    startBootloaderMode_ = std::make_unique<CStartBootloaderMode>(r, w);
    const char* const windows[] = {kWindowUp, kWindowUpFabric, kWindowDown};
    for (uint16_t i = 0; i < 3; ++i) {
        positions_[i] = std::make_unique<CPositionNotification>(sensorData_.get(), i, windows[i]);
    }
    initDqpFoot_ = std::make_unique<CInitDqpFoot>(r, w, thread);
    versions_ = std::make_unique<CDqpVersions>();
    download_ = std::make_unique<CDownload>(r, w, versions_.get(), thread);
    sewWithDqp_ = std::make_unique<CSewWithDqp>(r, w, thread);
    testDqpSensor_ = std::make_unique<CTestDqpSensor>(r, w, thread);
    getServiceInfo_ = std::make_unique<CGetServiceInfo>(r, w, thread);

    CDqpVersions* versions = versions_.get();
    configuration_->setGetSensorData(sensorData_.get());
    configuration_->setTestDqpSensor(testDqpSensor_.get());
    configuration_->setSewWithDqp(sewWithDqp_.get());
    configuration_->setGetResolutionX(getResolutionX_.get());
    configuration_->setGetResolutionY(getResolutionY_.get());
    busClient_->setTestDqpSensor(testDqpSensor_.get());
    busClient_->setGetSensorData(sensorData_.get());
    busClient_->setSewWithDqp(sewWithDqp_.get());
    busClient_->setAsl(this);
    sensorData_->setConfiguration(configuration_.get());
    sensorData_->setVersions(versions);
    getVersion_->setDqpVersions(versions);
    getResolutionX_->setDqpVersions(versions);
    getResolutionY_->setDqpVersions(versions);
    getSerialNumber_->setDqpVersions(versions);
    getProductionDate_->setDqpVersions(versions);
    getChassisNumber_->setDqpVersions(versions);

    initDqpFoot_->setGetMode(getMode_.get());
    initDqpFoot_->setStartApplication(startApplication_.get());
    initDqpFoot_->setCommandRunner(procedureRunner_.get());
    initDqpFoot_->setGetVersion(getVersion_.get());
    initDqpFoot_->setGetResolutionX(getResolutionX_.get());
    initDqpFoot_->setGetResolutionY(getResolutionY_.get());
    initDqpFoot_->setDqpVersions(versions);
    initDqpFoot_->setDownload(download_.get());

    download_->setGetMode(getMode_.get());
    download_->setGetVersion(getVersion_.get());
    download_->setCommandRunner(procedureRunner_.get());
    download_->setGetPageSize(getPageSize_.get());
    download_->setCommand(command_.get());
    download_->setReadProgrammMemory(readProgrammMemory_.get());
    download_->setFillBuffer(fillBuffer_.get());
    download_->setPageWrite(pageWrite_.get());
    download_->setStartApplication(startApplication_.get());
    download_->setSetAddress(setAddress_.get());
    download_->setStartBootloaderMode(startBootloaderMode_.get());

    sewWithDqp_->setStartMeasurement(startMeasurement_.get());
    sewWithDqp_->setSensorData(sensorData_.get());
    sewWithDqp_->setStopMeasurement(stopMeasurement_.get());
    sewWithDqp_->setCommandRunner(procedureRunner_.get());

    testDqpSensor_->setCommandRunner(procedureRunner_.get());
    testDqpSensor_->setGetXYData(getXYData_.get());
    testDqpSensor_->setSetLed(setLed_.get());
    testDqpSensor_->setAslConfigurations(configuration_.get());
    testDqpSensor_->setGetLed(getLed_.get());
    testDqpSensor_->setDqpVersions(versions);

    getServiceInfo_->setGetVersion(getVersion_.get());
    getServiceInfo_->setGetSerialNumber(getSerialNumber_.get());
    getServiceInfo_->setGetProductionDate(getProductionDate_.get());
    getServiceInfo_->setGetChassisNumber(getChassisNumber_.get());
    getServiceInfo_->setCommandRunner(procedureRunner_.get());

    buildStatechart();
}

CASL::~CASL() {
    CMsgTimerReceiver::stop();
    heldRequestTimer_.reset();
    // The line must not call into the reader and writer that go now.
    if (uart_ != nullptr) uart_->setCB(nullptr);
    busClient_.reset();
    for (auto& position : positions_) position.reset();
    configuration_.reset();
    runner_.reset();
    procedureRunner_.reset();
    getServiceInfo_.reset();
    testDqpSensor_.reset();
    sewWithDqp_.reset();
    download_.reset();
    initDqpFoot_.reset();
    stopMeasurement_.reset();
    setRootState(nullptr);
}

void CASL::buildStatechart() {
    using C = CASL;
    auto waiting = chart_.leaf("waitStart").tag(waitStart).entry(traced("CASL is waitStart(ing)"));
    // Entered only by its default: the UART opens, the foot is asked and the
    // search's 1000 ms timer starts before checkAvailability is entered.
    auto working = chart_.orState("working").entry([](C& o) {
        info("CASL is working");
        o.openUart();
        o.askFootMode();
        o.startTimer(o.updatePollPeriodMs_);
    });
    auto prepared = chart_.leaf("terminationPrepared").tag(terminationPrepared);

    auto checkAvailability = chart_.orState("checkAvailability", working);
    auto notStarted = chart_.leaf("applicationIsNotStarted", checkAvailability)
                          .tag(applicationIsNotStarted)
                          .entry(traced("applicationIsNotStarted"));
    auto checkActionState = chart_.leaf("checkAction", checkAvailability).tag(checkAction);
    auto started = chart_.orState("applicationIsStarted", checkAvailability).entry(traced("applicationIsStarted"));
    auto idle = chart_.leaf("applicationIsStarted_idle", started)
                    .tag(applicationIsStarted_idle)
                    .entry([](C& o) { o.startTimer(o.idlePollPeriodMs_); })
                    .exit(&C::stopTimer);
    auto checking = chart_.leaf("checkingAvailability", started).tag(checkingAvailability);
    auto sewRequested =
        chart_.leaf("dqpSewingRequested", started).tag(dqpSewingRequested).entry(traced("dqpSewingRequested"));
    auto toSensorTest = chart_.leaf("DO_START_SENSOR_TESTHelperState", started);
    auto toSewing = chart_.leaf("DO_START_DQPSEWINGHelperState", started);
    auto toSewingRequested = chart_.leaf("applicationIsStarted_DO_START_DQPSEWINGHelperState", started);
    // The six ways back to the initialisation, each named by its road.
    std::vector<OMStatechartOf<C>::State> toInitializing;
    std::string helper = "DO_CHECK_AVAILABILITYHelperState";
    for (int i = 0; i < 6; ++i) {
        toInitializing.push_back(chart_.leaf(helper.c_str(), started));
        helper = "applicationIsStarted_" + helper;
    }

    auto update = chart_.orState("UpdatMode", working).entry([](C& o) {
        info("UpdatMode");
        o.startTimer(o.updatePollPeriodMs_);
    });
    update.exit([](C& o) {
        o.modeChangePending_ = false;
        o.autoUpdateRequestHeld_ = false;
        o.heldRequestTimer_->stop();
    });
    auto s188 = chart_.leaf("state_188", update).tag(state_188).exit(&C::stopTimer);
    auto s187 = chart_.leaf("state_187", update).tag(state_187);
    auto initState = chart_.leaf("init", update).tag(init).entry(traced("CASL UpdatMode init"));
    auto updateIdle = chart_.leaf("idle", update).tag(UpdatMode_idle).entry([](C& o) {
        info("CASL UpdatMode idle");
        o.post(new evASLDownloadFailed());
    });
    auto downloading = chart_.leaf("downloadingUpdateDQPSoftware", update)
                           .tag(downloadingUpdateDQPSoftware)
                           .entry(traced("CASL UpdatMode downloadingUpdateDQPSoftware"));

    auto testing = chart_.orState("testingDQPSensor", working).entry(traced("testingDQPSensor"));
    auto testRunning = chart_.leaf("testingDQPSensor_running", testing).tag(testingDQPSensor_running);
    auto testStopping = chart_.leaf("testingDQPSensor_stopping", testing).tag(testingDQPSensor_stopping);
    auto sewing = chart_.orState("sewingWithDqp", working).entry(traced("sewingWithDqp"));
    auto sewRunning = chart_.leaf("running", sewing).tag(sewingWithDqp_running).entry(traced("running"));
    auto sewStopping = chart_.leaf("stopping", sewing).tag(sewingWithDqp_stopping);
    auto initializing = chart_.orState("initializing", working).entry(traced("initializing"));
    chart_.leaf("gettingInfo", initializing).tag(gettingInfo).entry(traced("gettingInfo"));
    auto startModeState = chart_.leaf("startMode", working).tag(startMode);
    auto startMode2State = chart_.leaf("startMode2", working).tag(startMode2);

    // A road into checkAvailability by its default starts the search's timer.
    const auto searchAgain = [](C& o) { o.startTimer(o.updatePollPeriodMs_); };
    const auto isRequested = [](C& o) { return o.autoUpdateRequested_; };
    const auto isModeApplication = [](C&, evASLModeIs& e) { return e.mode == 'a'; };

    chart_.on<evASLDoCalibrate>(waiting).to(working);
    chart_.on<evASLStartSewing>(working).action(&C::answerSewRequest);
    chart_.on<evASLDoPrepareTerminate>(working)
        .action([](C& o, evASLDoPrepareTerminate& e) { o.terminateComponents(e.token); })
        .to(prepared);
    chart_.on<evASLDoStop>(working).to(waiting);
    chart_.on<evASLSystemModeChanged>(startModeState)
        .action([](C& o) {
            o.lockSent_ = false;
            o.initFoot();
        })
        .to(initializing);
    chart_.on<evASLSystemModeChanged>(startMode2State).action(searchAgain).to(notStarted);

    chart_.on<evASLModeIs>(checkAvailability)
        .action([](C& o) {
            o.initFoot();
            o.stopTimer();
        })
        .to(initializing);
    chart_.on<evASLTestDqpSensor>(notStarted).action(&C::showCheckFoot);
    chart_.on<evASLDoEnterStitchRegulatorMode>(notStarted).action(&C::showCheckFoot);
    chart_.on<evASLStartDQPTest>(notStarted).action(&C::showCheckFoot);
    chart_.on<evASLStartSewing>(notStarted).action([](C& o) {
        o.answerSewRequest();
        o.showCheckFoot();
    });
    chart_.on<evASLTimeElapsed>(notStarted).action(&C::askFootMode);
    chart_.on<evASLCommandTimeout>(notStarted).action([](C& o) {
        if (o.uart_ != nullptr) o.uart_->unlock();
        o.setFootInstalled(false);
    });
    chart_.on<evASLCommandFailed>(notStarted)
        .action([](C& o) {
            o.initFoot();
            o.stopTimer();
        })
        .to(initializing);
    chart_.on<evASLdoStartDownload>(checkActionState).action(searchAgain).to(notStarted);

    chart_.on<evASLTestDqpSensor>(idle)
        .action([](C& o, evASLTestDqpSensor& e) { o.startSensorTest(e.token); })
        .to(toSensorTest);
    chart_.on<evASLStartSewing>(idle)
        .action([](C& o, evASLStartSewing& e) {
            o.startSewing(e.enableDqpSwitchOff);
            o.runSewing();
            o.lockSystemMode(true);
        })
        .to(toSewing);
    chart_.on<evASLTimeElapsed>(idle).action(&C::askFootMode).to(checking);
    chart_.on<evASLModeIs>(checking).guard(isModeApplication).action([](C& o) { o.mode_->getMode(&o); }).to(idle);
    chart_.on<evASLModeIs>(checking).action(&C::initFoot).to(toInitializing[0]);
    chart_.on<evASLCommandFailed>(checking).action(&C::initFoot).to(toInitializing[1]);
    // A foot that no longer answers its mode, asked three times, has been taken off: it is
    // announced not installed and looked for again, as after a failed initialisation (which
    // initialising it again would give, through a command timing out).
    chart_.on<evASLCommandTimeout>(checking)
        .action([searchAgain](C& o) {
            o.setFootInstalled(false);
            searchAgain(o);
        })
        .to(notStarted);
    chart_.on<evASLStartSewing>(checking)
        .action([](C& o, evASLStartSewing& e) { o.startSewing(e.enableDqpSwitchOff); })
        .to(sewRequested);
    chart_.on<evASLModeIs>(sewRequested)
        .guard(isModeApplication)
        .action([](C& o) {
            o.runSewing();
            o.lockSystemMode(true);
        })
        .to(toSewingRequested);
    chart_.on<evASLModeIs>(sewRequested)
        .action([](C& o) {
            info("sewing was started, but DQP-foot is in Bootloadermode.");
            o.answerSewRequest();
            o.initFoot();
        })
        .to(toInitializing[3]);
    const auto refuseAndInitialise = [](C& o) {
        o.answerSewRequest();
        o.initFoot();
    };
    chart_.on<evASLCommandFailed>(sewRequested).action(refuseAndInitialise).to(toInitializing[4]);
    chart_.on<evASLCommandTimeout>(sewRequested).action(refuseAndInitialise).to(toInitializing[5]);
    chart_.on<evASLStopSewing>(sewRequested).action(&C::answerSewRequest).to(checking);
    chart_.completion(toSensorTest).to(testing);
    chart_.completion(toSewing).to(sewing);
    chart_.completion(toSewingRequested).to(sewing);
    for (const auto& state : toInitializing) chart_.completion(state).to(initializing);

    chart_.on<evASLApplicationStarted>(initializing)
        .action([](C& o) {
            o.setFootInstalled(true);
            o.getServiceInfo();
        })
        .to(initializing);
    chart_.on<evASLCommandDone>(initializing).action([](C& o) { o.autoUpdateRequested_ = false; }).to(started);
    chart_.on<evASLDownloadIsNecessary>(initializing)
        .guard([](C& o) { return o.autoUpdateArmed_; })
        .action([](C& o) { o.setFootInstalled(true); })
        .to(update);
    chart_.on<evASLDownloadIsNecessary>(initializing).action(&C::showRemoveFoot).to(checkActionState);
    chart_.on<evASLCommandFailed>(initializing)
        .action([searchAgain](C& o) {
            o.setFootInstalled(false);
            searchAgain(o);
        })
        .to(notStarted);

    chart_.on<evASLCommandDone>(testing).to(started);
    chart_.on<evASLCommandFailed>(testing).action(&C::showCheckFoot).to(started);
    chart_.on<evASLDoPrepareModeChange>(testRunning)
        .action([](C& o, evASLDoPrepareModeChange& e) { o.stopTestDqpSensor(e.token); })
        .to(testStopping);
    chart_.on<evASLStartDQPTest>(testRunning).action([](C& o) { o.testDqpSensor_->startTest(); });
    const auto sewingEnded = [](C& o) {
        o.answerSewRequest();
        o.lockSystemMode(false);
    };
    chart_.on<evASLCommandDone>(sewing).action(sewingEnded).to(started);
    chart_.on<evASLCommandFailed>(sewing).action(sewingEnded).to(started);
    chart_.on<evASLCommandTimeout>(sewing).action(sewingEnded).to(started);
    chart_.on<evASLStopSewing>(sewRunning).action(&C::stopSewingWithDqp).to(sewStopping);

    // A successful update is not repeated until the foot has been announced
    // not installed: a foot that keeps its old version gets the remove-foot box.
    chart_.on<evASLCommandDone>(update)
        .guard(isRequested)
        .action([](C& o) {
            o.modeChangePending_ = true;
            o.CMsgMACUnlockAndChangeToPreviousSystemModeSender::send();
            o.autoUpdateRequested_ = false;
            o.autoUpdateArmed_ = false;
        })
        .to(startModeState);
    chart_.on<evASLCommandDone>(update)
        .action([](C& o) {
            o.autoUpdateArmed_ = false;
            o.initFoot();
        })
        .to(initializing);
    chart_.on<evASLDownloadFailed>(update)
        .guard(isRequested)
        .action([](C& o) {
            o.autoUpdateArmed_ = false;
            o.modeChangePending_ = true;
            o.unlockSystemMode();
            o.autoUpdateRequested_ = false;
        })
        .to(startMode2State);
    chart_.on<evASLDownloadFailed>(update)
        .action([searchAgain](C& o) {
            o.autoUpdateArmed_ = false;
            searchAgain(o);
        })
        .to(notStarted);
    chart_.completion(s188).guard(isRequested).action(&C::initFoot).to(initState);
    chart_.completion(s188).guard([](C& o) { return o.autoUpdateAllowed_; }).action(&C::requestAutoUpdateMode).to(s187);
    chart_.on<evASLDoStart>(s188)
        .guard([](C& o) { return o.serviceMode_ || o.dqpSewingMode_; })
        .action(&C::requestAutoUpdateMode)
        .to(s187);
    chart_.on<evASLModeIs>(s188)
        .guard([](C& o) { return o.serviceMode_ && o.runMode_ == kServiceRunMode; })
        .action([](C& o) { o.post(new evASLDoStart()); });
    chart_.on<evASLTimeElapsed>(s188).action(&C::askFootMode);
    chart_.on<evASLCommandTimeout>(s188).to(updateIdle);
    chart_.on<evASLCommandFailed>(s188).to(updateIdle);
    chart_.on<evASLdoStartDownload>(s187).action(&C::initFoot).to(initState);
    chart_.on<evASLDownloadIsNecessary>(initState).action(&C::startDownload).to(downloading);
    chart_.on<evASLApplicationStarted>(initState).action([](C& o) { o.post(new evASLCommandDone()); }).to(downloading);
    chart_.on<evASLCommandFailed>(initState)
        .guard([](C& o) { return o.initDqpFoot_->isResolutionRequestFailed(); })
        .action(&C::startDownload)
        .to(downloading);
    chart_.on<evASLCommandFailed>(initState).to(updateIdle);
    chart_.on<evASLCommandTimeout>(initState).to(updateIdle);
    chart_.on<evASLCommandTimeout>(downloading).action([](C& o) { o.post(new evASLDownloadFailed()); });
    chart_.on<evASLCommandFailed>(downloading).action(&C::showUpdateFailed);
    chart_.on<evASLdoStartDownload>(downloading).action(&C::initFoot).to(initState);
    setRootState(chart_.getRoot());
}

bool CASL::resolveRelations() {
    bool resolved = CASLMsgBusClient::isMsgBusAvailable();
    for (auto& position : positions_) resolved = position->resolveRelations() && resolved;
    resolved = reader_->connect() && resolved;
    resolved = writer_->connect() && resolved;
    IOPI::IIOPointMGR* points = IOPI::IIOPointMGR::getInstance();
    if (points != nullptr) uart_ = IOPI::IUartDevice::fromIOPoint(points->getIOPoint(kUart));
    return resolved && uart_ != nullptr;
}

bool CASL::doReadConfiguration() {
    PLAI::IPersistenceMGR* persistence = PLAI::IPersistenceMGR::getInstance();
    const bool configured = persistence != nullptr && persistence->loadObject(*configuration_);
    reader_->setRetryBudget(configuration_->getStreamErrorRetryMax());
    const bool tableLoaded = download_->loadUpdateTable();
    return configured && tableLoaded;
}

void CASL::initialize(SYMI::CConfirmationTokenPtr token) {
    busClient_->start(token);
    runner_->start(token);
    procedureRunner_->start(token);
    reader_->start(token);
    writer_->start(token);
    stopMeasurement_->start(token);
    initDqpFoot_->start(token);
    download_->start(token);
    sewWithDqp_->initialize(token);
    testDqpSensor_->initialize(token);
    getServiceInfo_->start(token);
    if (startBehavior()) return;
    info("CASL: startBehavior failed");
    token->confirmFailed();
}

void CASL::doCalibrate(SYMI::CConfirmationTokenPtr) { activate(); }

void CASL::activate() {
    if (active_) return;
    active_ = true;
    post(new evASLDoCalibrate());
}

void CASL::deactivate() {
    if (!active_) return;
    active_ = false;
    stopTimer();
    if (uart_ != nullptr) {
        uart_->setCB(nullptr);
        uart_->initialize();
    }
    post(new evASLDoStop());
}

void CASL::stopTimer() { CMsgTimerReceiver::stop(); }

void CASL::startTimer(uint32_t periodMs) { startPeriodic(periodMs); }

void CASL::testDqpSensor(SYMI::CConfirmationTokenPtr token) { post(new evASLTestDqpSensor(token)); }

void CASL::enterStitchRegulatorMode(SYMI::CConfirmationTokenPtr token) {
    for (int index : {0, 2, 1}) positions_[index]->activate();
    post(new evASLDoEnterStitchRegulatorMode(token));
}

void CASL::doStart() {
    if (dqpSewingMode_) busClient_->publishShotMode();
    testDqpSensor_->setReportingEnabled(true);
    post(new evASLDoStart());
    if (serviceMode_ || dqpSewingMode_) autoUpdateAllowed_ = true;
}

void CASL::prepareModeChange(SYMI::CConfirmationTokenPtr token) {
    if (dqpSewingMode_) {
        for (auto& position : positions_) position->deactivate();
    }
    post(new evASLDoPrepareModeChange(token));
    busClient_->stop(token);
    testDqpSensor_->setReportingEnabled(false);
    autoUpdateAllowed_ = false;
    systemModeChanging_ = true;
}

void CASL::prepareTerminate(SYMI::CConfirmationTokenPtr token) { post(new evASLDoPrepareTerminate(token)); }

void CASL::startDqpTest() { post(new evASLStartDQPTest()); }

void CASL::applicationStarted() { post(new evASLApplicationStarted()); }
void CASL::commandDone() { post(new evASLCommandDone()); }
void CASL::commandFailed() { post(new evASLCommandFailed()); }
void CASL::commandTimeout() { post(new evASLCommandTimeout()); }
void CASL::downloadIsNecessary() { post(new evASLDownloadIsNecessary()); }
void CASL::modeIs(char mode) { post(new evASLModeIs(mode)); }
void CASL::pageSizeIs(uint8_t) { TQX_FATAL(); }

void CASL::isStitchRegulatorMode() { post(new evASLDoEnterStitchRegulatorMode()); }
void CASL::isTestDqpSensorMode() { post(new evASLTestDqpSensor()); }

void CASL::onMsgASLSew(const ASLI::CMsgASLSew& message) {
    sewRequestId_ = message.getSerialNumber();
    switch (message.getCommand()) {
        case 0:
            post(new evASLStopSewing());
            break;
        case 1:
            post(new evASLStartSewing(false));
            break;
        case 2:
            post(new evASLStartSewing(true));
            break;
        case 3:
            sewWithDqp_->stopSewingWithPresserFootUp();
            break;
        default:
            // Withheld by the message itself.
            break;
    }
}

void CASL::onMsgMACSystemModeChanged(const MACI::CMsgMACSystemModeChanged&) {
    systemModeChanging_ = false;
    if (autoUpdateRequestHeld_) {
        releaseHeldUpdateRequest();
        return;
    }
    if (modeChangePending_ && autoUpdateSubMode_) {
        modeChangePending_ = false;
        if (autoUpdateRequested_) {
            lockSystemMode(true);
            requestDownload();
            return;
        }
    }
    // Also the return after an automatic update: the foot is initialised or
    // looked for again.
    post(new evASLSystemModeChanged());
}

void CASL::releaseHeldUpdateRequest() {
    autoUpdateRequestHeld_ = false;
    heldRequestTimer_->stop();
    if (serviceMode_ || dqpSewingMode_) {
        CMsgMACChangeSystemModeSender::send(runMode_, kAutoUpdateSubMode);
        return;
    }
    // The change ended where no update is made: the update is given up.
    modeChangePending_ = false;
    autoUpdateRequested_ = false;
    post(new evASLDownloadFailed());
}

void CASL::onHeldUpdateRequestExpired() {
    if (!autoUpdateRequestHeld_) return;
    // The change is taken as made: the machine answers the request itself,
    // refusing it while it still changes.
    info("mode change not reported: update sub-mode asked for");
    systemModeChanging_ = false;
    releaseHeldUpdateRequest();
}

void CASL::onMsgMACRequestedSystemModeNotSet(const MACI::CMsgMACRequestedSystemModeNotSet&) {
    // The controller's own request is refused before the update sub-mode was
    // ever entered: the update is given up all the same.
    if (!modeChangePending_ || !(autoUpdateSubMode_ || autoUpdateRequested_)) return;
    modeChangePending_ = false;
    if (!autoUpdateRequested_) return;
    info("onMsgMACRequestedSystemModeNotSet");
    autoUpdateRequested_ = false;
    post(new evASLDownloadFailed());
}

void CASL::onMsgTimer(const MSGI::CMsgTimer&) { post(new evASLTimeElapsed()); }

void CASL::onMsgUICMessageBoxResult(const UICI::CMsgUICMessageBoxResult& message) {
    if (boxId_ == 0 || static_cast<uint32_t>(message.getBoxId()) != boxId_) return;
    if (message.getResult() == 1) {
        post(new evASLdoStartDownload());
    } else if (message.getResult() == 0) {
        post(new evASLDownloadFailed());
    }
}

void CASL::openUart() {
    TQX_CHECK(uart_ != nullptr);
    uart_->initialize();
    if (!gUartStopped) {
        gUartStopped = true;
        TQX_CHECK(uart_->stop());
    }
    uartSettings_.setBaudrate(kBaudrate);
    uart_->setSettings(uartSettings_);
    TQX_CHECK(uart_->setCB(uartCallback_.get()));
    TQX_CHECK(uart_->start());
    TQX_CHECK(reader_->isStreamReady());
    TQX_CHECK(writer_->isStreamReady());
}

void CASL::askFootMode() {
    if (uart_ != nullptr && uart_->lock()) runner_->addToCmdList(getMode_.get(), this);
}

void CASL::announceFootInstalled(bool installed) {
    CMsgPARParameterChangedSender::send(MMU::CRcPtrConst<PARI::CParameter>(
        new PARI::CParameter(static_cast<uint16_t>(DQP_PRESSER_FOOT_INSTALLED), new PARI::CVariant(installed))));
}

void CASL::sendRange() {
    const float resolution = versions_->getResolutionY();
    CMsgASLRangeSender::send(configuration_->getStitchLengthMin(), configuration_->getStitchLengthMax(),
                             resolution == 0.0f ? kDefaultResolution : resolution);
}

void CASL::setFootInstalled(bool installed) {
    if (!gFootAnnounced) {
        gFootAnnounced = true;
        announceFootInstalled(installed);
        if (installed) {
            sendRange();
            info(" DqpFootIsAvailable ");
        } else {
            info(" DqpFootIsNotAvailable ");
            autoUpdateArmed_ = true;
        }
        footInstalled_ = installed;
    }
    if (!installed) {
        if (footInstalled_) {
            footInstalled_ = false;
            announceFootInstalled(false);
            info(" DqpFootIsNotAvailable ");
        }
        autoUpdateArmed_ = true;
        return;
    }
    if (!footInstalled_) {
        footInstalled_ = true;
        announceFootInstalled(true);
        info(" DqpFootIsAvailable ");
    }
    sendRange();
}

void CASL::lockSystemMode(bool lock) {
    if (lock == lockSent_) return;
    CMsgMACLockSystemModeSender::send(lock);
    lockSent_ = lock;
}

void CASL::unlockSystemMode() {
    CMsgMACUnlockAndChangeToPreviousSystemModeSender::send();
    lockSent_ = false;
}

void CASL::showCheckFoot() {
    CMsgUICMessageBoxShowSender::send(eBoxInformation, configuration_->getMsgCheckDqpFoot());
    trace(TCSI::TL_ERROR, "Display Message CheckFoot");
}

void CASL::showRemoveFoot() {
    boxId_ = CMsgUICMessageBoxShowSender::send(eBoxInformation, configuration_->getMsgRemoveFoot());
    trace(TCSI::TL_ERROR, "Display Message MsgRemoveFoot");
}

void CASL::showUpdateFailed() {
    boxId_ = CMsgUICMessageBoxShowSender::send(eBoxQuestion, configuration_->getMsgDqpFootUpdateFailed());
    trace(TCSI::TL_ERROR, "Display Message DQP Update failed");
}

void CASL::stopTestDqpSensor(SYMI::CConfirmationTokenPtr token) {
    info("stopTestDqpSensor");
    testDqpSensor_->stopTest(token);
}

void CASL::terminateComponents(SYMI::CConfirmationTokenPtr token) {
    if (dqpSewingMode_) {
        stopMeasurement_->doPrepareTerminate(token);
        getServiceInfo_->prepareTerminate(token);
        testDqpSensor_->prepareTerminate(token);
        sewWithDqp_->prepareTerminate(token);
        download_->prepareTerminate(token);
        initDqpFoot_->prepareTerminate(token);
        writer_->doPrepareTerminate(token);
        reader_->doPrepareTerminate(token);
        procedureRunner_->doPrepareTerminate(token);
        runner_->doPrepareTerminate(token);
        for (auto& position : positions_) position->deactivate();
        busClient_->stop(token);
        dqpSewingMode_ = false;
    }
    if (uart_ != nullptr) TQX_CHECK(uart_->initialize());
}

void CASL::run(CDqpCommand* procedure) { runner_->addToCmdList(procedure, this); }

void CASL::initFoot() { run(initDqpFoot_.get()); }

void CASL::startDownload() { run(download_.get()); }

void CASL::getServiceInfo() { run(getServiceInfo_.get()); }

void CASL::startSensorTest(SYMI::CConfirmationTokenPtr token) {
    busClient_->subscribeBus(token);
    run(testDqpSensor_.get());
}

void CASL::runSewing() { run(sewWithDqp_.get()); }

void CASL::answerSewRequest() { CMsgASLSewResultSender::send(1, static_cast<int32_t>(sewRequestId_)); }

void CASL::requestDownload() { post(new evASLdoStartDownload()); }

void CASL::requestAutoUpdateMode() {
    if (!serviceMode_ && !dqpSewingMode_) return;
    autoUpdateRequested_ = true;
    modeChangePending_ = true;
    // Asked while the machine still makes a change (the start of a
    // sub-mode comes before the machine reports it), the request would be
    // refused: it follows that change.
    autoUpdateRequestHeld_ = systemModeChanging_;
    if (autoUpdateRequestHeld_) {
        heldRequestTimer_->stop();
        heldRequestTimer_->startSingleShot(kHeldRequestLimitMs);
    } else {
        CMsgMACChangeSystemModeSender::send(runMode_, kAutoUpdateSubMode);
    }
}

void CASL::startSewing(bool enableDqpSwitchOff) {
    info("ASL: StartSewing");
    if (enableDqpSwitchOff) info("enableDqpSwitchOff ");
    sensorData_->setSwitchOffEnabled(enableDqpSwitchOff);
}

void CASL::stopSewingWithDqp() {
    info("Speed-control-device released: StopSewingWithDQP");
    sewWithDqp_->stopSewing();
}

}  // namespace ASL
