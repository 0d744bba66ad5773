#include "mac/cmachinecontrollermgr.h"

#include <sys/statvfs.h>

#include <cstdio>
#include <memory>
#include <string>

#include "cmdi/ccmdexecuter.h"
#include "fsai/iabstractfactory.h"
#include "mac/cchangerunmodecb.h"
#include "mac/cmachineobserver.h"
#include "mac/cmaintenancewatchdog.h"
#include "mac/cmessagebusclient.h"
#include "mac/cmodecontroller.h"
#include "mac/crotaryhookconfiguration.h"
#include "mac/cstartupmodeinvestigator.h"
#include "maci/cmsgmacpreparemodechange.h"
#include "maci/cmsgmacsystemdocalibrate.h"
#include "msbi/imsgbusmgr.h"
#include "msgi/imsgchannel.h"
#include "ossi/iosservicemgr.h"
#include "pari/crwparamset.h"
#include "pari/cmsgparparameterchanged.h"
#include "pari/cparameter.h"
#include "pari/cvariant.h"
#include "pari/paramids.h"
#include "symi/isystemmgr.h"
#include "ver/cversioninfo.h"

namespace MAC {

CMachineControllerMGR::CMachineControllerMGR() = default;

CMachineControllerMGR::~CMachineControllerMGR() {
    doTerminate();
    if (MACI::IMachineControllerMGR::getInstance() == this) MACI::IMachineControllerMGR::clearInstance();
}

MACI::IMachineController* CMachineControllerMGR::getMachineController() { return modeController_; }

void CMachineControllerMGR::doCreateSubSystem() {
    OMThread* thread = getThread();
    modeController_ = new CModeController(thread);
    busClient_ = new CMessageBusClient(getName(), modeController_, thread);
    investigator_ = new CStartupModeInvestigator(modeController_, thread,
                                                 &busClient_->getMachineControllerGroup().getParameterSet());
    machineObserver_ = new CMachineObserver(thread);
    changeRunModeCB_ = new CChangeRunModeCB(modeController_);
    watchDog_ = new CMaintenanceWatchDog();
    busClient_->setInvestigator(investigator_);
    changeRunModeCB_->setInvestigator(investigator_);
}

bool CMachineControllerMGR::doResolveRelations() {
    // The bus client needs the message bus, the mode controller the persistence
    // manager. All four are always asked.
    const bool bus = busClient_->resolveRelations();
    const bool investigator = investigator_->resolveRelations();
    const bool controller = modeController_->resolveRelations();
    const bool observer = machineObserver_->resolveRelations();
    return bus && investigator && controller && observer;
}

bool CMachineControllerMGR::doReadConfiguration() {
    // All four are always asked.
    const bool groups = busClient_->readConfiguration();
    const bool controller = modeController_->readConfiguration();
    const bool observer = machineObserver_->readConfiguration();
    const bool watchDog = watchDog_->load();
    // Applied without effect on the result.
    CRotaryHookConfiguration::loadAndApply();
    return groups && controller && observer && watchDog;
}

void CMachineControllerMGR::doInitialize(SYMI::CConfirmationTokenPtr token) {
    if (!modeController_->initialize()) token->confirmFailed();
    busClient_->initialize(token);
    investigator_->initialize(token);
    machineObserver_->initialize(token);
}

void CMachineControllerMGR::publishInformationParameters() {
    PARI::CMsgPARParameterChanged::CMsgPARParameterChangedSender sender;
    auto publish = [&sender](uint16_t id, PARI::CVariant* value) {
        MMU::CRcPtrConst<PARI::CParameter> parameter(new PARI::CParameter(id, value));
        sender.send(parameter);
    };
    const VER::CVersionInfo& version = SYMI::ISystemMGR::instance()->getVersionInfo();
    const int32_t major = version.getMajor();
    const int32_t minor = version.getMinor();
    const int32_t patch = version.getPatch();
    char text[32];
    std::snprintf(text, sizeof text, "V%02d.%02d.%02d", static_cast<int>(major), static_cast<int>(minor),
                  static_cast<int>(patch));
    FSAI::IAbstractFactory* files = FSAI::IAbstractFactory::getInstance();
    uint64_t totalBytes = 0;
    uint64_t freeBytes = 0;
    struct statvfs drive {};
    if (statvfs(".", &drive) == 0) totalBytes = uint64_t{drive.f_blocks} * drive.f_frsize;
    if (files != nullptr) freeBytes = files->getFreeSpace("");
    uint32_t ramTotal = 0;
    uint32_t ramUsed = 0;
    OSSI::IOSServiceMGR::instance()->getMemoryStatus(ramTotal, ramUsed);

    publish(PARI::TQX_SW_VERSION, new PARI::CVariant(static_cast<int32_t>(major * 10000 + minor * 100 + patch)));
    publish(PARI::TQX_SW_VERSION_TEXT, new PARI::CVariant(text));
    publish(PARI::TQX_BOOTLOADER_VERSION,
            new PARI::CVariant(files != nullptr ? files->getBootloaderVersion() : std::string()));
    publish(PARI::TQX_FLASH_SIZE_KB, new PARI::CVariant(static_cast<int32_t>(totalBytes / 1024)));
    publish(PARI::TQX_FLASH_FREE_SIZE_KB, new PARI::CVariant(static_cast<int32_t>(freeBytes / 1024)));
    publish(PARI::TQX_RAM_SIZE_KB, new PARI::CVariant(static_cast<int32_t>(ramTotal / 1024)));
    publish(PARI::TQX_SIMULATION, new PARI::CVariant(true));
}

void CMachineControllerMGR::onSystemInitialized() {
    publishInformationParameters();
    // Every typed message sent so far is delivered now, in order.
    MSGI::IMsgChannel::startDelivery();
    // Every start-up script runs on an executer of its own.
    CMDI::CCmdExecuter::runAll("startupscripts.zip");
}

void CMachineControllerMGR::doCalibrate(SYMI::CConfirmationTokenPtr token) {
    // The phase is handed to scripts: it ends when the last share of the token
    // goes, at once when nobody receives the message.
    MACI::CMsgMACSystemDoCalibrate::CMsgMACSystemDoCalibrateSender sender;
    sender.send(token, false);
}

void CMachineControllerMGR::doPostCalibrate(SYMI::CConfirmationTokenPtr token) {
    MACI::CMsgMACSystemDoCalibrate::CMsgMACSystemDoCalibrateSender sender;
    sender.send(token, true);
}

void CMachineControllerMGR::onRunModeEntered(int32_t runMode, int32_t, SYMI::CConfirmationTokenPtr token) {
    machineObserver_->selectModeCounters(runMode);
    token.release();
}

void CMachineControllerMGR::deleteInvestigator() {
    if (investigator_ == nullptr) return;
    changeRunModeCB_->setInvestigator(nullptr);
    busClient_->setInvestigator(nullptr);
    delete investigator_;
    investigator_ = nullptr;
}

void CMachineControllerMGR::doStart() {
    deleteInvestigator();
    watchDog_->check();  // acts once per program run
}

void CMachineControllerMGR::doPrepareModeChange(int32_t runMode, int32_t subMode, SYMI::CConfirmationTokenPtr token) {
    MACI::CMsgMACPrepareModeChange::CMsgMACPrepareModeChangeSender sender;
    sender.send(token, runMode, subMode);
}

void CMachineControllerMGR::doPrepareTerminate(SYMI::CConfirmationTokenPtr token) {
    // The start-up scripts end while the thread is still the subsystem's: the phase is
    // confirmed once the last of them is gone.
    CMDI::CCmdExecuter::terminateAll(getThread(), std::make_shared<SYMI::CConfirmationTokenPtr>(token));
    if (investigator_ != nullptr) investigator_->deinitialize(token);
    machineObserver_->deinitialize(token);
    busClient_->prepareTerminate();
}

void CMachineControllerMGR::doTerminate() {
    delete machineObserver_;
    machineObserver_ = nullptr;
    if (changeRunModeCB_ != nullptr) changeRunModeCB_->setInvestigator(nullptr);
    delete changeRunModeCB_;
    changeRunModeCB_ = nullptr;
    delete busClient_;
    busClient_ = nullptr;
    delete modeController_;
    modeController_ = nullptr;
    delete watchDog_;
    watchDog_ = nullptr;
    delete investigator_;
    investigator_ = nullptr;
}

}  // namespace MAC
