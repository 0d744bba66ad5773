#include "mac/cmachineobserver.h"

#include "framework/omtimeout.h"
#include "fsai/iabstractfactory.h"
#include "fsai/ieepromdevice.h"
#include "mac/counterparameters.h"
#include "mac/macevents.h"
#include "mac/mactrace.h"
#include "pari/cparameter.h"
#include "pari/cvariant.h"
#include "pdoi/ipowerdownobserver.h"
#include "pdoi/ipowerdownobservermgr.h"
#include "plai/ipersistencemgr.h"
#include "seri/attributes.h"
#include "seri/isercontext.h"
#include "symi/erunmodes.h"
#include "fatal/assertionfailed.h"
#include "tcsi/ctracesource.h"

namespace MAC {

namespace {

constexpr int32_t kChangeRequests[] = {
    TQX_STITCHES_OVER_LUBRICATION,
    TQX_STITCHES_OVER_MAINTENANCE,
    TQX_TIME_POWER_ON,
    TQX_TIME_STANDBY,
    TQX_TIME_SEWING,
    TQX_TIME_EMBROIDERY,
    TQX_TIME_DQP,
    TQX_STITCHES_TOTAL_SEWING,
    TQX_STITCHES_TOTAL_EMBROIDERY,
    TQX_STITCHES_TOTAL_DQP,
};

int32_t atLeastZero(int32_t value) { return value < 0 ? 0 : value; }

}  // namespace

CMachineObserver::CMachineObserver(OMThread* thread) : OMReactive(thread) {
    TQX_CHECK(thread != nullptr);
    for (int32_t id : kChangeRequests) CMsgPARChangeParameterReceiver::subscribe(id, true);
    // Stitches are counted on the main drive's thread, as the window is crossed.
    CMsgUMSPositionWindowReachedReceiver::setSynchronous(true);

    using C = CMachineObserver;
    // Working counts the minutes: each minute it is left and entered again in
    // the sub-state it had.
    auto working = chart_.orState("Working").history().timeout(kMinuteMs);
    auto stopped = chart_.leaf("stopped", working).tag(C::stopped).entry(&C::storeIfMoreThanFive);
    auto running = chart_.leaf("running", working).tag(C::running);
    auto deinitialized = chart_.leaf("Deinitialized").tag(Deinitialized);
    chart_.onTimeout(working)
        .action([](C& o) {
            o.countMinute();
            ++o.minutesSinceStore_;
        })
        .toHistory(working);
    chart_.on<evMACMotorStart>(stopped).action([](C& o) { o.running_ = true; }).to(running);
    chart_.on<evMACMotorStop>(running)
        .action([](C& o) {
            o.running_ = false;
            o.storeIfCounted();
        })
        .to(stopped);
    // The token share goes with the event.
    chart_.on<evMACDeInit>(working).action(&C::leaveWorking).to(deinitialized);
    setRootState(chart_.getRoot());
}

CMachineObserver::~CMachineObserver() {
    const EState state = getState();
    TQX_CHECK(state == Idle || state == Deinitialized);
    setRootState(nullptr);
    for (int32_t id : kChangeRequests) CMsgPARChangeParameterReceiver::subscribe(id, false);
}

void CMachineObserver::describeAttributes(SERI::ISerContext& context) {
    SERI::addAttribute(context, "StoreCountersAtPowerdown", storeAtPowerDown_);
}

bool CMachineObserver::resolveRelations() {
    (void)PDOI::IPowerDownObserverMGR::instance();
    return true;
}

bool CMachineObserver::readConfiguration() {
    PLAI::IPersistenceMGR* persistence = PLAI::IPersistenceMGR::getInstance();
    bool result = persistence != nullptr && persistence->loadObject(*this);
    if (FSAI::IEepromDevice::isInstalled()) {
        result = true;
        readCounters();
        publishCounters();
    }
    return result;
}

void CMachineObserver::readCounters() {
    FSAI::IEepromDevice::CAcquire access;
    FSAI::IEepromDevice* device = FSAI::IEepromDevice::getInstance(access);
    TQX_CHECK(device != nullptr);
    FSAI::CEepromCounters block;
    const bool counters = device->readCounters(block);
    int32_t lubrication = 0;
    int32_t maintenance = 0;
    const bool haveLubrication = device->readFixedData(kLubricationWord, lubrication);
    const bool haveMaintenance = device->readFixedData(kMaintenanceWord, maintenance);

    std::lock_guard<std::mutex> guard(lock_);
    if (counters) {
        records_[STITCH_REGULATOR].stitches = atLeastZero(block.counter1);
        records_[EMBROIDERY].stitches = atLeastZero(block.counter2);
        records_[SEWING].stitches = atLeastZero(block.counter3);
        records_[STITCH_REGULATOR].workingMinutes = atLeastZero(block.counter4);
        records_[EMBROIDERY].workingMinutes = atLeastZero(block.counter5);
        records_[TOTAL].powerOnMinutes = atLeastZero(block.counter6);
        records_[SEWING].workingMinutes = atLeastZero(block.counter7);
        const int32_t total = wrap(int64_t{records_[SEWING].stitches} + records_[EMBROIDERY].stitches +
                                   records_[STITCH_REGULATOR].stitches);
        if (total < 0) {
            for (CCounterRecord& record : records_) record.stitches = 0;
        } else {
            records_[TOTAL].stitches = total;
        }
        records_[TOTAL].workingMinutes =
            wrap(int64_t{records_[SEWING].workingMinutes} + records_[EMBROIDERY].workingMinutes +
                 records_[STITCH_REGULATOR].workingMinutes);
    }
    if (haveLubrication) lubricationReference_ = lubrication;
    if (haveMaintenance) maintenanceReference_ = maintenance;
    const int32_t weighted = weightedLocked();
    if (lubricationReference_ > weighted) lubricationReference_ = weighted;
    if (maintenanceReference_ > weighted) maintenanceReference_ = weighted;
    if (lubricationReference_ < maintenanceReference_) lubricationReference_ = maintenanceReference_;
}

void CMachineObserver::initialize(SYMI::CConfirmationTokenPtr token) {
    if (!startBehavior()) {
        token->confirmFailed();
        return;
    }
    registerWindow(kWindowName, 0);
    if (!storeAtPowerDown_) return;
    PDOI::IPowerDownObserverMGR* manager = PDOI::IPowerDownObserverMGR::instance();
    PDOI::IPowerDownObserver* observer = manager != nullptr ? manager->getPowerDownObserver() : nullptr;
    if (observer == nullptr) {
        // Without the power-down observer (the emulator has no power-down input)
        // the counters are still stored at every stop and every few minutes.
        trace(TCSI::TL_INFO, "CMachineObserver: no power-down observer, counters are not stored at power-down");
        return;
    }
    powerDownRegistered_ = observer->registerPowerDown(this);
}

void CMachineObserver::deinitialize(SYMI::CConfirmationTokenPtr token) { post(new evMACDeInit(token)); }

void CMachineObserver::selectModeCounters(int32_t runMode) {
    int32_t area = -1;
    switch (runMode) {
        case SYMI::RM_SEWING:
            area = SEWING;
            break;
        case SYMI::RM_EMBROIDERY:
        case SYMI::RM_SETUP:
            area = EMBROIDERY;
            break;
        case SYMI::RM_STITCH_REGULATOR:
            area = STITCH_REGULATOR;
            break;
        default:
            break;
    }
    std::lock_guard<std::mutex> guard(lock_);
    current_ = area;
}

int32_t CMachineObserver::weightedLocked() const {
    return wrap(int64_t{records_[SEWING].stitches} + (records_[EMBROIDERY].stitches >> 1) +
                (records_[STITCH_REGULATOR].stitches >> 1));
}

int32_t CMachineObserver::getWeightedStitches() const {
    std::lock_guard<std::mutex> guard(lock_);
    return weightedLocked();
}

CMachineObserver::CCounterRecord CMachineObserver::getRecord(EArea area) const {
    std::lock_guard<std::mutex> guard(lock_);
    return records_[area];
}

int32_t CMachineObserver::getLubricationReference() const {
    std::lock_guard<std::mutex> guard(lock_);
    return lubricationReference_;
}

int32_t CMachineObserver::getMaintenanceReference() const {
    std::lock_guard<std::mutex> guard(lock_);
    return maintenanceReference_;
}

void CMachineObserver::publish(int32_t id, int32_t value) {
    MMU::CRcPtrConst<PARI::CParameter> parameter(
        new PARI::CParameter(static_cast<uint16_t>(id), new PARI::CVariant(value)));
    CMsgPARParameterChangedSender::send(parameter);
}

void CMachineObserver::publishCounters() {
    CCounterRecord copy[AREA_COUNT];
    int32_t weighted = 0;
    int32_t lubrication = 0;
    int32_t maintenance = 0;
    {
        std::lock_guard<std::mutex> guard(lock_);
        for (int i = 0; i < AREA_COUNT; ++i) copy[i] = records_[i];
        weighted = weightedLocked();
        lubrication = lubricationReference_;
        maintenance = maintenanceReference_;
    }
    publish(TQX_TIME_POWER_ON, copy[TOTAL].powerOnMinutes);
    publish(TQX_TIME_WORKING, copy[TOTAL].workingMinutes);
    publish(TQX_TIME_STANDBY, wrap(int64_t{copy[TOTAL].powerOnMinutes} - copy[TOTAL].workingMinutes));
    publish(TQX_TIME_SEWING, copy[SEWING].workingMinutes);
    publish(TQX_TIME_EMBROIDERY, copy[EMBROIDERY].workingMinutes);
    publish(TQX_TIME_DQP, copy[STITCH_REGULATOR].workingMinutes);
    publish(TQX_STITCHES_TOTAL, copy[TOTAL].stitches);
    publish(TQX_STITCHES_TOTAL_SEWING, copy[SEWING].stitches);
    publish(TQX_STITCHES_TOTAL_EMBROIDERY, copy[EMBROIDERY].stitches);
    publish(TQX_STITCHES_TOTAL_DQP, copy[STITCH_REGULATOR].stitches);
    publish(TQX_STITCHES_SINCE_LAST_LUBRICATION, wrap(int64_t{weighted} - lubrication));
    publish(TQX_STITCHES_SINCE_LAST_MAINTENANCE, wrap(int64_t{weighted} - maintenance));
}

void CMachineObserver::storeCounters() {
    if (!FSAI::IEepromDevice::isInstalled()) return;
    FSAI::CEepromCounters block;
    {
        std::lock_guard<std::mutex> guard(lock_);
        block.counter1 = records_[STITCH_REGULATOR].stitches;
        block.counter2 = records_[EMBROIDERY].stitches;
        block.counter3 = records_[SEWING].stitches;
        block.counter4 = records_[STITCH_REGULATOR].workingMinutes;
        block.counter5 = records_[EMBROIDERY].workingMinutes;
        block.counter6 = records_[TOTAL].powerOnMinutes;
        block.counter7 = records_[SEWING].workingMinutes;
    }
    FSAI::IEepromDevice::CAcquire access;
    FSAI::IEepromDevice* device = FSAI::IEepromDevice::getInstance(access);
    if (device == nullptr || !device->writeCounters(block)) {
        trace(TCSI::TL_ERROR, "CMachineObserver: the counters could not be stored");
    }
}

void CMachineObserver::storeAndPublish() {
    storeCounters();
    publishCounters();
}

void CMachineObserver::updateWorkingTime() {
    records_[TOTAL].workingMinutes =
        wrap(int64_t{records_[SEWING].workingMinutes} + records_[EMBROIDERY].workingMinutes +
             records_[STITCH_REGULATOR].workingMinutes);
}

void CMachineObserver::updateStitchTotal() {
    records_[TOTAL].stitches =
        wrap(int64_t{records_[SEWING].stitches} + records_[EMBROIDERY].stitches + records_[STITCH_REGULATOR].stitches);
}

void CMachineObserver::onMsgUMSPositionWindowReached(const UMSI::CMsgUMSPositionWindowReached& message) {
    if (!message.isInWindow()) return;
    std::lock_guard<std::mutex> guard(lock_);
    if (current_ < 0) return;
    records_[TOTAL].stitches = wrap(int64_t{records_[TOTAL].stitches} + 1);
    records_[current_].stitches = wrap(int64_t{records_[current_].stitches} + 1);
}

void CMachineObserver::onMsgUMSDriveState(const UMSI::CMsgUMSDriveState& message) {
    switch (message.getState()) {
        case 1:
            post(new evMACMotorStart());
            break;
        case 0:
            post(new evMACMotorStop());
            break;
        default:
            // The main drive sends only 0 and 1; a message made by name may carry anything.
            trace(TCSI::TL_ERROR, "CMachineObserver: drive state " + std::to_string(message.getState()) + " ignored");
            break;
    }
}

void CMachineObserver::onMsgPARChangeParameter(const PARI::CMsgPARChangeParameter& message) {
    MMU::CRcPtrConst<PARI::CParameter> parameter = message.getParameter();
    if (parameter.isNull()) return;
    const PARI::CVariant* value = parameter->getValue(PARI::CParameter::TEMP, true);
    if (value == nullptr || !(value->isNumeric() || value->isBool())) return;
    const int32_t v = value->asLong();
    const int32_t id = parameter->getId();

    if (id == TQX_STITCHES_OVER_LUBRICATION || id == TQX_STITCHES_OVER_MAINTENANCE) {
        if (v != 0 || !FSAI::IEepromDevice::isInstalled()) return;
        const int32_t weighted = getWeightedStitches();
        bool publishNow = false;
        {
            FSAI::IEepromDevice::CAcquire access;
            FSAI::IEepromDevice* device = FSAI::IEepromDevice::getInstance(access);
            TQX_CHECK(device != nullptr);
            // A maintenance counts as a lubrication too.
            if (device->writeFixedData(kLubricationWord, weighted)) {
                std::lock_guard<std::mutex> guard(lock_);
                lubricationReference_ = weighted;
                publishNow = id == TQX_STITCHES_OVER_LUBRICATION;
            }
            if (id == TQX_STITCHES_OVER_MAINTENANCE && device->writeFixedData(kMaintenanceWord, weighted)) {
                std::lock_guard<std::mutex> guard(lock_);
                maintenanceReference_ = weighted;
                publishNow = true;
            }
        }
        if (publishNow) publishCounters();
        return;
    }
    {
        std::lock_guard<std::mutex> guard(lock_);
        switch (id) {
            case TQX_TIME_POWER_ON:
                records_[TOTAL].powerOnMinutes = v;
                updateWorkingTime();
                break;
            case TQX_TIME_SEWING:
                records_[SEWING].workingMinutes = v;
                updateWorkingTime();
                break;
            case TQX_TIME_EMBROIDERY:
                records_[EMBROIDERY].workingMinutes = v;
                updateWorkingTime();
                break;
            case TQX_TIME_DQP:
                records_[STITCH_REGULATOR].workingMinutes = v;
                updateWorkingTime();
                break;
            case TQX_STITCHES_TOTAL_SEWING:
                records_[SEWING].stitches = v;
                updateStitchTotal();
                break;
            case TQX_STITCHES_TOTAL_EMBROIDERY:
                records_[EMBROIDERY].stitches = v;
                updateStitchTotal();
                break;
            case TQX_STITCHES_TOTAL_DQP:
                records_[STITCH_REGULATOR].stitches = v;
                updateStitchTotal();
                break;
            default:
                return;  // TQX_TIME_STANDBY changes nothing
        }
    }
    storeAndPublish();
}

void CMachineObserver::countMinute() {
    {
        std::lock_guard<std::mutex> guard(lock_);
        if (current_ >= 0) {
            records_[TOTAL].powerOnMinutes = wrap(int64_t{records_[TOTAL].powerOnMinutes} + 1);
            records_[current_].powerOnMinutes = wrap(int64_t{records_[current_].powerOnMinutes} + 1);
            if (running_) {
                records_[TOTAL].workingMinutes = wrap(int64_t{records_[TOTAL].workingMinutes} + 1);
                records_[current_].workingMinutes = wrap(int64_t{records_[current_].workingMinutes} + 1);
            }
        }
    }
    FSAI::IAbstractFactory* files = FSAI::IAbstractFactory::getInstance();
    const uint64_t freeBytes = files != nullptr ? files->getFreeSpace("") : 0;
    publish(TQX_FLASH_FREE_SIZE_KB, static_cast<int32_t>(freeBytes / 1024));
}

void CMachineObserver::storeIfMoreThanFive() {
    if (minutesSinceStore_ > 5) {
        storeCounters();
        minutesSinceStore_ = 0;
    }
    publishCounters();
}

// Only at a motor stop, whose entry into stopped publishes the counters next.
void CMachineObserver::storeIfCounted() {
    if (minutesSinceStore_ >= 1) {
        storeCounters();
        minutesSinceStore_ = 0;
    }
}

void CMachineObserver::leaveWorking() {
    unregisterWindow(kWindowName);
    if (powerDownRegistered_) {
        PDOI::IPowerDownObserverMGR* manager = PDOI::IPowerDownObserverMGR::instance();
        PDOI::IPowerDownObserver* observer = manager != nullptr ? manager->getPowerDownObserver() : nullptr;
        if (observer != nullptr) observer->unregisterPowerDown(this);
        powerDownRegistered_ = false;
    }
}

}  // namespace MAC
