/*
 * Builds the parts of the sewing control, links them and passes calls between them. The
 * constructor creates the parts, initialize connects them to the shared operations and creates the
 * key adapters, and one of the prepare methods then registers callbacks and picks the keys for a
 * mode; stopSewingMode takes the callbacks back. Many calls are simply handed to the main drive,
 * the sewing worker, the pattern processor, the snapshot or the bus client. Parameters go out
 * through a queue or straight to a sender. Flags for the multi-pattern move, the supplier restart
 * and the snapshot refresh carry state from one event to the next.
 */
#include "swc/csewingcontroller.h"

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "ccvi/conditionitem.h"
#include "fatal/assertionfailed.h"
#include "iopi/idigitaloutput.h"
#include "iopi/iiopoint.h"
#include "iopi/iiopointmgr.h"
#include "pari/cpublicparamsetpacker.h"
#include "pari/cvariant.h"
#include "pari/paramids.h"
#include "plai/ipersistencemgr.h"
#include "swc/aswcobject.h"
#include "swc/ccontrolinputcb.h"
#include "swc/cinoperation.h"
#include "swc/coperationadapter.h"
#include "swc/csewingcontrollercb.h"
#include "swc/cstateoutputcb.h"
#include "swc/cstitchmanager.h"
#include "swc/cswccombinationstarter.h"
#include "swc/cswcaxisserver.h"
#include "swc/cswcconfiguration.h"
#include "swc/cswcfunctionchaincontroller.h"
#include "swc/cswchelper.h"
#include "swc/cswclmssensorcb.h"
#include "swc/cswclmsupdater.h"
#include "swc/cswclogicalaxis.h"
#include "swc/cswcmaindrivecomposition.h"
#include "swc/cswcmsgbusclient.h"
#include "swc/cswcmsgparameterchangedqueue.h"
#include "swc/cswcneedlepositionxobserver.h"
#include "swc/cswcoperations.h"
#include "swc/cswcsewingworkerduallayercoords.h"
#include "swc/cswcstitchsnapshot.h"
#include "swc/swctrace.h"
#include "swci/isewingcontrollermgr.h"
#include "tcsi/ctracescopetimer.h"
#include "uspi/iuniversalsewingprocessor.h"
#include "uspi/iuniversalsewingprocessormgr.h"
#include "vfm/ckeycodehandler.h"

