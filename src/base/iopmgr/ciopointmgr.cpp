/*
 * Keeps the registry of IO points by name and answers lookups, request queries and an enumeration
 * of the names. The getters that take an index or stand for a single fixed point turn their
 * request into a name, go through getIOPoint and narrow the result to the wanted interface, so
 * they share its records and its request mark. One recursive mutex guards the entries and the
 * enumeration cursor. A point must be registered before it can be looked up, and the lock covers
 * only the lookup, not the later use of the point.
 */
#include "iopmgr/ciopointmgr.h"

#include <cstddef>

#include "iopi/iasyncserialinputoutput.h"
#include "iopi/ianaloginput.h"
#include "iopi/ianalogoutput.h"
#include "iopi/idigitalinput.h"
#include "iopi/idigitaloutput.h"
#include "iopi/igraphicscreen.h"
#include "iopi/ihardwaretimer.h"
#include "iopi/iiicdevice.h"
#include "iopi/imachineposition.h"
#include "iopi/ispeedmeasuring.h"
#include "iopi/istepper.h"
#include "iopi/itouch.h"
#include "iopi/iuartdevice.h"
#include "iopi/iwatchdog.h"
#include "iopmgr/iopmgrtrace.h"
#include "fatal/assertionfailed.h"

namespace IOPMgr {

namespace {

// The position in a table is the index callers pass, here 2 for "aiMainMotorSpeed". Inserting or
// removing a name in the middle would move all later ones to other indexes.
const char* const kAnalogInputs[] = {
    "aiFootControl",      "aiSsuSlider",   "aiMainMotorSpeed",
    "aiMainMotorCurrent", "aiTemperature", "eAI_PresserFootPressureSensor",
    "aiTouchX",           "aiTouchY",
};
const char* const kAnalogOutputs[] = {
    "eAO_MainMotorSpeed",
    "aoBobbinWinder",
    "eAO_BacklightBrightness",
    "eAO_DisplayContrast",
    "eAO_LengthMeasurementSystemChannelA",
    "eAO_LengthMeasurementSystemChannelB",
};
const char* const kAsyncSerialInputOutputs[] = {"eASIO_Monitor", "eASIO_EmbroideryModule"};
const char* const kHardwareTimers[] = {"eHT_FfyStepper", "eHT_NpxStepper"};
const char* const kSteppers[] = {"eST_FabricFeedY", "eST_NeedlePositionX", "eST_ThreadTension"};
const char* const kUartDevices[] = {"eUART_Embroidery", "eUART_StitchRegulator", "eUART_Monitor", "eUART_HID"};
// These strings are lookup keys and must match the registered names letter for letter, unusual
// spellings included.
const char* const kDigitalInputs[] = {
    "eDI_AbsoluteMaschinePosition",
    "eDI_MaschinePositionABSignals",
    "eDI_SecurityCircuit",
    "eDI_PresserFootLowering",
    "eDI_FeedDogLowering",
    "eDI_FootControlSensorConnected",
    "eDI_UpperThreadObserver",
    "eDI_ManualIncrementEncoderStitchWidth",
    "eDI_ManualIncrementEncoderStitchLength",
    "eDI_StartStopBotton",
    "eDI_BobbinWinderSwitch",
    "eDI_KeyInput",
    "eDI_TouchPressed",
    "eDI_LengthMeasurementSystem",
    "eDI_PcCardDetect",
    "eDI_LengthMeasurementSignalAB",
    "eDI_NeedleThreaderSensor",
    "eDI_SCMotorStopCtrl",
    "eDI_SCFootControlActive",
    "eDI_SCKeySenseActive",
    "eDI_OM3Detect",
    "eDI_MainDriveSpeed",
    "eDI_MainDriveDirection",
    "eDI_PowerDownDetection",
    "eDI_DriveSpeedTimeout",
    "eDI_LowerThreadObserverCounter",
    "eDI_LowerThreadObserverSignal",
    "eDI_KeyInput2",
    "eDI_PresserFootPositionEncoder",
    "eDI_PresserFoot10_5mm",
    "eDI_CalibrationPosTTS",
    "eDI_ThreadTakingSignal",
    "eDI_CalibrationPosCNS",
    "eDI_HookSwingPosition",
    "eDI_BobbinCaseSwivel",
    "eDI_UpperThreadObserverCounter",
    "eDI_UpperThreadObserverCounterMin",
    "eDI_UpperThreadObserverCounterMax",
    "eDI_PresserFootPositionCounter",
    "eDI_LowerSwivelSensor",
};
const char* const kDigitalOutputs[] = {
    "eDO_FfyStepper",
    "eDO_NpxStepper",
    "eDO_TTAStepper",
    "eDO_FlipFlop",
    "eDO_Brake",
    "eDO_LcdOn",
    "eDO_TouchControls",
    "eDO_SewingLightOn",
    "eDO_BeeperOn",
    "eDO_SCFlipFlop",
    "eDO_SCMonoFlop",
    "eDO_NpxCurrent",
    "eDO_MainMachineDirection",
    "eDO_UpperThreadClamp",
    "eDO_TestPoint9",
    "eDO_TestPoint14",
    "eDO_TestPoint15",
    "eDO_NbcPower",
    "eDO_NbcDirection",
    "eDO_NbcCurrent",
    "eDO_LengthMeasurementFilter",
    "eDO_USBSlaveDetect",
    "eDO_RotaryHookSelect",
    "eDO_SecurityCircuitActivate",
    "eDO_UpperThreadObserverEncoderReset",
    "eDO_EFControlEnable",
    "eDO_EFControlREPosition",
    "eDO_EFControlFEPosition",
};

// The table's name at index; fatal outside the table.
template <std::size_t N>
const char* tableName(const char* const (&table)[N], int32_t index) {
    // N is deduced from the array, so the bound follows the table when it grows. For kSteppers
    // with 3 names, 0 to 2 pass and 3 or -1 is fatal.
    TQX_CHECK(index >= 0 && static_cast<std::size_t>(index) < N);
    return table[index];
}

}  // namespace

CIOPointMGR::CIOPointMGR() { trace.source(); }

CIOPointMGR::~CIOPointMGR() = default;

// The error record is written on every call, before the lookup and whatever its outcome. An
// unknown or legacy name therefore leaves a second record, from getIOPoint.
IOPI::IIOPoint* CIOPointMGR::getDeprecated(const char* method, const char* name) {
    trace(TCSI::TL_ERROR, std::string("Deprecated Method ") + method + ": " + name);
    return getIOPoint(name);
}

IOPI::IAnalogInput* CIOPointMGR::getAnalogInput(int32_t index) {
    return IOPI::IAnalogInput::fromIOPoint(getDeprecated("getAnalogInput", tableName(kAnalogInputs, index)));
}

IOPI::IAnalogOutput* CIOPointMGR::getAnalogOutput(int32_t index) {
    return IOPI::IAnalogOutput::fromIOPoint(getDeprecated("getAnalogOutput", tableName(kAnalogOutputs, index)));
}

// This index getter calls getIOPoint directly and so leaves no deprecation record.
IOPI::IAsyncSerialInputOutput* CIOPointMGR::getAsyncSerialInputOutput(int32_t index) {
    return IOPI::IAsyncSerialInputOutput::fromIOPoint(getIOPoint(tableName(kAsyncSerialInputOutputs, index)));
}

IOPI::IDigitalInput* CIOPointMGR::getDigitalInput(int32_t index) {
    return IOPI::IDigitalInput::fromIOPoint(getDeprecated("getDigitalInput", tableName(kDigitalInputs, index)));
}

IOPI::IDigitalOutput* CIOPointMGR::getDigitalOutput(int32_t index) {
    return IOPI::IDigitalOutput::fromIOPoint(getDeprecated("getDigitalOutput", tableName(kDigitalOutputs, index)));
}

IOPI::IHardwareTimer* CIOPointMGR::getHardwareTimer(int32_t index) {
    return IOPI::IHardwareTimer::fromIOPoint(getDeprecated("getHardwareTimer", tableName(kHardwareTimers, index)));
}

// A valid index is no promise of a point: the result is null when the name is not registered or
// its point is not a stepper.
IOPI::IStepper* CIOPointMGR::getStepper(int32_t index) {
    return IOPI::IStepper::fromIOPoint(getDeprecated("getStepper", tableName(kSteppers, index)));
}

IOPI::IUartDevice* CIOPointMGR::getUartDevice(int32_t index) {
    return IOPI::IUartDevice::fromIOPoint(getDeprecated("getUartDevice", tableName(kUartDevices, index)));
}

IOPI::IIicDevice* CIOPointMGR::getIicDevice() {
    return IOPI::IIicDevice::fromIOPoint(getDeprecated("getIicDevice", "IO_IicDevice"));
}

IOPI::IMachinePosition* CIOPointMGR::getMachinePosition() {
    return IOPI::IMachinePosition::fromIOPoint(getDeprecated("getMachinePosition", "IO_MachinePosition"));
}

// The result can be another object than the registered one, because fromIOPoint follows
// getRedirect for one step. The request mark stays with the entry "IO_SpeedMeasuring".
IOPI::ISpeedMeasuring* CIOPointMGR::getSpeedMeasuring() {
    return IOPI::ISpeedMeasuring::fromIOPoint(getDeprecated("getSpeedMeasuring", "IO_SpeedMeasuring"));
}

IOPI::ITouch* CIOPointMGR::getTouch() { return IOPI::ITouch::fromIOPoint(getDeprecated("getTouch", "IO_Touch")); }

IOPI::IWatchDog* CIOPointMGR::getWatchDog() {
    return IOPI::IWatchDog::fromIOPoint(getDeprecated("getWatchDog", "IO_WatchDog"));
}

IOPI::IGraphicScreen* CIOPointMGR::getGraphicScreen() {
    return IOPI::IGraphicScreen::fromIOPoint(getDeprecated("getGraphicScreen", "IO_GraphicScreen"));
}

IOPI::IIOPoint* CIOPointMGR::getIOPoint(const std::string& name) {
    std::lock_guard<std::recursive_mutex> lock(mutex_);
    auto it = entries_.find(name);
    if (it == entries_.end()) {
        trace(TCSI::TL_WARNING, "Unregistred IO-Point '" + name + "' requested!");
        return nullptr;
    }
    // The reference is valid only under the lock, since unregisterIOPoint destroys the entry.
    CEntry& entry = *it->second;
    if (entry.legacy) trace(TCSI::TL_ERROR, "Use of Legacy IO-Point '" + name + "'");
    // The mark is set for legacy points too and is not taken back while the entry exists.
    entry.requested = true;
    return entry.point;
}

// Asking here neither writes a record nor marks the point as requested, so a caller can test for
// an optional point first and avoid the warning of getIOPoint.
bool CIOPointMGR::existsIOPoint(const std::string& name) {
    std::lock_guard<std::recursive_mutex> lock(mutex_);
    return entries_.find(name) != entries_.end();
}

// False means either that the name is unknown or that getIOPoint has not yet been called for it.
bool CIOPointMGR::isRequested(const std::string& name) {
    std::lock_guard<std::recursive_mutex> lock(mutex_);
    auto it = entries_.find(name);
    return it != entries_.end() && it->second->requested;
}

// The point is stored as given, so with a null point existsIOPoint answers true while getIOPoint
// returns null.
void CIOPointMGR::registerIOPoint(const std::string& name, IOPI::IIOPoint* point, bool legacy) {
    std::lock_guard<std::recursive_mutex> lock(mutex_);
    auto entry = std::make_unique<CEntry>(CEntry{legacy, name, false, point});
    // For a name already present, emplace leaves the old entry untouched and answers false, which
    // is fatal below. To replace a point, unregister its name first.
    const bool inserted = entries_.emplace(name, std::move(entry)).second;
    TQX_CHECK(inserted);
}

void CIOPointMGR::registerIOPoint(const std::string& name, IOPI::IIOPoint* point) {
    registerIOPoint(name, point, false);
}

// The request mark goes with the entry, so a point registered again under the name starts as not
// requested. False means there was no such name.
bool CIOPointMGR::unregisterIOPoint(const char* name) {
    std::lock_guard<std::recursive_mutex> lock(mutex_);
    return entries_.erase(name) > 0;
}

// The manager has a single cursor, so a call from elsewhere restarts an enumeration already under
// way. The nested call locks the mutex a second time, which is why it has to be recursive.
std::string CIOPointMGR::getFirstIOPointName() {
    std::lock_guard<std::recursive_mutex> lock(mutex_);
    atStart_ = true;
    cursor_.clear();
    return getNextIOPointName();
}

std::string CIOPointMGR::getNextIOPointName() {
    std::lock_guard<std::recursive_mutex> lock(mutex_);
    // The cursor is a name and not an iterator, so the walk goes on correctly even if that entry
    // was unregistered in the meantime. With A, a legacy B and C, the calls give A, then C, then
    // the empty end mark.
    auto it = atStart_ ? entries_.begin() : entries_.upper_bound(cursor_);
    while (it != entries_.end() && it->second->legacy) ++it;
    // This is also reached when only legacy entries remain. Moving the cursor to the last key then
    // keeps later calls from walking over them again.
    if (it == entries_.end()) {
        // Behind the last entry: further calls keep answering "".
        if (!entries_.empty()) cursor_ = entries_.rbegin()->first;
        // Without entries there is no key to stand on, so the walk stays at the start and a point
        // registered later is found by the next call.
        atStart_ = entries_.empty();
        return std::string();
    }
    atStart_ = false;
    cursor_ = it->first;
    return it->first;
}

}  // namespace IOPMgr