namespace SWC {

namespace {

using PARI::CParameter;
using PARI::CVariant;

// Short local names for the parameter ids. The enum is unscoped with a uint16_t base, so the names
// convert to the id type of CParameter and also serve as case labels for the int32_t id in
// activateVirtualFunction.
enum : uint16_t {
    kControllerBalanceX = PARI::SEW_BALANCE_X,
    kControllerThreadTension = PARI::SEW_THREAD_TENSION,
    kControllerSegmentChange = PARI::SEW_SEGMENT_CHANGE,
    kControllerReverseNotAllowed = PARI::SEW_TEMPORARY_REVERSE_Y_NOT_ALLOWED,
    kControllerInsertSecuringStitches = PARI::SEW_INSERT_SECURING_STITCHES,
    kControllerModeIsCombination = PARI::SEW_MODE_IS_COMBINATION,
    kControllerLengthControlMode = PARI::SEW_LENGTH_CONTROL_MODE,
    kControllerPatternBreakAtEnd = PARI::SEW_PATTERN_TEMPORARY_BREAK_AT_END,
    kControllerHasSidewayMotion = PARI::SEW_PATTERN_HAS_SIDEWAY_MOTION,
    kControllerLmsIsActive = PARI::SEW_LMS_IS_ACTIVE,
    kControllerRestrictedRangeX = PARI::SEW_RESTRICTED_RANGE_X,
    kControllerModel = PARI::TQX_MODEL,
    kControllerTemporaryReverseY = PARI::SEW_TEMPORARY_REVERSE_Y,
    kControllerTaperingIsActive = PARI::SEW_TAPERING_IS_ACTIVE,
    kControllerBackStepping = PARI::SEW_BACK_STEPPING,
    kControllerUpperFeedActivated = PARI::TQX_UPPER_FEED_IS_ACTIVATED,
    kControllerPatternAngle = PARI::SEW_PATTERN_ORIENTATION_ANGLE,
    kControllerCombinationAngle = PARI::SEW_COMBINATION_ORIENTATION_ANGLE,
    kControllerAllowedNeedleBarRange = PARI::TQX_ALLOWED_NEEDLE_BAR_RANGE,
    kControllerTieUpStitches = PARI::SEW_TIE_UP_STITCHES,
    kControllerMultiPatternMove = PARI::SEW_MULTI_PATTERN_MOVE,
    kControllerPatternOverallWidth = PARI::SEW_PATTERN_OVERALL_WIDTH,
    kControllerCombinationOverallWidth = PARI::SEW_COMBINATION_OVERALL_WIDTH,
    kControllerReverseIteration = PARI::SEW_TEMPORARY_REVERSE_ITERATION,
    kControllerIgnoreScalingRestriction = PARI::SEW_IGNORE_SCALING_RESTRICTION,
    kControllerHeadFrameButtonMode = PARI::SEW_HEAD_FRAME_BUTTON_MODE,
    kControllerElementPointerIndex = PARI::SEW_ELEMENT_POINTER_INDEX,
    kControllerSecuringActive = PARI::TQX_INSERT_SECURING_STITCHES_IS_ACTIVE,
    kControllerSecuringOnDemand = PARI::SEW_SECURING_STITCH_MODE_ON_DEMAND,
    kControllerGenerateExpDedicated = PARI::SEW_GENERATE_EXP_DEDICATED,
    kControllerElementPointerIndexEnable = PARI::SEW_ELEMENT_POINTER_INDEX_ENABLE,
};

// The condition item that sendConditionItemState reports on; its sender is bound to it once, in
// the constructor.
constexpr int32_t kControllerConditionItem = CCVI::eSuitableSewingCoordinates;

// The remembered activation of each virtual-function key, process-wide.
bool gControllerKeyActive[10] = {};

// Folds three cases into one null result: no parameter, no value, and a value that is itself null.
// Callers therefore need a single check before asBool, asDouble or asLong. The pointer is not
// owned by the caller, so the parameter must be held for as long as the value is read.
const CVariant* controllerValue(const CParameter* parameter) {
    if (parameter == nullptr) return nullptr;
    const CVariant* value = parameter->getValue(CParameter::TEMP, true);
    return value == nullptr || value->isNull() ? nullptr : value;
}

// The effective value of a shared parameter, or null (also for an empty reference).
const CVariant* controllerValue(const MMU::CRcPtrConst<CParameter>& parameter) {
    return parameter.isNull() ? nullptr : controllerValue(parameter.get());
}

// The same rule for the non-const reference type, so that parameters from the processor and from
// the store can be read alike.
const CVariant* controllerValue(const MMU::CRcPtr<CParameter>& parameter) {
    return parameter.isNull() ? nullptr : controllerValue(parameter.get());
}

// The parameter's current value in the parameter store, or null.
MMU::CRcPtrConst<CParameter> controllerStored(uint16_t id) {
    return PARI::CMsgPARParameterChanged::getCurrentParameter(id);
}

// The fallback covers both a parameter absent from the store and one without a value. Callers
// choose it by what should happen then: publishElementPointerIndex passes true and so publishes by
// default, while the checks for the scaling restriction pass false.
bool controllerStoredBool(uint16_t id, bool fallback) {
    // Held in a local so that the reference lasts until the value reached through it has been
    // read.
    const auto parameter = controllerStored(id);
    const CVariant* value = controllerValue(parameter);
    return value != nullptr ? value->asBool() : fallback;
}

std::string controllerFlag(bool flag) { return flag ? "true" : "false"; }

// std::to_string writes six decimals, which the loop trims from the right: 4.500000 becomes 4.5. A
// whole number such as 9.000000 is first left with a bare point, which the line after the loop
// drops. The loop stops at that point, so the zeros of 100 survive.
std::string controllerNumber(double value) {
    std::string text = std::to_string(value);
    while (text.size() > 1 && text.back() == '0') text.pop_back();
    if (!text.empty() && text.back() == '.') text.pop_back();
    return text;
}

void controllerBanner(const std::string& middle) {
    std::string stars(69, '*');
    // The leading blank lines the row up with the single star of the lines above and below the
    // middle text.
    stars.front() = ' ';
    trace(TCSI::TL_INFO, stars);
    trace(TCSI::TL_INFO, " *");
    trace(TCSI::TL_INFO, middle);
    trace(TCSI::TL_INFO, " *");
    trace(TCSI::TL_INFO, stars);
}

}  // namespace

// Records the part for deletion in the destructor and hands the pointer back, so that creation and
// registration fit in one expression. A part must pass through here only once, since every entry
// is deleted. Objects created without own are deleted by name in the destructor.
template <class Part>
Part* CSewingController::own(Part* part) {
    TQX_CHECK(part != nullptr);
    myOwnedParts.push_back(part);
    return part;
}

// The order of creation matters. Several parts receive this pointer while the controller is still
// half built, so during their own construction they can count only on members assigned further up.
// stitchManager and manager are borrowed: both are checked for null and kept, but the destructor
// does not delete them.
CSewingController::CSewingController(std::string ownerName, CStitchManager* stitchManager,
                                     SWCI::ISewingControllerMGR* manager) {
    itsCPublicParamSetPacker = new PARI::CPublicParamSetPacker(ownerName);
    itsCSwcConfiguration = new CSwcConfiguration();
    SWCI::ISewingControllerMGR* threadOwner = SWCI::ISewingControllerMGR::getInstance();
    // Without a manager instance the thread is null and is passed on as such to the parts below.
    OMThread* thread = threadOwner != nullptr ? threadOwner->getThread() : nullptr;
    CSwcLMSUpdater::createInstance(thread);

    itsCSwcCombinationStarter = own(new CSwcCombinationStarter(this, thread, true));

    USPI::IUniversalSewingProcessorMGR* processorManager = USPI::IUniversalSewingProcessorMGR::getInstance();
    if (processorManager == nullptr) {
        trace(TCSI::TL_ERROR,
              "USPI::IUniversalSewingProcessorMGR* pUSPMgr = USPI::IUniversalSewingProcessorMGR::getInstance();  "
              "failed...");
        TQX_FATAL();
    }
    itsIUniversalSewingProcessor = processorManager->getProcessor();
    TQX_CHECK(itsIUniversalSewingProcessor != nullptr);
    CSwcHelper::setUsp(itsIUniversalSewingProcessor);

    itsCSewingControllerCB = new CSewingControllerCB(this);
    itsIUniversalSewingProcessor->registerUserCallback(itsCSewingControllerCB);

    itsCSwcSewingWorkerDualLayerCoords = own(new CSwcSewingWorkerDualLayerCoords(itsCSwcConfiguration, this));
    // Two pointers name one worker, the concrete type and the base type that the forwarders use.
    // Only the first assignment goes through own, so the worker is deleted once; the main drive
    // below is kept in the same way.
    itsCSwcSewingWorker = itsCSwcSewingWorkerDualLayerCoords;
    controllerBanner(std::string(" * Strategy \"SewingWorkerDualLayerCoords\"  loaded by ") +
                     itsCSwcConfiguration->getClassName());

    itsCSwcMainDriveComposition = own(new CSwcMainDriveComposition(this, thread));
    itsCSwcMainDrive = itsCSwcMainDriveComposition;
    controllerBanner(" * Strategy \"MainDriveComposition\"          loaded by PreInitialization");

    // Needs itsCSwcMainDrive, so it has to follow the creation of the main drive above.
    registerImmediatelyBeforeStart();
    itsCSwcMsgParameterChangedQueue =
        new CSwcMsgParameterChangedQueue(itsCSwcConfiguration->getNotificationTimeOutMsgParameterChangedQueue());
    itsCSwcConditionItemStateChangedSender = new CSwcConditionItemStateChangedSender(kControllerConditionItem);
    itsCSwcNeedlePositionXObserver = own(new CSwcNeedlePositionXObserver(this, thread));
    itsCSwcLMSSensorCB = own(new CSwcLMSSensorCB(this, thread, true));
    itsCStateOutputCB = own(new CStateOutputCB());
    itsCControlInputCB = own(new CControlInputCB());
    TQX_CHECK(stitchManager != nullptr);
    itsCStitchManager = stitchManager;
    TQX_CHECK(manager != nullptr);
    itsISewingControllerMGR = manager;
    itsCKeyCodeHandler = new VFM::CKeyCodeHandler(thread);
    itsCSwcFunctionChainController = own(new CSwcFunctionChainController(this, thread));
    itsCSwcOperations = own(new CSwcOperations(this));
    itsCSwcMsgBusClient = own(new CSwcMsgBusClient(thread));
    itsCSwcStitchSnapShot = own(new CSwcStitchSnapShot(this));
}

// The order follows the links between the objects. The securing key goes first, because switching
// it off still uses its adapter, the key handler and the function chain controller. The owned
// parts then go in the order in which they were built.
CSewingController::~CSewingController() {
    activateVFFunctionChainSecuring(false);
    TQX_CHECK(itsCPublicParamSetPacker != nullptr);
    delete itsCPublicParamSetPacker;
    TQX_CHECK(itsCSwcConfiguration != nullptr);
    delete itsCSwcConfiguration;
    for (ASwcObject* part : myOwnedParts) delete part;
    myOwnedParts.clear();
    TQX_CHECK(itsCKeyCodeHandler != nullptr);
    delete itsCKeyCodeHandler;
    CSwcLMSUpdater::destroyInstance();
    // Must stay ahead of the delete of itsCSewingControllerCB, the object that the constructor
    // registered with the processor.
    if (itsIUniversalSewingProcessor != nullptr) itsIUniversalSewingProcessor->setUserCB();
    // The helper forgets the processor it was given here; the processor outlives this controller.
    if (CSwcHelper::getUsp() == itsIUniversalSewingProcessor) CSwcHelper::setUsp(nullptr);
    delete itsCSwcConditionItemStateChangedSender;
    delete itsCSewingControllerCB;
    delete itsCSwcMsgParameterChangedQueue;
    // The adapters go after the key handler, which was given pointers to them, so the handler does
    // not outlive what it refers to.
    for (VFM::IVirtualFunctionCB*& adapter : myAdapters) {
        delete adapter;
        adapter = nullptr;
    }
}

// Starts the parts, links them to the shared operations and opens the first key. Later steps lean
// on earlier ones: createAdapters reads itsCSwcOperations, and activateVFFunctionChainSecuring
// needs the adapter made there. The return value covers only the start calls at the top; a missing
// test pin or a key that could not be switched on does not change it.
bool CSewingController::initialize() {
    bool result = itsCSwcCombinationStarter->startBehavior();
    // The call stands to the left of && so that it runs even after an earlier failure. With result
    // first, one failed part would keep the rest from being started.
    result = itsCSwcSewingWorker->doInitialize() && result;
    result = itsCSwcMainDrive->doInitialize() && result;
    result = itsCSwcLMSSensorCB->startBehavior() && result;
    result = itsCSwcFunctionChainController->startBehavior() && result;
    result = itsCSwcMsgBusClient->startBehavior() && result;

    itsCSwcFunctionChainController->setOperations(itsCSwcOperations);
    itsCSwcLMSSensorCB->setItsSwcOperations(itsCSwcOperations);
    itsCStateOutputCB->setOperations(itsCSwcOperations);
    itsCControlInputCB->setOperations(itsCSwcOperations);
    // registerProcessorCallbacks and its counterpart check these two pointers, so a sewing mode
    // can be prepared only after this point.
    itsStateOutputObserver = itsCStateOutputCB;
    itsControlInputObserver = itsCControlInputCB;

    createAdapters();
    // Start is disabled here and is enabled again through enableStart, which wants a combination
    // that is not empty.
    disableStart();
    activateVFFunctionChainSecuring(true);
    itsCSwcMsgBusClient->setOperations(itsCSwcOperations);
    itsCSwcMsgBusClient->setItsCStitchManager(itsCStitchManager);
    itsCSwcMsgBusClient->setItsISewingController(this);

    itsTestPin1 = findTestPin(itsCSwcConfiguration->getTestPin1());
    itsTestPin2 = findTestPin(itsCSwcConfiguration->getTestPin2());
    return result;
}

// Resolves a configured name to an output. The result is null when the name is empty, the point is
// unknown, it is not a digital output, or it cannot be stopped and started again. setTestPin1 and
// setTestPin2 ignore a null pin, so the test outputs are optional.
IOPI::IDigitalOutput* CSewingController::findTestPin(const std::string& name) {
    IOPI::IIOPointMGR* points = IOPI::IIOPointMGR::getInstance();
    if (name.empty() || points == nullptr) return nullptr;
    IOPI::IIOPoint* point = points->getIOPoint(name);
    // A null point passes through dynamic_cast as null, so the one check below covers both an
    // unknown name and a wrong type.
    auto* output = dynamic_cast<IOPI::IDigitalOutput*>(point);
    if (output == nullptr) return nullptr;
    if (!point->stop() || !point->start()) return nullptr;
    return output;
}

// Makes the link from a key function to an operation: each row fills one slot of myAdapters,
// indexed by EAdapter, with an adapter around one operation. activateKey later registers that slot
// with the key handler. Slots without a row are left as they are.
void CSewingController::createAdapters() {
    struct Entry {
        EAdapter adapter;
        CInOperation* operation;
        const char* name;
    };
    CSwcOperations& ops = *itsCSwcOperations;
    const Entry entries[] = {
        {kReverseSewingStart, ops.getInOpTemporaryReverseSewingStart(), "ReverseSewing Start"},
        {kReverseSewingStop, ops.getInOpTemporaryReverseSewingStop(), "ReverseSewing Stop"},
        {kBackSteppingPressed, ops.getInOpBackSteppingPressed(), "BackStepping Pressed"},
        {kBackSteppingReleased, ops.getInOpBackSteppingReleased(), "BackStepping Released"},
        {kSegmentChange, ops.getInOpSegmentChange(), "SegmentChange"},
        {kPatternTemporaryBreakAtEnd, ops.getInOpPatternTemporaryBreakAtEnd(), "PatternTemporaryBreakAtEnd"},
        {kFunctionChainSecuring, ops.getInOpFunctionChainSecuring(), "FunctionChainSecuring"},
        {kFunctionChainPatternTemporaryBreakAtEnd, ops.getInOpFunctionChainPatternTemporaryBreakAtEnd(),
         "FunctionChainPatternTemporaryBreakAtEnd"},
        {kActionTemporaryImmediatelyInsertSecuringStitches,
         ops.getInOpActionTemporaryImmediatelyInsertSecuringStitches(),
         "ActionTemporaryImmediatelyInsertSecuringStitches"},
        {kFunctionChainFootControllerBackKick, ops.getInOpFunctionChainFootControllerBackKick(),
         "FunctionChainFootControllerBackKick"},
    };
    for (const Entry& entry : entries) {
        // An old adapter is deleted first, so a second call does not leak. The keys must be off by
        // then, as the key handler would otherwise keep a pointer to the deleted adapter.
        delete myAdapters[entry.adapter];
        myAdapters[entry.adapter] = new COperationAdapter(entry.operation, entry.name);
    }
}

// Setting the slot to null matters: activateKey takes a null slot as not available and returns
// false, and the destructor deletes every slot once more, which does nothing for null.
void CSewingController::deleteAdapter(EAdapter adapter) {
    delete myAdapters[adapter];
    myAdapters[adapter] = nullptr;
}

// Forgets the remembered state of the keys without unregistering anything. The flags live outside
// the controller object, so a flag left true by an earlier controller would make activateKey skip
// the registration for a new one.
void CSewingController::resetKeyStates() {
    for (bool& state : gControllerKeyActive) state = false;
}

// Can be used only after initialize, which sets both observers. Each call needs its match in
// unregisterProcessorCallbacks, which hands over the same two pointers.
void CSewingController::registerProcessorCallbacks() {
    TQX_CHECK(itsControlInputObserver != nullptr && itsStateOutputObserver != nullptr);
    itsIUniversalSewingProcessor->registerControlInputKey(itsControlInputObserver);
    itsIUniversalSewingProcessor->registerStateOutputKey(itsStateOutputObserver);
}

void CSewingController::unregisterProcessorCallbacks() {
    TQX_CHECK(itsControlInputObserver != nullptr && itsStateOutputObserver != nullptr);
    itsIUniversalSewingProcessor->unregisterControlInputKey(itsControlInputObserver);
    itsIUniversalSewingProcessor->unregisterStateOutputKey(itsStateOutputObserver);
}

// ---- forwarders to the main drive link

void CSewingController::confirmReadyForStart(int32_t value) {
    // Here and in the forwarders below that carry the same check, a missing main drive turns the
    // call into no action.
    if (itsCSwcMainDrive != nullptr) itsCSwcMainDrive->doConfirmReadyForStart(value);
}
void CSewingController::setConditionsForDQPMode() {
    if (itsCSwcMainDrive != nullptr) itsCSwcMainDrive->doSetConditionsForDQPMode();
}
void CSewingController::setConditionsForFreeHandSewingMode() {
    if (itsCSwcMainDrive != nullptr) itsCSwcMainDrive->doSetConditionsForFreeHandSewingMode();
}
void CSewingController::setConditionsForServiceBalanceAdjustmentMode() {
    if (itsCSwcMainDrive != nullptr) itsCSwcMainDrive->doSetConditionsForServiceBalanceAdjustmentMode();
}
void CSewingController::setConditionsForSewingMode() {
    if (itsCSwcMainDrive != nullptr) itsCSwcMainDrive->doSetConditionsForSewingMode();
}
void CSewingController::disableStart() {
    if (itsCSwcMainDrive != nullptr) itsCSwcMainDrive->doDisableStart();
}
void CSewingController::setConditionsForThreadlessStitchingMode() {
    if (itsCSwcMainDrive != nullptr) itsCSwcMainDrive->doSetConditionsForThreadlessStitchingMode();
}
void CSewingController::registerMainDriveForDQP() {
    if (itsCSwcMainDrive != nullptr) itsCSwcMainDrive->doRegisterMainDriveForDQP();
}
void CSewingController::registerMainDriveForDQPFreeHandSewing() {
    if (itsCSwcMainDrive != nullptr) itsCSwcMainDrive->doRegisterMainDriveForDQPFreeHandSewing();
}
void CSewingController::registerMainDriveForRegularSewing() {
    if (itsCSwcMainDrive != nullptr) itsCSwcMainDrive->doRegisterMainDriveForRegularSewing();
}
void CSewingController::releaseNeedleToggle() { itsCSwcMainDrive->doReleaseNeedleToggle(); }
void CSewingController::revokeSpeedRestriction() {
    if (itsCSwcMainDrive != nullptr) itsCSwcMainDrive->doRevokeSpeedRestriction();
}
void CSewingController::revokeConditionsForThreadlessStitchingMode() {
    if (itsCSwcMainDrive != nullptr) itsCSwcMainDrive->doRevokeConditionsForThreadlessSitchingMode();
}
void CSewingController::setSpeedRestriction(int32_t speed) {
    if (itsCSwcMainDrive != nullptr) itsCSwcMainDrive->doSetSpeedRestriction(speed);
}
void CSewingController::unregisterMainDrive() {
    if (itsCSwcMainDrive != nullptr) itsCSwcMainDrive->doUnregisterMainDrive();
}
// Without a main drive the machine counts as stopped, so initCombination and setConditionItemState
// then take their standstill path.
bool CSewingController::isMachineRunning() { return itsCSwcMainDrive != nullptr && itsCSwcMainDrive->isRunning(); }
void CSewingController::revokeConditions() {
    if (itsCSwcMainDrive != nullptr) itsCSwcMainDrive->doRevokeConditions();
}
void CSewingController::startFading() { itsCSwcMainDrive->startFading(); }
// The flag records the latest request, so isRegisteredForImmediatelyBeforeStart can answer without
// asking the drive. With no main drive the flag is left unchanged too, and the two cannot drift
// apart.
void CSewingController::registerImmediatelyBeforeStart() {
    if (itsCSwcMainDrive == nullptr) return;
    registeredForImmediatelyBeforeStart = true;
    itsCSwcMainDrive->doRegisterImmediatelyBeforeStart();
}
void CSewingController::unregisterImmediatelyBeforeStart() {
    if (itsCSwcMainDrive == nullptr) return;
    registeredForImmediatelyBeforeStart = false;
    itsCSwcMainDrive->doUnregisterImmediatelyBeforeStart();
}

// ---- forwarders to the sewing worker

bool CSewingController::applyTieUpStitchTarget() { return itsCSwcSewingWorker->applyTieUpStitchTarget(); }
void CSewingController::disableActuations() { itsCSwcSewingWorker->disableActuations(); }
void CSewingController::enableActuations() { itsCSwcSewingWorker->enableActuations(); }
void CSewingController::enterSilentMode() {
    if (itsCSwcSewingWorker != nullptr) itsCSwcSewingWorker->doEnterSilentMode();
}
void CSewingController::exitSilentMode() {
    if (itsCSwcSewingWorker != nullptr) itsCSwcSewingWorker->doExitSilentMode();
}
void CSewingController::updateCurrentStitch(int32_t stitch, bool immediately) {
    if (itsCSwcSewingWorker != nullptr) itsCSwcSewingWorker->doUpdateCurrentStitch(stitch, immediately);
}
void CSewingController::updatePresserFootPressure(double pressure) {
    if (itsCSwcSewingWorker != nullptr) itsCSwcSewingWorker->doUpdatePresserFootPressure(pressure);
}
void CSewingController::updateThreadTension() { itsCSwcSewingWorker->doUpdateThreadTension(); }
void CSewingController::updateUpperFeedY() {
    if (itsCSwcSewingWorker != nullptr) itsCSwcSewingWorker->doUpdateUpperFeedY();
}
void CSewingController::forceProcessTrigger() {
    if (itsCSwcSewingWorker != nullptr) itsCSwcSewingWorker->doForceProcessTrigger();
}
bool CSewingController::hasFabricFeedX() {
    return itsCSwcSewingWorker != nullptr && itsCSwcSewingWorker->hasFabricFeedX();
}
bool CSewingController::hasNeedleBarClutch() {
    return itsCSwcSewingWorker != nullptr && itsCSwcSewingWorker->hasNeedleBarClutch();
}
void CSewingController::getRegularSupplierValue() { itsCSwcSewingWorker->getRegularSupplierValue(); }
bool CSewingController::isRelativeCoordsRegion() {
    return itsCSwcSewingWorker != nullptr && itsCSwcSewingWorker->isRelativeCoordsRegion();
}
void CSewingController::forwardParameterChange(ParameterPtr parameter) {
    itsCSwcSewingWorker->forwardParameterChange(parameter);
}
bool CSewingController::applyNeedleBarClutchForCommand() {
    return itsCSwcSewingWorker->applyNeedleBarClutchForCommand();
}
bool CSewingController::applyNeedleBarClutch() { return itsCSwcSewingWorker->applyNeedleBarClutch(); }
// A sewable combination requires the clutch whatever the caller passes. False therefore means only
// that the caller adds no demand of its own, which is how initCombination uses it.
void CSewingController::setNeedleBarClutchRequired(bool required) {
    itsCSwcSewingWorker->setNeedleBarClutchRequired(isCombinationSewable() || required);
}
void CSewingController::setNeedleBarClutchEngaged(bool engaged) {
    itsCSwcSewingWorker->setNeedleBarClutchEngaged(engaged);
}
bool CSewingController::notifySewingWorker(int32_t value) {
    return itsCSwcSewingWorker != nullptr && itsCSwcSewingWorker->notifySewingWorker(value);
}
void CSewingController::setSecuringStitchMode(ParameterPtr mode) { itsCSwcSewingWorker->setSecuringStitchMode(mode); }
void CSewingController::setDefaultAxisValue(bool blocked) { itsCSwcSewingWorker->setDefaultAxisValue(blocked); }
void CSewingController::updateTieUpStitches() { itsCSwcSewingWorker->updateTieUpStitches(); }
void CSewingController::refreshNeedleBarClutch() {
    if (itsCSwcSewingWorker != nullptr) itsCSwcSewingWorker->refreshNeedleBarClutch();
}
void CSewingController::releaseDedicatedTieUpStitches(int32_t count) {
    itsCSwcSewingWorker->releaseDedicatedTieUpStitches(count);
}
void CSewingController::toggleNeedleBarClutch() {
    if (itsCSwcSewingWorker != nullptr) itsCSwcSewingWorker->toggleNeedleBarClutch();
}
void CSewingController::setDQPInsertSecuringStitchesIsActive(bool active) {
    if (itsCSwcSewingWorker != nullptr) itsCSwcSewingWorker->setDQPInsertSecuringStitchesIsActive(active);
}
void CSewingController::setMyWaitForLMS(bool wait) {
    if (itsCSwcSewingWorker != nullptr) itsCSwcSewingWorker->setMyWaitForLMS(wait);
}
void CSewingController::setNeedleBarClutchState(bool engaged) {
    if (itsCSwcSewingWorker != nullptr) itsCSwcSewingWorker->setNeedleBarClutchState(engaged);
}
void CSewingController::switchToRegularGenerator(bool remember) {
    itsCSwcSewingWorker->switchToRegularGenerator(remember);
}
void CSewingController::valueFromLMSReceived() {
    if (itsCSwcSewingWorker != nullptr) itsCSwcSewingWorker->valueFromLMSReceived();
}
// With a parameter, the recalculation flag of the bus client is set to false first. The two
// handlers below pass an empty pointer after informing the worker, so they have the strategy
// worked out again and leave that flag alone.
void CSewingController::updateThreadTensionStrategy(ParameterPtr parameter) {
    if (!parameter.isNull()) setRecalculateMaxDifferenceCoords(false);
    itsCSwcSewingWorker->updateThreadTensionStrategy(parameter);
}
void CSewingController::onThreadTensionParameterChanged(ParameterPtr parameter) {
    itsCSwcSewingWorker->onThreadTensionParameterChanged(parameter);
    updateThreadTensionStrategy(ParameterPtr());
}
void CSewingController::onThreadTensionStrategyParameterChanged(ParameterPtr parameter) {
    itsCSwcSewingWorker->onThreadTensionStrategyParameterChanged(parameter);
    updateThreadTensionStrategy(ParameterPtr());
}
// The result is kept aside because the current stitch is updated in either case, whether or not
// the worker went back to the earlier generator.
bool CSewingController::switchToPreviousGenerator() {
    const bool result = itsCSwcSewingWorker->switchToPreviousGenerator();
    updateCurrentStitch(-1, false);
    return result;
}
// The worker sends its parameter before the function chains hear of the change.
void CSewingController::notifyTieUpStitchesChanged() {
    itsCSwcSewingWorker->sendTieUpStitchesParameter();
    if (itsCSwcFunctionChainController != nullptr) itsCSwcFunctionChainController->notifyTieUpStitchesChanged();
}

// ---- forwarders to the pattern processor

void CSewingController::notifyRegularSupplierReady() { itsIUniversalSewingProcessor->notifyRegularSupplierReady(); }
bool CSewingController::getCombinationTitle(std::string& title) {
    return itsIUniversalSewingProcessor->getCombinationTitle(title);
}
void CSewingController::setOnCurrentPattern(std::string& title) {
    itsIUniversalSewingProcessor->setOnCurrentPattern(title);
}
void CSewingController::setOnCurrentSegment(std::string& title) {
    itsIUniversalSewingProcessor->setOnCurrentSegment(title);
}
bool CSewingController::hasCombinationOrientation(bool currentPatternOnly) {
    return itsIUniversalSewingProcessor->hasCombinationOrientation(currentPatternOnly);
}
bool CSewingController::isCombinationSewable() { return itsIUniversalSewingProcessor->isCombinationSewable(); }
// The second argument is true only while no restart of the regular supplier is pending. That flag
// is cleared at the next machine start, in notifyImmediatelyBeforeStart, so the same index can be
// queried differently before and after a start.
void CSewingController::getHistoryCommandCount(int32_t patternIndex) {
    itsIUniversalSewingProcessor->getHistoryCommandCount(patternIndex, !regularSupplierRestartPending);
}
void CSewingController::overrideSecuringStitchDataForFunctionChainFootControllerBackKick() {
    itsIUniversalSewingProcessor->overrideSecuringStitchDataForFunctionChainFootControllerBackKick();
}
void CSewingController::overrideSecuringStitchDataForFunctionChainPatternTemporaryBreakAtEnd() {
    itsIUniversalSewingProcessor->overrideSecuringStitchDataForFunctionChainPatternTemporaryBreakAtEnd();
}
void CSewingController::restartRegularSupplier() { itsIUniversalSewingProcessor->restartRegularSupplier(); }

// ---- forwarders to the snapshot, the stitch manager and the combination starter

void CSewingController::updateSnapShotRanges(bool widen) { itsCSwcStitchSnapShot->getSnapShotInMachineRange(widen); }
// Only the pattern is named; -1 is passed in place of a segment and an action.
void CSewingController::updateSnapShotForCurrentPattern() {
    itsCSwcStitchSnapShot->releaseSnapShot(CSwcHelper::getCurrentPatternIndex(), -1, -1);
}
void CSewingController::refreshSnapShot() { itsCSwcStitchSnapShot->requestCompleteSnapShot(); }
void CSewingController::refreshSnapShotPattern(int32_t pattern) {
    itsCSwcStitchSnapShot->requestPatternSnapShot(pattern);
}
void CSewingController::refreshSnapShotSegment(int32_t first, int32_t second) {
    itsCSwcStitchSnapShot->requestCompleteSnapShot2(first, second);
}
void CSewingController::refreshSnapShotCombination() { itsCSwcStitchSnapShot->resetSnapShot(); }
bool CSewingController::modifySnapShot(int32_t pattern, double stretchFactor) {
    return itsCSwcStitchSnapShot->sendSnapShot(pattern, stretchFactor);
}
void CSewingController::enterEditing() {
    if (itsCStitchManager != nullptr) itsCStitchManager->enterEditing();
}
void CSewingController::quitEditing() {
    if (itsCStitchManager != nullptr) itsCStitchManager->quitEditing();
}
bool CSewingController::connectStitches(ParameterPtr move) { return itsCStitchManager->connectStitches(move); }
void CSewingController::rewindCombination(int32_t pattern, int32_t segment, int32_t action) {
    itsCStitchManager->rewind(pattern, segment, action);
}
void CSewingController::rewindByLevel(int32_t level) { itsCSwcCombinationStarter->rewindByLevel(level); }
void CSewingController::analyseCombination() { itsCSwcCombinationStarter->analyseCombination(); }

// ---- forwarders to the other parts

void CSewingController::disableFunctionChains() { itsCSwcFunctionChainController->disableFunctionChains(); }
void CSewingController::disableMsgBusHandling() { itsCSwcMsgBusClient->disableMsgBusHandling(); }
void CSewingController::enableMsgBusHandling() { itsCSwcMsgBusClient->enableMsgBusHandling(); }
bool CSewingController::isMsgBusAllowed() { return itsCSwcMsgBusClient->isMsgBusAllowed(); }
void CSewingController::forceNotification() { itsCSwcMsgBusClient->forceNotification(); }
void CSewingController::notifyAbsoluteCoordsActive() { itsCSwcMsgBusClient->notifyAbsoluteCoordsActive(); }
void CSewingController::setRecalculateMaxDifferenceCoords(bool flag) {
    itsCSwcMsgBusClient->setRecalculateMaxDifferenceCoords(flag);
}
void CSewingController::stopParameterChangedQueue() { itsCSwcMsgParameterChangedQueue->stop(); }
void CSewingController::restartParameterChangedQueue() { itsCSwcMsgParameterChangedQueue->restart(); }
void CSewingController::sendConditionItemState(bool fulfilled) {
    itsCSwcConditionItemStateChangedSender->send(fulfilled);
}
void CSewingController::enableFunctionChainSecuring() {
    if (!itsCSwcOperations->enableFunctionChainSecuring())
        trace(TCSI::TL_INFO, "could NOT enable \"FunctionChainSecuring\"");
}
bool CSewingController::enableInsertSecuringStitchesInSingleMode() {
    return itsCSwcOperations->enableSingleModeSecuring();
}
// The operation is switched off first. The parameter then goes out with no value set, so receivers
// get the id without a true or false.
bool CSewingController::disableInsertSecuringStitchesInSingleMode() {
    const bool result = itsCSwcOperations->disableSingleModeSecuring();
    sendParameterChanged(ParameterPtr(new CParameter(kControllerInsertSecuringStitches)));
    return result;
}
void CSewingController::enableDqpInsertSecuringStitches(bool enable) {
    itsCSwcOperations->enableDqpSecuringObservation(enable);
}
void CSewingController::enableTieUpStitches(bool enable) { itsCSwcOperations->enableTieUpStitchesObservation(enable); }
// Feeds a length in as if the sensor had delivered it. Nine tenths of the length is converted to
// sensor increments, so 10 mm enters as 9 mm.
void CSewingController::setLMSSensorValue(double length) {
    if (itsCSwcLMSSensorCB == nullptr) return;
    itsCSwcLMSSensorCB->receiveLmsDelta(itsCSwcLMSSensorCB->mmToLmsIncrements(static_cast<float>(0.9 * length)));
}

// ---- accessors

CStitchManager* CSewingController::getItsCStitchManager() { return itsCStitchManager; }
CSwcCombinationStarter* CSewingController::getItsCSwcCombinationStarter() { return itsCSwcCombinationStarter; }
CSwcConfiguration* CSewingController::getItsCSwcConfiguration() { return itsCSwcConfiguration; }
CSwcFunctionChainFootControllerBackKick* CSewingController::getItsCSwcFunctionChainFootControllerBackKick() {
    return itsCSwcFunctionChainController != nullptr
               ? itsCSwcFunctionChainController->getFunctionChainFootControllerBackKick()
               : nullptr;
}
CSwcFunctionChainSecuring* CSewingController::getItsCSwcFunctionChainSecuring() {
    return itsCSwcFunctionChainController != nullptr ? itsCSwcFunctionChainController->getFunctionChainSecuring()
                                                     : nullptr;
}
CSwcLMSSensorCB* CSewingController::getItsCSwcLMSSensorCB() { return itsCSwcLMSSensorCB; }
CSwcMainDrive* CSewingController::getItsCSwcMainDrive() { return itsCSwcMainDrive; }
CSwcStitchSnapShot* CSewingController::getItsCSwcStitchSnapShot() { return itsCSwcStitchSnapShot; }
USPI::IUniversalSewingProcessor* CSewingController::getItsIUniversalSewingProcessor() {
    return itsIUniversalSewingProcessor;
}
bool CSewingController::isSewingModeActive() {
    return itsISewingControllerMGR != nullptr && itsISewingControllerMGR->isSewingModeActive();
}
float CSewingController::getMaxScaleFactor() { return maxScaleFactor; }
void CSewingController::setMaxScaleFactor(float factor) { maxScaleFactor = factor; }
void CSewingController::resetMaxScaleFactor() { maxScaleFactor = -1.0F; }
bool CSewingController::isRegularSupplierRestartPending() { return regularSupplierRestartPending; }
void CSewingController::setRegularSupplierRestartPending(bool pending) { regularSupplierRestartPending = pending; }
bool CSewingController::isNeedleBarRangeCorrectionActive() { return needleBarRangeCorrectionActive; }
void CSewingController::setNeedleBarRangeCorrectionActive(bool active) { needleBarRangeCorrectionActive = active; }
bool CSewingController::isMultiPatternMoveActive() { return multiPatternMoveActive; }
bool CSewingController::isRegisteredForImmediatelyBeforeStart() { return registeredForImmediatelyBeforeStart; }
bool CSewingController::isSnapShotEnabled() { return snapShotEnabled; }
void CSewingController::setSnapShotEnabled(bool enabled) { snapShotEnabled = enabled; }
// Scales the configured size by 1000 and cuts off the rest: 4.5 gives 4500 and 1.2345 gives 1234.
// When the result is false the output argument has not been written, and the same holds for the
// next method.
bool CSewingController::getDragAndDropRegularSize(int32_t& size) {
    if (itsCSwcConfiguration == nullptr) return false;
    size = static_cast<int32_t>(itsCSwcConfiguration->getDragAndDropRegularSize() * 1000.0);
    return true;
}
bool CSewingController::getElongationProcessDelayTime(int32_t& timeMs) {
    if (itsCSwcConfiguration == nullptr) return false;
    timeMs = itsCSwcConfiguration->getElongationProcessDelayTimeInMs();
    return true;
}
bool CSewingController::isReadyToStopMode() { return true; }
void CSewingController::doNothing() {}
void CSewingController::doNothingElse(int32_t) {}
void CSewingController::announceParameterProvider() {
    trace(TCSI::TL_INFO, " -------------> SWC provides its Parameters by itsCPublicParamSetPacker");
}
void CSewingController::setTestPin1(bool value) {
    if (itsTestPin1 != nullptr) itsTestPin1->setValue(value);
}
void CSewingController::setTestPin2(bool value) {
    if (itsTestPin2 != nullptr) itsTestPin2->setValue(value);
}

// ---- publication

void CSewingController::sendParameterChanged(ParameterPtr parameter) {
    TQX_CHECK(!parameter.isNull());
    // A closed bus is only logged, not refused: the parameter is queued either way, and its
    // delivery is left to the queue.
    if (!isMsgBusAllowed()) trace(TCSI::TL_INFO, " MsgBus not subscribed ---> Messages will be queued ");
    itsCSwcMsgParameterChangedQueue->add(parameter);
}

// Goes straight to the sender, so it can overtake parameters still waiting in the queue of
// sendParameterChanged. A second reference pointer is made from the raw pointer, which requires
// that the reference count lives in the CParameter itself; with a separate count the parameter
// would be freed twice.
void CSewingController::sendParameterNow(const ParameterPtr& parameter) {
    CMsgPARParameterChangedSender::send(MMU::CRcPtrConst<CParameter>(parameter.get()));
}

// Accepts an empty pointer and does nothing with it, whereas sendParameterChanged checks against
// one.
void CSewingController::publishParameter(ParameterPtr parameter) {
    if (parameter.isNull()) return;
    sendParameterNow(parameter);
    trace(TCSI::TL_INFO, "Parameters published with   1   elements");
}

// Sends the stored parameter again, unchanged. An id that the store does not know is dropped
// without a message.
void CSewingController::republishParameter(int32_t parameterId) {
    const auto parameter = controllerStored(static_cast<uint16_t>(parameterId));
    if (!parameter.isNull()) CMsgPARParameterChangedSender::send(parameter);
}

void CSewingController::sendTieUpStitchesRequest() {
    if (itsIUniversalSewingProcessor == nullptr) return;
    sendParameterNow(ParameterPtr(new CParameter(kControllerTieUpStitches, new CVariant(true))));
}

// Asks for a change instead of announcing one, hence the other sender. An empty pointer counts as
// success, because there is nothing to ask for.
bool CSewingController::sendChangeParameter(ParameterPtr parameter) {
    if (parameter.isNull()) return true;
    return CMsgPARChangeParameterSender::send(MMU::CRcPtrConst<CParameter>(parameter.get()));
}

bool CSewingController::sendChangeParameterRequest(int32_t parameterId, bool value) {
    ParameterPtr parameter(new CParameter(static_cast<uint16_t>(parameterId)));
    parameter->setTempBool(value);
    return CMsgPARChangeParameterSender::send(MMU::CRcPtrConst<CParameter>(parameter.get()));
}

bool CSewingController::publishThreadTension(double) {
    ParameterPtr tension = itsIUniversalSewingProcessor->getControlInputParameter(kControllerThreadTension, -1, -1, -1);
    if (tension.isNull()) return false;
    // A clone goes on the queue, so the object waiting there is not the one the processor handed
    // out.
    sendParameterChanged(ParameterPtr(tension->clone()));
    return true;
}

// Publishes the position as a vector of pattern, segment and action. When the stitch manager is
// deselected only the pattern is named, for example {3, 0, 0} for pattern 3. Otherwise the
// helper's current indexes are used, after the snapshot has had the chance to restate them.
void CSewingController::publishElementPointerIndex(bool flag) {
    int32_t pattern = CSwcHelper::getCurrentPatternIndex();
    int32_t segment = pattern;
    int32_t action = pattern;
    itsIUniversalSewingProcessor->findPrecedingPatternType(pattern, segment, action);
    std::vector<int32_t> pointer;
    if (itsCStitchManager->isDeselected()) {
        pointer = {pattern, 0, 0};
    } else {
        int32_t p, s, a;
        CSwcHelper::getCurrentIndexes(p, s, a);
        itsCSwcStitchSnapShot->restateElementIndices(p, s, a, flag);
        pointer = {p, s, a};
    }
    // A missing enable parameter counts as enabled, so publication goes on unless the stored value
    // is false.
    if (controllerStoredBool(kControllerElementPointerIndexEnable, true)) {
        ParameterPtr parameter(new CParameter(kControllerElementPointerIndex));
        parameter->setTempValue(new CVariant(pointer));
        sendParameterChanged(parameter);
    }
}

// ---- life cycle

bool CSewingController::readConfiguration() {
    PLAI::IPersistenceMGR* persistence = PLAI::IPersistenceMGR::getInstance();
    bool result =
        persistence != nullptr && itsCSwcConfiguration != nullptr && persistence->loadObject(*itsCSwcConfiguration);
    // Each load runs even if the one before it failed, so the parts get as much of their
    // configuration as can be read, and the result still tells that something went wrong.
    result = itsCPublicParamSetPacker->load() && result;
    result = itsCSwcOperations->readConfiguration() && result;
    result = itsCSwcSewingWorker->doReadConfiguration() && result;
    // Follows the load, because the constructor set the period from the configuration as it stood
    // then. Without this line a newly loaded time would not reach the queue.
    itsCSwcMsgParameterChangedQueue->setPeriod(itsCSwcConfiguration->getNotificationTimeOutMsgParameterChangedQueue());
    return result;
}

// Each key is switched off before its adapter is deleted, because the key handler holds a pointer
// to the adapter while the key is on. The adapter for function chain securing stays, since the
// destructor still needs it to switch that key off. Lifting the drive's restrictions and
// conditions comes last.
void CSewingController::prepareTerminate() {
    activateVFReverseSewingStartStop(false);
    activateVFSegmentChange(false);
    activateVFPatternTemporaryBreakAtEnd(false);
    activateVFFunctionChainTemporaryBreakAtEnd(false);
    activateVFActionTemporaryImmediatelyInsertSecuringStitches(false);
    deleteAdapter(kReverseSewingStart);
    deleteAdapter(kReverseSewingStop);
    deleteAdapter(kSegmentChange);
    deleteAdapter(kPatternTemporaryBreakAtEnd);
    deleteAdapter(kFunctionChainPatternTemporaryBreakAtEnd);
    deleteAdapter(kActionTemporaryImmediatelyInsertSecuringStitches);
    if (itsCSwcMainDrive != nullptr) itsCSwcMainDrive->doRevokeAllRestrictions();
    revokeConditions();
}

// ---- preparing and stopping a sewing mode

bool CSewingController::prepareCommon(bool regular) {
    if (itsCSwcSewingWorker != nullptr) itsCSwcSewingWorker->doRegisterCB();
    registerProcessorCallbacks();
    // The two DQP modes pass false: they leave editing and take back combination mode if a
    // multi-pattern move is on. Regular sewing passes true and keeps both as they are.
    if (!regular) {
        itsCStitchManager->quitEditing();
        applyMultiPatternMoveToCombinationMode();
    }
    return true;
}

// Acts only during a multi-pattern move. The change is requested only after the processor has
// accepted it, so a processor that does not support the parameter causes no request.
void CSewingController::applyMultiPatternMoveToCombinationMode() {
    if (!multiPatternMoveActive) return;
    ParameterPtr parameter(new CParameter(kControllerModeIsCombination));
    parameter->setTempBool(false);
    if (forceCombinationMode(parameter)) sendChangeParameter(parameter);
}

// Writes the value to the processor's control link and reports whether it was taken. A refusal is
// logged as a warning and returned as false; with no processor the answer is false without a
// message.
bool CSewingController::forceCombinationMode(ParameterPtr parameter) {
    if (itsIUniversalSewingProcessor == nullptr) return false;
    if (itsIUniversalSewingProcessor->setControlLinkValue(parameter, nullptr, true, true, false, true)) return true;
    trace(TCSI::TL_WARNING, std::string("setControlLinkValue( ") + parameter->getName() +
                                " ) in CSewingController::forceCombinationMode()  FAILED  --> Parameter NOT "
                                "supported by ControlLink");
    return false;
}

// Chooses the keys of a mode. Regular sewing (false, false) turns on function chain securing, the
// chain for the break at the end and immediate securing. DQP (true, false) turns all three off,
// and free-hand DQP (true, true) turns only immediate securing back on. The back-kick key is
// requested in each mode, the break key where the processor knows its parameter.
void CSewingController::applyKeySet(bool dqp, bool freeHand) {
    const bool breakSupported =
        !itsIUniversalSewingProcessor->getProcessorControlInput(kControllerPatternBreakAtEnd).isNull();
    // Must be set before the break key is handled below, because
    // activateVFPatternTemporaryBreakAtEnd reads it to decide whether to register the key.
    dqpModeActive = dqp;
    activateVFPatternTemporaryBreakAtEnd(breakSupported);
    activateVFFunctionChainSecuring(!dqp);
    activateVFFunctionChainTemporaryBreakAtEnd(!dqp);
    activateVFFunctionChainFootControllerBackKick(true);
    activateVFActionTemporaryImmediatelyInsertSecuringStitches(!dqp || freeHand);
}

// Hands the processor its fade-and-break setting the first time a mode is prepared and does
// nothing on later calls. The current multi-pattern state is then applied again, so that processor
// and worker agree with the flag after the reset.
void CSewingController::prepareProcessorOnce() {
    if (!processorInitPending) return;
    processorInitPending = false;
    if (itsIUniversalSewingProcessor != nullptr)
        itsIUniversalSewingProcessor->setCombinationAndReset(itsCSwcConfiguration->getWantFadeAndBreak());
    if (multiPatternMoveActive) {
        enterMultiPatternMove();
    } else {
        exitMultiPatternMove();
    }
}

// The three queries share one signature, so a member pointer picks the worker method and the
// lambda copies its four values and four step counts into one struct. The argument order of the
// last call counts: needle position X, feed X, feed Y. Without a processor or a worker nothing is
// published.
void CSewingController::publishAxisRanges() {
    if (itsIUniversalSewingProcessor == nullptr || itsCSwcSewingWorker == nullptr) return;
    using Query = void (CSwcSewingWorker::*)(float&, float&, float&, float&, long&, long&, long&, long&);
    auto query = [this](Query get) {
        float v[4] = {};
        long steps[4] = {};
        (itsCSwcSewingWorker->*get)(v[0], v[1], v[2], v[3], steps[0], steps[1], steps[2], steps[3]);
        CSwcHelper::AxisRanges ranges;
        for (int i = 0; i < 4; ++i) {
            ranges.values[i] = v[i];
            // The worker counts in long and the struct in int32_t, so the cast marks a narrowing
            // on platforms where long has 64 bits.
            ranges.steps[i] = static_cast<int32_t>(steps[i]);
        }
        return ranges;
    };
    CSwcHelper::publishAxisRanges(query(&CSwcSewingWorker::getNeedlePositionXRanges),
                                  query(&CSwcSewingWorker::getFeedXRanges), query(&CSwcSewingWorker::getFeedYRanges));
}

// The three prepare methods share one order: callbacks, stop controller, keys, the one-time
// processor set-up, the worker's mode, then the axis ranges. The ranges are read from the worker
// and so come after it has been prepared; they are published even if it reports failure. This mode
// uses the same stop controller as regular sewing.
bool CSewingController::prepareDQPFreeHandSewingMode() {
    prepareCommon(false);
    if (itsCSwcMainDrive != nullptr) itsCSwcMainDrive->setSwcStopController();
    applyKeySet(true, true);
    prepareProcessorOnce();
    itsIUniversalSewingProcessor->isSecuringStitchesActive();
    const bool result = itsCSwcSewingWorker == nullptr || itsCSwcSewingWorker->doPrepareDQPFreeHandSewingMode();
    publishAxisRanges();
    return result;
}

// Differs from the free-hand mode in three places: the DQP stop controller, the key set without
// immediate securing, and the worker's own prepare call.
bool CSewingController::prepareDQPSewingMode() {
    prepareCommon(false);
    if (itsCSwcMainDrive != nullptr) itsCSwcMainDrive->setSwcDQPStopController();
    applyKeySet(true, false);
    prepareProcessorOnce();
    itsIUniversalSewingProcessor->isSecuringStitchesActive();
    const bool result = itsCSwcSewingWorker == nullptr || itsCSwcSewingWorker->doPrepareDQPSewingMode();
    publishAxisRanges();
    return result;
}

// Passes true to prepareCommon, so editing and combination mode stay as they are, and applies the
// key set with all the securing keys.
bool CSewingController::prepareSewingMode() {
    prepareCommon(true);
    if (itsCSwcMainDrive != nullptr) itsCSwcMainDrive->setSwcStopController();
    applyKeySet(false, false);
    prepareProcessorOnce();
    itsIUniversalSewingProcessor->isTemporaryBreakActive();
    const bool result = itsCSwcSewingWorker == nullptr || itsCSwcSewingWorker->doPrepareSewingMode();
    publishAxisRanges();
    return result;
}

// Takes back the registrations made in prepareCommon. The keys are not touched here; the next
// prepare call sets them for its own mode.
bool CSewingController::stopSewingMode() {
    if (itsCSwcSewingWorker != nullptr) itsCSwcSewingWorker->doUnregisterCB();
    unregisterProcessorCallbacks();
    return true;
}

// ---- start and stop of the machine

void CSewingController::notifyImmediatelyBeforeStart(int32_t value) {
    TCSI::CTraceScopeTimer timer(timeTrace.source(), TCSI::TL_INFO, TCSI::TC_DEFAULT,
                                 "SWC::CSewingController::notifyImmediatelyBeforeStart()");
    // Bus handling is held off from here until the last line, so the snapshot and the commands are
    // made ready without bus messages being handled in between. An early return added below would
    // have to enable it again.
    itsCSwcMsgBusClient->disableMsgBusHandling();
    // Set by setConditionItemState when the condition was not fulfilled during a run. The refresh
    // that was put off then is done now, and only once.
    if (snapShotRefreshPending) {
        updateSnapShotForCurrentPattern();
        snapShotRefreshPending = false;
    }
    // A pending restart is carried out unless a multi-pattern move is being edited. Pending with
    // editing and the move both active refreshes the command list; pending with editing alone
    // restarts the supplier. When nothing is pending, the refresh is enough.
    if (!regularSupplierRestartPending || (itsCStitchManager->isEditing() && multiPatternMoveActive)) {
        itsCSwcSewingWorker->refreshCommandList();
    } else {
        restartRegularSupplier();
    }
    // Cleared on both paths, so a restart that was passed over in favour of a refresh is not made
    // up for at a later start.
    regularSupplierRestartPending = false;
    itsCStitchManager->startSewing(value);
    itsCSwcMsgBusClient->enableMsgBusHandling();
}

bool CSewingController::notifyMachineStarted() {
    itsIUniversalSewingProcessor->setGlobalProcessingFlag(true);
    itsCSwcMsgBusClient->notifyMachineStarted();
    CInOperation* range = itsCSwcOperations->getInOpAllowedNeedleBarRange();
    // The range operation takes part only when the stored parameter says to ignore the scaling
    // restriction. False means that this last step was left out, not that the start failed;
    // notifyMachineStopped answers in the same way.
    if (!controllerStoredBool(kControllerIgnoreScalingRestriction, false) || range == nullptr) return false;
    range->onMachineStarted();
    return true;
}

// Mirrors notifyMachineStarted and adds the work of a stop: the stop-position release, the news to
// the function chains, and the return to editing while a multi-pattern move is on. It also serves
// notifyImmediatelyBeforeStartFailed, so it has to work when the machine never began to run.
bool CSewingController::notifyMachineStopped() {
    itsIUniversalSewingProcessor->setGlobalProcessingFlag(false);
    if (itsCSwcMainDrive != nullptr) itsCSwcMainDrive->doReleaseStopPositionReached();
    itsCSwcFunctionChainController->notifyMachineStopped();
    itsCSwcMsgBusClient->notifyMachineStopped();
    if (multiPatternMoveActive) itsCStitchManager->enterEditing();
    CInOperation* range = itsCSwcOperations->getInOpAllowedNeedleBarRange();
    if (!controllerStoredBool(kControllerIgnoreScalingRestriction, false) || range == nullptr) return false;
    range->onMachineStopped();
    return true;
}

void CSewingController::notifyImmediatelyBeforeStartFailed(int32_t) { notifyMachineStopped(); }

// For an empty combination nothing is called, so a start that was disabled before stays disabled.
void CSewingController::enableStart() {
    if (itsCSwcMainDrive != nullptr && !itsIUniversalSewingProcessor->isCombinationEmpty())
        itsCSwcMainDrive->doEnableStart();
}

// ---- combinations and the stitch snapshot

bool CSewingController::initCombination(int32_t patternIndex) {
    TCSI::CTraceScopeTimer timer(timeTrace.source(), TCSI::TL_INFO, TCSI::TC_DEFAULT,
                                 "SWC::CSewingController::initCombination()");
    // A running machine is left alone and the call still reports success, so the caller cannot
    // tell this case from a completed set-up.
    if (isMachineRunning()) return true;
    bool result = false;
    if (itsCSwcSewingWorker != nullptr) {
        // The function chains are stopped before the worker moves to the segment, and the
        // actuations are restarted only after processStitchValue has published securing as
        // inactive. The two false arguments that follow add no clutch demand and select the stored
        // allowed needle range.
        disableFunctionChains();
        itsCSwcSewingWorker->handleRestartSegment(patternIndex);
        processStitchValue(ParameterPtr());
        itsCSwcSewingWorker->doRestartActuations();
        setNeedleBarClutchRequired(false);
        recalculateRestrictedRange(false);
        result = true;
    }
    // Runs whether or not there is a worker and does not affect the result.
    if (controllerStoredBool(kControllerGenerateExpDedicated, false)) itsCStitchManager->saveCombinationAsExp(true);
    return result;
}

void CSewingController::prepareForNewCombination() {
    notifyRegularSupplierReady();
    // The loop count belongs to segments of the old combination and would otherwise be carried
    // into the new one.
    itsCSwcStitchSnapShot->resetSegmentLoopCount();
    // A seam ended by securing stitches (the heel kick stops without a rewind)
    // is not taken up again in another combination.
    if (itsCSwcSewingWorker != nullptr) itsCSwcSewingWorker->dropSecuringResume();
}

// An empty combination has no pattern to ask for, so it takes the same path as a complete refresh
// and the index is not used.
void CSewingController::updateStitchSnapShot(bool complete, int32_t patternIndex, bool, bool) {
    if (complete || itsIUniversalSewingProcessor->isCombinationEmpty()) {
        itsCSwcStitchSnapShot->forceResetSnapShot();
    } else {
        itsCSwcStitchSnapShot->requestSnapShot(patternIndex, -1, -1);
    }
}

// The outcomes in order of priority are a full reset, all patterns (-1 as index), one pattern, and
// nothing when the index is negative and all is false. With complete and all both false and index
// 2, pattern 2 is requested, provided the combination is not empty.
void CSewingController::updateStitchSnapShotRange(bool complete, int32_t patternIndex, bool all) {
    if (complete || itsIUniversalSewingProcessor->isCombinationEmpty()) {
        itsCSwcStitchSnapShot->forceResetSnapShot();
    } else if (all) {
        itsCSwcStitchSnapShot->requestSnapShot(-1, -1, -1);
    } else if (patternIndex >= 0) {
        itsCSwcStitchSnapShot->requestSnapShot(patternIndex, -1, -1);
    }
}

void CSewingController::rewind(int32_t pattern, int32_t segment, int32_t action) {
    CSwcHelper::rewind(pattern, segment, action, false);
}

// The steps shared by entering and leaving. The tie-up target is applied before the worker changes
// the axis mode and the current pattern is rewound, and it is released afterwards only if it was
// applied. At the end the needle range is set with force, because limits equal to the old ones
// would otherwise not be sent again.
void CSewingController::multiPatternMoveSteps(bool entering) {
    const bool tie = applyTieUpStitchTarget();
    if (entering) {
        itsIUniversalSewingProcessor->notifyUserCombinationChanged();
    } else {
        itsIUniversalSewingProcessor->getUserCombinationInfo();
    }
    itsCSwcSewingWorker->setAxesSharedMode(entering);
    itsCSwcCombinationStarter->rewind(CSwcHelper::getCurrentPatternIndex(), -1, -1, false);
    if (tie) releaseDedicatedTieUpStitches(0);
    const auto allowed = controllerStored(kControllerAllowedNeedleBarRange);
    // The stored parameter is const, so a clone is passed on. An absent one becomes an empty
    // pointer, which setRestrictedRangeX ignores.
    setRestrictedRangeX(ParameterPtr(allowed.isNull() ? nullptr : allowed->clone()), true);
}

void CSewingController::enterMultiPatternMove() {
    // Set first, so a part that asks isMultiPatternMoveActive during the steps already sees the
    // new state.
    multiPatternMoveActive = true;
    multiPatternMoveSteps(true);
}

// If the processor holds a value for the move, it is set to false there first, on a clone, so the
// object it handed out stays unchanged. The controller's own flag then falls before the snapshot
// is refreshed and the shared steps run, so both work with the move already off.
void CSewingController::exitMultiPatternMove() {
    ParameterPtr move = itsIUniversalSewingProcessor->getProcessorControlInput(kControllerMultiPatternMove);
    if (!move.isNull() && controllerValue(move) != nullptr) {
        ParameterPtr copy(move->clone());
        copy->setTempBool(false);
        itsIUniversalSewingProcessor->setControlLinkValue(copy, nullptr, true, true, false, true);
    }
    multiPatternMoveActive = false;
    refreshSnapShot();
    multiPatternMoveSteps(false);
}

void CSewingController::notifyMultiPatternOffset(double offset) {
    // fabs treats both directions alike: an offset of -0.3 leads to a new notification, one of
    // 0.05 does not.
    if (multiPatternMoveActive && std::fabs(offset) > 0.1) notifyMaxDifferenceCoords(true);
}

// ---- ranges

void CSewingController::setRestrictedRange(double width, bool force) {
    // The limits are centred on zero, so only the width counts: 9 gives -4.5 and 4.5.
    const float lower = static_cast<float>(-width / 2.0);
    const float upper = static_cast<float>(width / 2.0);
    ParameterPtr restricted(
        new CParameter(kControllerRestrictedRangeX, new CVariant(0.0F), new CVariant(lower), new CVariant(upper)));
    trace(TCSI::TL_INFO, " neuer RANGE_X = " + controllerNumber(width) + "mm");
    trace(TCSI::TL_INFO, "SEW_RESTRICTED_RANGE_X = " + controllerNumber(lower) + " / " + controllerNumber(0.0) + " / " +
                             controllerNumber(upper));
    bool changed = false;
    // The new limits are compared with those the processor holds. A missing limit is read as 0,
    // and differences under 0.001 count as equal, which absorbs rounding between double and float.
    // If the processor has no such parameter, changed stays false and only force gets past the
    // check below.
    ParameterPtr current =
        itsIUniversalSewingProcessor->getControlInputParameter(kControllerRestrictedRangeX, -1, -1, -1);
    if (!current.isNull()) {
        const CVariant* currentLower = current->getMinValue();
        const CVariant* currentUpper = current->getMaxValue();
        const double l = currentLower != nullptr && !currentLower->isNull() ? currentLower->asDouble() : 0.0;
        const double u = currentUpper != nullptr && !currentUpper->isNull() ? currentUpper->asDouble() : 0.0;
        changed = std::fabs(l - lower) >= 0.001 || std::fabs(u - upper) >= 0.001;
    }
    if (!changed && !force) return;
    if (!itsIUniversalSewingProcessor->setControlInputValue(restricted, nullptr, true, true, true))
        trace(TCSI::TL_WARNING,
              std::string("setControlLinkRange( ") + restricted->getName() + " )  FAILED  ControlLink returns false");
    // Reached only when the range is new or forced, so a repeated call with the same width costs
    // no snapshot refresh.
    refreshSnapShot();
    setRecalculateMaxDifferenceCoords(false);
}

// Uses the first and last entries of the allowed range, and of these only the distance: {-3, 5}
// has width 8 and is applied as -4 to 4. A parameter without a value changes nothing. One that is
// not a vector, or is an empty one, reports the condition as not fulfilled and leaves the present
// restriction alone.
void CSewingController::setRestrictedRangeX(ParameterPtr allowedRange, bool force) {
    if (itsIUniversalSewingProcessor == nullptr || allowedRange.isNull()) return;
    const CVariant* value = controllerValue(allowedRange);
    if (value == nullptr) return;
    if (!value->isDoubleVector() || value->getDoubleVector().empty()) {
        sendConditionItemState(false);
        return;
    }
    const std::vector<double>& range = value->getDoubleVector();
    setRestrictedRange(range.back() - range.front(), force);
}

void CSewingController::setRestrictedRangeX(double lowerLimit, double upperLimit, bool force) {
    if (itsIUniversalSewingProcessor == nullptr) return;
    setRestrictedRange(upperLimit - lowerLimit, force);
}

// Chooses between the stored allowed range and the machine's own range. The stored range is
// applied when flag is false, when the scaling restriction is not to be ignored, or when
// isNamedNonFamilyPresserFoot answers true; the result is then false. Otherwise the machine range
// is the starting point, the allowed range may still replace it, and the result is true.
bool CSewingController::recalculateRestrictedRange(bool flag) {
    const auto allowed = controllerStored(kControllerAllowedNeedleBarRange);
    if (!controllerStoredBool(kControllerIgnoreScalingRestriction, false) ||
        CSwcHelper::isNamedNonFamilyPresserFoot() || !flag) {
        setRestrictedRangeX(ParameterPtr(allowed.isNull() ? nullptr : allowed->clone()), false);
        return false;
    }
    // These defaults hold for any limit that getMachineRangeX does not write.
    double lower = -4.5;
    double upper = 4.5;
    CSwcHelper::getMachineRangeX(lower, upper);
    const CVariant* allowedValue = controllerValue(allowed);
    if (allowedValue != nullptr) {
        const std::vector<double> empty;
        const std::vector<double>& range = allowedValue->isDoubleVector() ? allowedValue->getDoubleVector() : empty;
        // An empty range counts as width 0. A size of zero or more cannot lie below that, so front
        // and back are not read for it further down.
        const double width = range.empty() ? 0.0 : range.back() - range.front();
        // During a multi-pattern move the whole combination has to fit into the range, otherwise
        // just the pattern.
        const auto size = controllerStored(multiPatternMoveActive ? kControllerCombinationOverallWidth
                                                                  : kControllerPatternOverallWidth);
        const CVariant* sizeValue = controllerValue(size);
        // With an allowed width of 7, a size of 5 takes the allowed limits, because 5.1 is below
        // 7. A size of 6.95 gives 7.05 and keeps the machine range.
        if (sizeValue != nullptr && sizeValue->asDouble() + 0.1 < width) {
            lower = range.front();
            upper = range.back();
        }
    }
    setRestrictedRangeX(lower, upper, false);
    return true;
}

// Adds the size of one axis step to the configured tolerance, so the result is never finer than
// the axis can resolve. Limits of 4.5 and -4.5 at 90 and -90 steps give 9 / 180, which is 0.05 on
// top of the configured value.
double CSewingController::tolerance(bool xAxis) {
    CSwcAxisServer& server = CSwcAxisServer::getInstance();
    CSwcLogicalAxis* axis = xAxis ? server.getNeedlePositionXAxis() : server.getFeedYAxis();
    double resolution = 0.1;
    if (axis != nullptr) {
        long positiveSteps = 0;
        long negativeSteps = 0;
        float positive = 0.0F;
        float negative = 0.0F;
        // The argument type selects the overload: long fetches the limit in steps, float the limit
        // as a length.
        axis->getMaxPositiveValue(positiveSteps);
        axis->getMaxNegativeValue(negativeSteps);
        axis->getMaxPositiveValue(positive);
        axis->getMaxNegativeValue(negative);
        const long steps = positiveSteps - negativeSteps;
        // Without an axis, or with a step span below 1, the resolution stays at 0.1; the check
        // also prevents a division by zero.
        if (steps >= 1) resolution = (positive - negative) / static_cast<double>(steps);
    }
    return (xAxis ? itsCSwcConfiguration->getRestrictedRangeXTolerance()
                  : itsCSwcConfiguration->getRestrictedRangeYTolerance()) +
           resolution;
}

double CSewingController::getRestrictedRangeXTolerance() { return tolerance(true); }
double CSewingController::getRestrictedRangeYTolerance() { return tolerance(false); }

// Allows 0.1 beyond either end: with a range of -3.5 to 3.5, position 3.55 is inside and 3.7 is
// outside. Without a stored value nothing is reported, whereas a value that is not a vector, or is
// an empty one, counts as outside.
void CSewingController::checkNeedlePositionInAllowedRange(double position) {
    const auto allowed = controllerStored(kControllerAllowedNeedleBarRange);
    const CVariant* value = controllerValue(allowed);
    if (value == nullptr) return;
    bool inside = false;
    if (value->isDoubleVector() && !value->getDoubleVector().empty()) {
        const std::vector<double>& range = value->getDoubleVector();
        inside = position >= range.front() - 0.1 && position <= range.back() + 0.1;
    }
    setConditionItemState(inside);
}

// During a run the state is not sent. A failure is remembered in snapShotRefreshPending for the
// next start, and a later success in the same run clears it again. At standstill the state goes
// out at once.
void CSewingController::setConditionItemState(bool fulfilled) {
    if (isMachineRunning()) {
        snapShotRefreshPending = !fulfilled;
    } else {
        sendConditionItemState(fulfilled);
    }
}

void CSewingController::notifyMaxDifferenceCoords(bool flag) {
    TCSI::CTraceScopeTimer timer(timeTrace.source(), TCSI::TL_INFO, TCSI::TC_DEFAULT,
                                 "SWC::CSewingController::notifyMaxDifferenceCoords()");
    if (itsIUniversalSewingProcessor == nullptr || !itsIUniversalSewingProcessor->isCombinationLoaded()) return;
    float e[12] = {};
    const bool answer = itsIUniversalSewingProcessor->getCombinationExtents(e[0], e[1], e[2], e[3], e[4], e[5], e[6],
                                                                            e[7], e[8], e[9], e[10], e[11]);
    // Takes the distance between e[1] and e[2] as the stroke when it is larger than the reported
    // one. With e[0] = 3, e[1] = -4 and e[2] = 2 the width is 6, and e[0] becomes 6. The
    // configuration can switch this off and keep the reported stroke.
    if (!itsCSwcConfiguration->getUseRealAbsXMaxStroke()) {
        const float width = std::fabs(e[2] - e[1]);
        if (width > e[0]) {
            // The position text is collected only if the trace level is on, as the work would be
            // wasted otherwise.
            if (trace.isEnabled(TCSI::TL_INFO)) {
                std::string position;
                CSwcHelper::traceCurrentPosition(position);
                trace(TCSI::TL_INFO, "Pattern mit kleinerem StichbreitenHub ( " + controllerNumber(e[0]) +
                                         " )  als Breite ( " + controllerNumber(width) + " )  " + position);
            }
            e[0] = width;
        }
    }
    // A query that was answered with false is stopped here, so its values do not reach the worker.
    if (answer && itsCSwcConfiguration->getSpeedCheckRequired())
        itsCSwcSewingWorker->setMaxDifferenceCoords(e[0], e[1], e[2], e[3], e[4], e[5], e[6], e[7], e[8], e[9], e[10],
                                                    e[11], flag);
}

// Gathers reasons for sideways motion, of which one is enough: the caller's flag, a positive
// orientation, a rotated pattern, the processor's own output, or an X balance other than zero. No
// later test can turn a true back to false. The published parameter and the worker's feed mode get
// the same result.
void CSewingController::setPatternHasSidewayMotion(bool flag) {
    bool result = flag;
    if (itsIUniversalSewingProcessor->hasPositiveOrientation()) {
        result = true;
    } else {
        if (isPatternRotated(0.01)) {
            // The processor's own motion output is consulted only at standstill; during a run the
            // other reasons decide.
            result = true;
        } else if (!isMachineRunning()) {
            ParameterPtr sideways =
                itsIUniversalSewingProcessor->getStateOutputParameter(kControllerHasSidewayMotion, -1, -1, -1);
            const CVariant* value = controllerValue(sideways);
            if (value != nullptr && value->asBool()) result = true;
        }
        ParameterPtr balance = itsIUniversalSewingProcessor->getControlInputParameter(kControllerBalanceX, -1, -1, -1);
        const CVariant* value = controllerValue(balance);
        if (value != nullptr && value->asDouble() != 0.0) result = true;
    }
    ParameterPtr parameter(new CParameter(kControllerHasSidewayMotion));
    parameter->setTempBool(result);
    sendParameterChanged(parameter);
    itsCSwcSewingWorker->setFeedXRangeMode(result);
}

// Adds the combination and pattern angles and brings the sum down to at most 360, so 350 and 20
// give 10 and count as rotated. A sum of exactly 360 is not reduced, but the upper bound treats it
// as not rotated, just as the lower one does for 0. A missing angle adds nothing.
bool CSewingController::isPatternRotated(double tolerance) {
    TQX_CHECK(tolerance > 0.0);
    double angle = 0.0;
    for (uint16_t id : {kControllerCombinationAngle, kControllerPatternAngle}) {
        ParameterPtr input = itsIUniversalSewingProcessor->getControlInputParameter(id, -1, -1, -1);
        const CVariant* value = controllerValue(input);
        if (value != nullptr) angle += value->asDouble();
    }
    while (angle > 360.0) angle -= 360.0;
    return tolerance < angle && angle < 360.0 - tolerance;
}

// ---- securing and the fade-and-break release

void CSewingController::insertSecuringStitches(ParameterPtr parameter, bool flag1, bool flag2) {
    if (parameter.isNull() || controllerValue(parameter) == nullptr) return;
    // A request on demand while securing is already active works as a switch-off: it ends in
    // processStitchValue, which publishes the inactive state, and no new stitches are requested.
    if (parameter->getId() == kControllerSecuringOnDemand && controllerStoredBool(kControllerSecuringActive, false)) {
        processStitchValue(ParameterPtr());
        return;
    }
    // The active state is queued before the worker sees the request. The matching inactive
    // parameter is built here as well, but it is only handed to the worker and not published at
    // this point.
    ParameterPtr active(new CParameter(kControllerSecuringActive));
    active->setTempBool(true);
    sendParameterChanged(active);
    ParameterPtr inactive(new CParameter(kControllerSecuringActive));
    inactive->setTempBool(false);
    itsCSwcSewingWorker->processSecuringRequest(flag1, inactive, parameter, flag2);
}

// Publishes securing as inactive before the worker gets the value. An empty pointer is a normal
// argument here: initCombination and insertSecuringStitches use it when they have no stitch value
// to pass.
void CSewingController::processStitchValue(ParameterPtr value) {
    ParameterPtr inactive(new CParameter(kControllerSecuringActive));
    inactive->setTempBool(false);
    sendParameterChanged(inactive);
    itsCSwcSewingWorker->processStitchValue(value);
}

// Not a pure query: every call also enables securing in single mode before the processor is asked.
bool CSewingController::isTemporaryBreakActive() {
    enableInsertSecuringStitchesInSingleMode();
    return itsIUniversalSewingProcessor != nullptr && itsIUniversalSewingProcessor->isTemporaryBreakActive();
}

void CSewingController::overrideSecuringStitchesForImmediatelyBeforeThreadCutter() {
    trace(TCSI::TL_ERROR,
          "CSewingController::overrideSecuringStitchesForImmediatelyBeforeThreadCutter()  no handler available");
    TQX_FATAL();
}

// Turns the break code and the fading mark of a command into releases on the main drive. With flag
// set, the break and the cancelling of fading are skipped, and only a fading start can still be
// released. An empty command does nothing.
void CSewingController::releaseFadeAndBreak(const CommandPtr& command, bool flag) {
    if (command.isNull() || itsCSwcMainDrive == nullptr) return;
    if (!flag) {
        switch (command->getBreakCode()) {
            case 0:
                itsCSwcMainDrive->doReleaseStopPositionReached();
                break;
            case 1:
                itsCSwcMainDrive->doReleaseBreakAtPreselected();
                break;
            case 2:
                itsCSwcMainDrive->doReleaseBreakAtTop();
                break;
            case 3:
                itsCSwcMainDrive->doReleaseBreakAtBottom();
                break;
            default:
                itsCSwcMainDrive->doReleaseCancelFading();
                break;
        }
        itsCSwcFunctionChainController->notifyStopPositionReached();
    }
    // Stands apart from the switch, so one command can both break and start fading. Code 2 with
    // the fading mark, for example, releases the break at top and then the start of fading.
    if (command->getIsFading()) {
        itsCSwcMainDrive->doReleaseStartFading();
    } else if (!flag) {
        itsCSwcMainDrive->doReleaseCancelFading();
    }
}

// ---- queries on the processor's outputs

bool CSewingController::isLMSActive() {
    return controllerValue(
               itsIUniversalSewingProcessor->getControlInputParameter(kControllerLmsIsActive, -1, -1, -1)) != nullptr;
}

bool CSewingController::isTaperingActive() {
    ParameterPtr input =
        itsIUniversalSewingProcessor->getControlInputParameter(kControllerTaperingIsActive, -1, -1, -1);
    return controllerValue(input) != nullptr;
}

bool CSewingController::isUpperFeedActivated() { return controllerStoredBool(kControllerUpperFeedActivated, false); }

// No parameter or no value means inactive; otherwise modes 2, 5 and 6 count as active.
bool CSewingController::isLengthControlModeActive() {
    ParameterPtr input =
        itsIUniversalSewingProcessor->getControlInputParameter(kControllerLengthControlMode, -1, -1, -1);
    const CVariant* value = controllerValue(input);
    if (value == nullptr) return false;
    const int32_t mode = value->asLong();
    return mode == 2 || mode == 5 || mode == 6;
}

// ---- bus messages

void CSewingController::setMsgBusAllowed(bool allowed) {
    trace(TCSI::TL_INFO, TCSI::TC_PROCESSING,
          " methode  CSewingController::setMsgBusAllowed( " + controllerFlag(allowed) + " )  start");
    if (allowed) {
        // The settings are read from the configuration at each call, so newly loaded values take
        // effect the next time the bus is allowed.
        itsCSwcMsgBusClient->allowMsgBus(itsCSwcConfiguration->getNotificationTimeOutSnapShotEnabled(),
                                         itsCSwcConfiguration->getNotificationTimeOutSnapShotDisabled(),
                                         itsCSwcConfiguration->getHotSnapShotNotificationEnabled());
    } else {
        // The forced notification has to come first, while the bus is still allowed.
        itsCSwcMsgBusClient->forceNotification();
        itsCSwcMsgBusClient->disallowMsgBus();
    }
    trace(TCSI::TL_INFO, TCSI::TC_PROCESSING,
          " methode  CSewingController::setMsgBusAllowed( " + controllerFlag(allowed) + " )  end");
}

// ---- virtual-function keys

bool CSewingController::activateKey(EKey key, const char* name, EAdapter first, EAdapter second, int32_t firstFunction,
                                    int32_t secondFunction, bool on, int32_t category) {
    // kAdapterCount as second adapter marks a key with a single function; its secondFunction is
    // then not used. The flag of the key decides whether there is anything to register or
    // unregister, so repeated calls are harmless and still return true.
    const bool paired = second != kAdapterCount;
    // An empty slot, such as prepareTerminate leaves behind, makes the call fail before the flag
    // or the key handler is touched. For a pair, both adapters must exist.
    if (myAdapters[first] == nullptr || (paired && myAdapters[second] == nullptr)) return false;
    // A reference, so the assignment at the end writes back to the process-wide table.
    bool& active = gControllerKeyActive[key];
    const std::string handler(name);
    if (on) {
        if (active) {
            trace(TCSI::TL_INFO, TCSI::TC_MASTER, handler + "( true )  und  activated = true");
        } else {
            itsCKeyCodeHandler->registerVirtualFunction(firstFunction, myAdapters[first]);
            if (paired) itsCKeyCodeHandler->registerVirtualFunction(secondFunction, myAdapters[second]);
        }
    } else {
        if (active) {
            // These three keys belong to function chains, so the chains are disabled before the
            // key loses its function. Any new chain key has to be added to this list.
            if (key == kKeyFunctionChainSecuring || key == kKeyFunctionChainBreakAtEnd ||
                key == kKeyFootControllerBackKick)
                disableFunctionChains();
            itsCKeyCodeHandler->unregisterVirtualFunction(myAdapters[first]);
            if (paired) itsCKeyCodeHandler->unregisterVirtualFunction(myAdapters[second]);
            // Once the stop adapter is unregistered, letting go of the key no longer reaches the
            // stop operation. It is triggered here instead, as reverse sewing begun with the key
            // could otherwise stay in effect.
            if (key == kKeyReverseSewing) itsCSwcOperations->getInOpTemporaryReverseSewingStop()->trigger();
        } else {
            trace(TCSI::TL_INFO, TCSI::TC_MASTER, handler + "( false )  und  activated = false");
        }
    }
    trace(TCSI::TL_INFO, category, handler + "( " + controllerFlag(on) + " )");
    active = on;
    return true;
}

bool CSewingController::activateVFActionTemporaryImmediatelyInsertSecuringStitches(bool on) {
    return activateKey(kKeyActionSecuring,
                       "CSewingController::activateVFActionTemporaryImmediatelyInsertSecuringStitches",
                       kActionTemporaryImmediatelyInsertSecuringStitches, kAdapterCount, 48, 0, on, TCSI::TC_SLAVE);
}

// Uses key functions 2 and 3, as the reverse sewing and reverse stepping pairs do. Whoever
// switches one of these pairs on should first switch off the one in use, as setHeadFrameButtonMode
// does.
bool CSewingController::activateVFBackSteppingPressedReleased(bool on) {
    return activateKey(kKeyBackStepping, "CSewingController::activateVFBackSteppingPressedReleased",
                       kBackSteppingPressed, kBackSteppingReleased, 2, 3, on, TCSI::TC_MASTER);
}

bool CSewingController::activateVFFunctionChainFootControllerBackKick(bool on) {
    return activateKey(kKeyFootControllerBackKick, "CSewingController::activateVFFunctionChainFootControllerBackKick",
                       kFunctionChainFootControllerBackKick, kAdapterCount, 49, 0, on, TCSI::TC_SLAVE);
}

bool CSewingController::activateVFFunctionChainSecuring(bool on) {
    return activateKey(kKeyFunctionChainSecuring, "CSewingController::activateVFFunctionChainSecuring",
                       kFunctionChainSecuring, kAdapterCount, 42, 0, on, TCSI::TC_SLAVE);
}

bool CSewingController::activateVFFunctionChainTemporaryBreakAtEnd(bool on) {
    return activateKey(kKeyFunctionChainBreakAtEnd, "CSewingController::activateVFFunctionChainTemporaryBreakAtEnd",
                       kFunctionChainPatternTemporaryBreakAtEnd, kAdapterCount, 47, 0, on, TCSI::TC_SLAVE);
}

bool CSewingController::activateVFPatternRewind(bool on) {
    return activateKey(kKeyPatternRewind, "CSewingController::activateVFPatternRewind", kPatternRewind, kAdapterCount,
                       16, 0, on, TCSI::TC_SLAVE);
}

bool CSewingController::activateVFPatternTemporaryBreakAtEnd(bool on) {
    // In DQP mode a request to switch on an inactive key is logged and answered with true, so the
    // caller does not take the omission for a failure. Switching off is not held back, and an
    // empty slot still reaches activateKey, which returns false for it.
    if (on && dqpModeActive && !gControllerKeyActive[kKeyPatternBreakAtEnd] &&
        myAdapters[kPatternTemporaryBreakAtEnd] != nullptr) {
        trace(TCSI::TL_INFO,
              "CSewingController::activateVFPatternTemporaryBreakAtEnd( true )  wird nicht ausgeführt, da im DQP-Mode");
        return true;
    }
    return activateKey(kKeyPatternBreakAtEnd, "CSewingController::activateVFPatternTemporaryBreakAtEnd",
                       kPatternTemporaryBreakAtEnd, kAdapterCount, 12, 0, on, TCSI::TC_SLAVE);
}

bool CSewingController::activateVFReverseSewingStartStop(bool on) {
    return activateKey(kKeyReverseSewing, "CSewingController::activateVFReverseSewingStartStop", kReverseSewingStart,
                       kReverseSewingStop, 2, 3, on, TCSI::TC_MASTER);
}

bool CSewingController::activateVFReverseSteppingPressedReleased(bool on) {
    return activateKey(kKeyReverseStepping, "CSewingController::activateVFReverseSteppingPressedReleased",
                       kReverseSteppingPressed, kReverseSteppingReleased, 2, 3, on, TCSI::TC_MASTER);
}

bool CSewingController::activateVFSegmentChange(bool on) {
    return activateKey(kKeySegmentChange, "CSewingController::activateVFSegmentChange", kSegmentChange, kAdapterCount,
                       1, 0, on, TCSI::TC_SLAVE);
}

// Back stepping and reverse sewing use the same two key functions, so each branch switches one
// pair off before it may switch the other on. ok only gathers failures: every call stands to the
// left of && and therefore runs, and a false that the caller brought along is kept.
void CSewingController::setHeadFrameButtonMode(int32_t mode, bool& ok) {
    ParameterPtr notAllowedParameter =
        itsIUniversalSewingProcessor->getStateOutputParameter(kControllerReverseNotAllowed, -1, -1, -1);
    const CVariant* value = controllerValue(notAllowedParameter);
    // Without a value from the processor, reverse counts as allowed.
    const bool notAllowed = value != nullptr && value->asBool();
    if (mode == 1) {
        if (notAllowed) {
            ok = activateVFReverseSewingStartStop(false) && ok;
            ok = activateVFBackSteppingPressedReleased(false) && ok;
        } else {
            trace(TCSI::TL_INFO,
                  "CSewingController::setHeadFrameButtonMode()  back stepping with history stands in for reverse "
                  "stepping");
            ok = activateVFReverseSewingStartStop(false) && ok;
            ok = activateVFBackSteppingPressedReleased(true) && ok;
        }
    } else {
        ok = activateVFBackSteppingPressedReleased(false) && ok;
        // One call covers both cases: the pair is switched on if reverse is allowed and off if it
        // is not.
        ok = activateVFReverseSewingStartStop(!notAllowed) && ok;
    }
}

// Maps a parameter id to the key that belongs to it. An id without a key returns true, so callers
// may pass ids that have nothing to switch.
bool CSewingController::activateVirtualFunction(int32_t parameterId, bool flag) {
    switch (parameterId) {
        case kControllerSegmentChange:
            return activateVFSegmentChange(flag);
        case kControllerPatternBreakAtEnd:
            return activateVFPatternTemporaryBreakAtEnd(flag);
        case kControllerTemporaryReverseY:
        case kControllerBackStepping: {
            bool result = true;
            const auto mode = controllerStored(kControllerHeadFrameButtonMode);
            const CVariant* modeValue = controllerValue(mode);
            // A stored button mode decides alone: flag is not used then, and the model is not
            // looked at.
            if (modeValue != nullptr) {
                setHeadFrameButtonMode(modeValue->asLong(), result);
                return result;
            }
            const auto model = controllerStored(kControllerModel);
            const CVariant* modelValue = controllerValue(model);
            if (modelValue != nullptr) {
                const int32_t value = modelValue->asLong();
                // Models 2 and 3 get the back stepping pair, others such as 1 or 4 the reverse
                // sewing pair. If no model is stored either, nothing is switched and the result
                // stays true.
                if (value < 2 || value > 3) {
                    result = activateVFReverseSewingStartStop(flag) && result;
                } else {
                    result = activateVFBackSteppingPressedReleased(flag) && result;
                }
            }
            return result;
        }
        case kControllerReverseIteration:
            return activateVFReverseSteppingPressedReleased(flag);
        default:
            return true;
    }
}

}  // namespace SWC
