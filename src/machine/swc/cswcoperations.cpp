/*
 * Creates the operations of the sewing controller, binds them to parameter ids and routes messages
 * to them. Incoming change requests and changed parameters go through one observer registry each,
 * where an id may have several operations. Control link and state output notifications go through
 * a map that gives an id one operation, with a default for unmapped ids. Two lists own the
 * operations; the registries, the map and the getters deal in borrowed pointers. Construction has
 * a fixed order, because later steps use the registries and the default operation from earlier
 * ones.
 */
#include "swc/cswcoperations.h"

#include "fatal/assertionfailed.h"
#include "pari/cparaminfo.h"
#include "pari/cparameterobserverregistry.h"
#include "pari/cvariant.h"
#include "pari/paramids.h"
#include "swc/cinoperation.h"
#include "swc/coutoperation.h"
#include "swc/cswchelper.h"
#include "swc/isewingcontroller.h"
#include "swc/swctrace.h"
#include "uspi/iuniversalsewingprocessor.h"
#include "swc/cinopactiontemporaryimmediatelyinsertsecuringstitches.h"
#include "swc/cinopactivatelms.h"
#include "swc/cinopactivatemanual.h"
#include "swc/cinopactivatemmcounter.h"
#include "swc/cinopactivatestitchcounter.h"
#include "swc/cinopallowedneedlebarrange.h"
#include "swc/cinopbacksteppingpressed.h"
#include "swc/cinopbacksteppingreleased.h"
#include "swc/cinopchangepatternoffset.h"
#include "swc/cinopcombinationscalexy.h"
#include "swc/cinopcombinationtemporarybreakatend.h"
#include "swc/cinopelongation.h"
#include "swc/cinopfunctionchainfootcontrollerbackkick.h"
#include "swc/cinopfunctionchainpatterntemporarybreakatend.h"
#include "swc/cinopfunctionchainsecuring.h"
#include "swc/cinopheadframebuttonmode.h"
#include "swc/cinopinsertsecuringstitchesinsinglemode.h"
#include "swc/cinopinsertsecuringstitchesonthreadcutterstarted.h"
#include "swc/cinopinserttieupstitches.h"
#include "swc/cinoplmssensor.h"
#include "swc/cinopmachineupperfeedyfactorchanged.h"
#include "swc/cinopmakesamexy.h"
#include "swc/cinopmaxspeed.h"
#include "swc/cinopmirrorhorizontal.h"
#include "swc/cinopoffsetx.h"
#include "swc/cinoporientationangle.h"
#include "swc/cinoppatterncuttingspacelength.h"
#include "swc/cinoppatterncuttingspacewidth.h"
#include "swc/cinoppatternrewind.h"
#include "swc/cinoppatterntaperinglength.h"
#include "swc/cinoppatterntemporarybreakatend.h"
#include "swc/cinoppermanentreverseiteration.h"
#include "swc/cinoppermanentreversesewing.h"
#include "swc/cinoppresserfootchangeobserver.h"
#include "swc/cinoppresserfootpositionobserver.h"
#include "swc/cinoppresserfootpressure.h"
#include "swc/cinopscalexy.h"
#include "swc/cinopsegmentchange.h"
#include "swc/cinopsegmenttemporarybreakatend.h"
#include "swc/cinopselectpattern.h"
#include "swc/cinopselectsegment.h"
#include "swc/cinopsewingtoolneedlename.h"
#include "swc/cinopsewingtoolstitchplatename.h"
#include "swc/cinopstitchdensity.h"
#include "swc/cinoptemporaryreverseiterationstart.h"
#include "swc/cinoptemporaryreverseiterationstop.h"
#include "swc/cinoptemporaryreversesewingstart.h"
#include "swc/cinoptemporaryreversesewingstop.h"
#include "swc/cinopthreadlessstitching.h"
#include "swc/cinopthreadtension.h"
#include "swc/cinopthreadtensioncorrection.h"
#include "swc/cinopthreadtensionoffsetchanged.h"
#include "swc/cinopupperfeedisactivatedobserver.h"
#include "swc/coutopbackstepping.h"
#include "swc/coutopbalancex.h"
#include "swc/coutopbaselineposition.h"
#include "swc/coutopchangepatternoffset.h"
#include "swc/coutopcombinationscalexy.h"
#include "swc/coutopdedicatedpresserfootpressure.h"
#include "swc/coutopdistortionx.h"
#include "swc/coutopelementindex.h"
#include "swc/coutopelongation.h"
#include "swc/coutopfunctionchainisactive.h"
#include "swc/coutopinsertdqpsecuringstitches.h"
#include "swc/coutopinsertsecuringstitchesinsinglemode.h"
#include "swc/coutoplengthcontrolmode.h"
#include "swc/coutoplmscurrentlength.h"
#include "swc/coutopmirrorhorizontal.h"
#include "swc/coutopmirrorvertical.h"
#include "swc/coutopoffsetx.h"
#include "swc/coutoporientationangle.h"
#include "swc/coutoppatterncuttingspacelength.h"
#include "swc/coutoppatterncuttingspacewidth.h"
#include "swc/coutoppatternneedsfeeddoginactive.h"
#include "swc/coutoppatternsiblingindex.h"
#include "swc/coutoppatterntaperinglength.h"
#include "swc/coutoppermanentreversey.h"
#include "swc/coutoppresserfootpressure.h"
#include "swc/coutoprecordingfinished.h"
#include "swc/coutoprepeatcount.h"
#include "swc/coutoprepeatremainder.h"
#include "swc/coutoprestrictedrangex.h"
#include "swc/coutopscalexy.h"
#include "swc/coutopsegmentchange.h"
#include "swc/coutopsewingspeed.h"
#include "swc/coutopsewingtoolnotification.h"
#include "swc/coutopskipstitches.h"
#include "swc/coutopstitchdensity.h"
#include "swc/coutoptemporaryreversesewing.h"
#include "swc/coutoptemporaryreverseyisnotallowed.h"
#include "swc/coutopthreadtension.h"
#include "swc/coutopthreadtensionstrategy.h"
#include "swc/coutopthreadtensionstrategydirectionalsewing.h"
#include "swc/coutoptieupstrategy.h"
#include "swc/coutoptogglesinglecombimode.h"
#include "swc/coutopupdatesnapshot.h"
#include "swc/coutopupperfeedy.h"
namespace SWC {

namespace {

// Ids that functions outside the tables need by name. The tie-up pair is bound in
// createParameterChangedOperations() and switched again in enableTieUpStitchesObservation(), so
// both places must keep using the same constants. Id 292 is used in both directions: through this
// constant as an observed change request, and as a plain number in the out-operation table.
enum : int32_t {
    kOperationsInsertSecuringStitches = PARI::SEW_INSERT_SECURING_STITCHES,
    kOperationsLengthControlMode = PARI::SEW_LENGTH_CONTROL_MODE,
    kOperationsDqpInsertSecuringStitches = 292,
    kOperationsTieUpStitches = PARI::SEW_TIE_UP_STITCHES,
    kOperationsTqxTieUpStitches = PARI::TQX_TIE_UP_STITCHES,
};

// notify() indexes both arrays with the numeric value of EKind. The order of the texts therefore
// has to follow the enumerators, and a new kind needs an entry in each array, or the trace would
// read past the end.
const char* const kOperationsCLKinds[] = {"CLChangeRange", "CLChangeScope", "CLChangeValue", "CLEnterScope",
                                          "CLExitScope"};
const char* const kOperationsSOKinds[] = {"SOChangeRange", "SOChangeScope", "SOChangeValue", "SOEnterScope",
                                          "SOExitScope"};

}  // namespace

// Passes the controller as the first constructor argument, followed by any extra ones, and records
// the new object in itsInOperations. That list is the owner: the destructor deletes what is in it,
// so the returned pointer is borrowed. Creating an operation does not bind it to an id; that takes
// a separate registration.
template <class T, class... Args>
T* CSwcOperations::createIn(Args&&... args) {
    T* operation = new T(itsController, std::forward<Args>(args)...);
    itsInOperations.push_back(operation);
    return operation;
}

// Counterpart of createIn() for the notification direction. The owning list is separate from
// itsOutOperationMap because one operation can stand under several ids there, and deleting through
// the map would free it more than once.
template <class T, class... Args>
T* CSwcOperations::createOut(Args&&... args) {
    T* operation = new T(itsController, std::forward<Args>(args)...);
    itsOutOperations.push_back(operation);
    return operation;
}

// The registries come first, because each of the three create functions registers observers.
// createChangeRequestOperations() has to precede createParameterChangedOperations(), which reuses
// the default in-operation made there. The controller is stored before any of this, since
// createIn() and createOut() hand it to the operations.
CSwcOperations::CSwcOperations(ISewingController* controller) : itsController(controller) {
    TQX_CHECK(controller != nullptr);
    itsChangeRequestRegistry = new PARI::CParameterObserverRegistry();
    itsParameterChangedRegistry = new PARI::CParameterObserverRegistry();
    createChangeRequestOperations();
    createParameterChangedOperations();
    createOutOperations();
}

// Creates the operations first and binds them afterwards, since the tables hold the finished
// pointers. An operation stored in a member is needed again after its creation, by a getter, an
// enable function or a later create step; one stored in a local variable is reached through its
// registration.
void CSwcOperations::createChangeRequestOperations() {
    // Kept in the member as well as in the local, because enableDqpSecuringObservation() below
    // reads the member. It must be set before that call.
    CInOperation* const def = itsDefaultInOperation = createIn<CInOperation>();
    CInOperation* const threadTension = createIn<CInOpThreadTension>();
    CInOperation* const scale = createIn<CInOpScaleXY>();
    CInOperation* const combinationScale = createIn<CInOpCombinationScaleXY>();
    CInOperation* const makeSame = createIn<CInOpMakeSameXY>();
    createIn<CInOpMaxSpeed>();
    CInOperation* const offsetX = createIn<CInOpOffsetX>();
    itsPatternRewind = createIn<CInOpPatternRewind>();
    CInOperation* const permanentReverse = createIn<CInOpPermanentReverseSewing>();
    itsTemporaryReverseSewingStart = createIn<CInOpTemporaryReverseSewingStart>();
    itsTemporaryReverseSewingStop = createIn<CInOpTemporaryReverseSewingStop>();
    CInOperation* const permanentIteration = createIn<CInOpPermanentReverseIteration>();
    createIn<CInOpTemporaryReverseIterationStart>();
    itsTemporaryReverseIterationStop = createIn<CInOpTemporaryReverseIterationStop>();
    itsBackSteppingPressed = createIn<CInOpBackSteppingPressed>();
    itsBackSteppingReleased = createIn<CInOpBackSteppingReleased>();
    itsSegmentChange = createIn<CInOpSegmentChange>();
    itsActionTemporaryImmediatelyInsertSecuringStitches =
        createIn<CInOpActionTemporaryImmediatelyInsertSecuringStitches>();
    itsFunctionChainSecuring = createIn<CInOpFunctionChainSecuring>();
    itsFunctionChainPatternTemporaryBreakAtEnd = createIn<CInOpFunctionChainPatternTemporaryBreakAtEnd>();
    itsFunctionChainFootControllerBackKick = createIn<CInOpFunctionChainFootControllerBackKick>();
    CInOperation* const combinationBreak = createIn<CInOpCombinationTemporaryBreakAtEnd>();
    itsPatternTemporaryBreakAtEnd = createIn<CInOpPatternTemporaryBreakAtEnd>();
    CInOperation* const segmentBreak = createIn<CInOpSegmentTemporaryBreakAtEnd>();
    CInOperation* const selectPattern = createIn<CInOpSelectPattern>();
    CInOperation* const selectSegment = createIn<CInOpSelectSegment>();
    itsInsertSecuringStitchesInSingleMode = createIn<CInOpInsertSecuringStitchesInSingleMode>();
    CInOperation* const onThreadCutter = createIn<CInOpInsertSecuringStitchesOnThreadCutterStarted>();
    CInOperation* const elongation = createIn<CInOpElongation>();
    CInOperation* const density = createIn<CInOpStitchDensity>();
    CInOperation* const mirror = createIn<CInOpMirrorHorizontal>();
    CInOperation* const tapering = createIn<CInOpPatternTaperingLength>();
    CInOperation* const cuttingLength = createIn<CInOpPatternCuttingSpaceLength>();
    CInOperation* const cuttingWidth = createIn<CInOpPatternCuttingSpaceWidth>();
    CInOperation* const patternOffset = createIn<CInOpChangePatternOffset>();
    CInOperation* const orientation = createIn<CInOpOrientationAngle>();
    CInOperation* const tensionCorrection = createIn<CInOpThreadTensionCorrection>();
    CInOperation* const footChange = createIn<CInOpPresserFootChangeObserver>();
    CInOperation* const footPressure = createIn<CInOpPresserFootPressure>();

    // An id may occur more than once to give it several operations: 56 gets both the single mode
    // and the function chain operation, and 14 gets threadTension here and def in the second
    // table.
    const struct {
        int32_t id;
        CInOperation* operation;
    } bindings[] = {
        {581, def},
        {14, threadTension},
        {562, def},
        {385, def},
        {303, def},
        {302, def},
        {304, tapering},
        {56, itsInsertSecuringStitchesInSingleMode},
        {56, itsFunctionChainSecuring},
        {401, onThreadCutter},
    };
    for (const auto& binding : bindings) addChangeRequestObserver(binding.id, binding.operation);
    // Binds id 292 through the same function that callers use to switch it later, so the
    // observation is requested from the start and a later disable names the same pair of id and
    // operation.
    enableDqpSecuringObservation(true);
    // Rows with def are needed for ids that the default operation shall see, because
    // dispatchChangeRequest() has no fallback to it, unlike outOperationFor() in the other
    // direction. Id 128 is bound twice in this table, to cuttingWidth and to def, while
    // patternOffset serves four ids: 382, 383, 404 and 405.
    const struct {
        int32_t id;
        CInOperation* operation;
    } more[] = {
        {213, def},
        {382, patternOffset},
        {383, patternOffset},
        {404, patternOffset},
        {405, patternOffset},
        {395, cuttingLength},
        {167, cuttingLength},
        {128, cuttingWidth},
        {125, def},
        {128, def},
        {69, selectPattern},
        {70, selectSegment},
        {12, def},
        {13, def},
        {408, def},
        {617, def},
        {618, def},
        {183, elongation},
        {520, elongation},
        {521, density},
        {33, mirror},
        {34, mirror},
        {35, def},
        {36, def},
        {37, def},
        {38, def},
        {22, def},
        {23, def},
        {24, def},
        {214, offsetX},
        {215, scale},
        {3, combinationScale},
        {583, makeSame},
        {216, scale},
        {4, combinationScale},
        {584, makeSame},
        {560, permanentIteration},
        {561, def},
        {226, permanentReverse},
        {262, def},
        {20, def},
        {319, def},
        {106, combinationBreak},
        {107, itsPatternTemporaryBreakAtEnd},
        {105, segmentBreak},
        {81, def},
        {14, def},
        {409, tensionCorrection},
        {350, footChange},
        {316, footPressure},
        {312, def},
        {315, def},
        {338, orientation},
        {334, orientation},
        {217, def},
    };
    for (const auto& binding : more) addChangeRequestObserver(binding.id, binding.operation);
}

// Fills the second registry, the one that dispatchParameterChanged() notifies. A binding made here
// does not take part in change requests, although the default operation object is shared by both
// registries. An operation that shall hear both kinds of message has to be registered in both.
void CSwcOperations::createParameterChangedOperations() {
    CInOperation* const headFrame = createIn<CInOpHeadFrameButtonMode>();
    itsAllowedNeedleBarRange = createIn<CInOpAllowedNeedleBarRange>();
    CInOperation* const upperFeedY = createIn<CInOpMachineUpperFeedYFactorChanged>();
    CInOperation* const tensionOffset = createIn<CInOpThreadTensionOffsetChanged>();
    itsInsertTieUpStitches = createIn<CInOpInsertTieUpStitches>();
    CInOperation* const threadless = createIn<CInOpThreadlessStitching>();
    CInOperation* const footPosition = createIn<CInOpPresserFootPositionObserver>();
    CInOperation* const upperFeedActivated = createIn<CInOpUpperFeedIsActivatedObserver>();
    CInOperation* const needleName = createIn<CInOpSewingToolNeedleName>();
    CInOperation* const plateName = createIn<CInOpSewingToolStitchPlateName>();

    CInOperation* const def = itsDefaultInOperation;
    // Both tie-up ids lead to one operation, and upperFeedY likewise serves 317 and 406. The
    // tie-up rows are the same pairs that enableTieUpStitchesObservation() removes and adds, so
    // callers need that function only to change the state set up here.
    const struct {
        int32_t id;
        CInOperation* operation;
    } bindings[] = {
        {15, tensionOffset},
        {573, headFrame},
        {kOperationsTieUpStitches, itsInsertTieUpStitches},
        {kOperationsTqxTieUpStitches, itsInsertTieUpStitches},
        {373, itsAllowedNeedleBarRange},
        {99, def},
        {199, def},
        {163, def},
        {72, def},
        {200, def},
        {164, def},
        {73, def},
        {317, upperFeedY},
        {325, upperFeedActivated},
        {406, upperFeedY},
        {440, threadless},
        {348, footPosition},
        {534, needleName},
        {525, plateName},
    };
    for (const auto& binding : bindings) addParameterChangedObserver(binding.id, binding.operation);
}

// Fills itsOutOperationMap, which notify() searches by id. The length control part at the end also
// registers in-operations, so the change request registry must exist by then. The controller's
// getters are called while this object is still under construction, so the controller must be able
// to answer them that early.
void CSwcOperations::createOutOperations() {
    COutOperation* const def = itsDefaultOutOperation = createOut<COutOperation>();
    COutOperation* const sibling = createOut<COutOpPatternSiblingIndex>();
    COutOperation* const permanentReverse = createOut<COutOpPermanentReverseY>();
    COutOperation* const reverseNotAllowed = createOut<COutOpTemporaryReverseYIsNotAllowed>();
    COutOperation* const repeatCount = createOut<COutOpRepeatCount>();
    COutOperation* const repeatRemainder =
        createOut<COutOpRepeatRemainder>(itsController->getItsCSwcFunctionChainSecuring());
    COutOperation* const scale = createOut<COutOpScaleXY>();
    COutOperation* const combinationScale = createOut<COutOpCombinationScaleXY>();
    COutOperation* const speed = createOut<COutOpSewingSpeed>();
    COutOperation* const segmentChange = createOut<COutOpSegmentChange>();
    // The sensor pointer can be null here: the same getter is tested for null before the length
    // control mode operation is created further down. This operation is created in either case.
    COutOperation* const tools = createOut<COutOpSewingToolNotification>(itsController->getItsCSwcLMSSensorCB());
    COutOperation* const threadTension = createOut<COutOpThreadTension>();
    COutOperation* const tieUpStrategy = createOut<COutOpTieUpStrategy>();
    COutOperation* const tensionStrategy = createOut<COutOpThreadTensionStrategy>();
    COutOperation* const directionalStrategy = createOut<COutOpThreadTensionStrategyDirectionalSewing>();
    COutOperation* const footPressure = createOut<COutOpPresserFootPressure>();
    COutOperation* const dedicatedPressure = createOut<COutOpDedicatedPresserFootPressure>();
    COutOperation* const skipStitches = createOut<COutOpSkipStitches>();
    COutOperation* const singleCombi = createOut<COutOpToggleSingleCombiMode>();
    COutOperation* const snapShot = createOut<COutOpUpdateSnapShot>(false);
    COutOperation* const restrictedRange = createOut<COutOpRestrictedRangeX>();
    COutOperation* const elementIndex = createOut<COutOpElementIndex>();
    COutOperation* const cuttingLength = createOut<COutOpPatternCuttingSpaceLength>();
    COutOperation* const mirrorHorizontal = createOut<COutOpMirrorHorizontal>();
    COutOperation* const mirrorVertical = createOut<COutOpMirrorVertical>();
    COutOperation* const elongation = createOut<COutOpElongation>();
    COutOperation* const density = createOut<COutOpStitchDensity>();
    COutOperation* const singleModeSecuring = createOut<COutOpInsertSecuringStitchesInSingleMode>();
    COutOperation* const chainActive =
        createOut<COutOpFunctionChainIsActive>(itsController->getItsCSwcFunctionChainSecuring());
    COutOperation* const dqpSecuring = createOut<COutOpInsertDQPSecuringStitches>();
    COutOperation* const feedDog = createOut<COutOpPatternNeedsFeedDogInactive>();
    COutOperation* const temporaryReverse = createOut<COutOpTemporaryReverseSewing>();
    COutOperation* const backStepping = createOut<COutOpBackStepping>();
    COutOperation* const orientation = createOut<COutOpOrientationAngle>();
    COutOperation* const upperFeedY = createOut<COutOpUpperFeedY>();
    COutOperation* const tapering = createOut<COutOpPatternTaperingLength>();
    COutOperation* const cuttingWidth = createOut<COutOpPatternCuttingSpaceWidth>();
    COutOperation* const balanceX = createOut<COutOpBalanceX>();
    COutOperation* const distortionX = createOut<COutOpDistortionX>();
    COutOperation* const patternOffset = createOut<COutOpChangePatternOffset>();
    COutOperation* const offsetX = createOut<COutOpOffsetX>();
    COutOperation* const baseline = createOut<COutOpBaselinePosition>();

    // An id may occur only once, but an operation may stand under many: tools has the nine ids
    // from 217 to 225, and snapShot has 13, 408, 618, 303 and 302. A row with def is handled by
    // notify() like a missing row, yet it occupies the id: findOutOperation(581) returns the
    // default operation instead of null, and adding 581 again is fatal.
    const struct {
        int32_t id;
        COutOperation* operation;
    } keys[] = {
        {562, sibling},
        {112, baseline},
        {111, def},
        {553, def},
        {327, def},
        {554, def},
        {552, def},
        {499, chainActive},
        {382, patternOffset},
        {383, patternOffset},
        {404, patternOffset},
        {405, patternOffset},
        {338, orientation},
        {334, orientation},
        {319, backStepping},
        {329, feedDog},
        {56, singleModeSecuring},
        {292, dqpSecuring},
        {162, restrictedRange},
        {183, elongation},
        {520, elongation},
        {521, density},
        {167, cuttingLength},
        {128, cuttingWidth},
        {68, elementIndex},
        {69, elementIndex},
        {70, elementIndex},
        {71, elementIndex},
        {262, temporaryReverse},
        {29, reverseNotAllowed},
        {226, permanentReverse},
        {28, permanentReverse},
        {12, balanceX},
        {13, snapShot},
        {408, snapShot},
        {617, distortionX},
        {618, snapShot},
        {214, offsetX},
        {22, repeatCount},
        {23, repeatCount},
        {24, repeatCount},
        {25, repeatRemainder},
        {26, repeatRemainder},
        {27, repeatRemainder},
        {215, scale},
        {3, combinationScale},
        {216, scale},
        {4, combinationScale},
        {14, threadTension},
        {581, def},
        {391, tensionStrategy},
        {402, directionalStrategy},
        {397, tieUpStrategy},
        {519, dedicatedPressure},
        {316, footPressure},
        {33, mirrorHorizontal},
        {36, mirrorVertical},
        {34, mirrorHorizontal},
        {37, mirrorVertical},
        {35, mirrorHorizontal},
        {38, mirrorVertical},
        {213, skipStitches},
        {1, speed},
        {20, segmentChange},
        {220, tools},
        {221, tools},
        {222, tools},
        {217, tools},
        {218, tools},
        {219, tools},
        {223, tools},
        {224, tools},
        {225, tools},
        {81, singleCombi},
        {312, upperFeedY},
        {315, upperFeedY},
        {304, tapering},
        {303, snapShot},
        {302, snapShot},
    };
    // Each row goes through the duplicate check, so an id listed twice, or listed above and added
    // again below, stops the program during construction.
    for (const auto& key : keys) addOutOperation(key.id, key.operation);

    // Length control: the measured length, the four switches and the
    // operations that follow the mode. Without a length-measurement link the
    // mode's ids stay with the default out-operation.
    addChangeRequestObserver(118, createIn<CInOpLMSSensor>());
    // In this direction each switch has an in-operation of its own. In the notification direction
    // the four switches share one out-operation together with id 82.
    addChangeRequestObserver(122, createIn<CInOpActivateLMS>());
    addChangeRequestObserver(123, createIn<CInOpActivateStitchCounter>());
    addChangeRequestObserver(314, createIn<CInOpActivateMmCounter>());
    addChangeRequestObserver(61, createIn<CInOpActivateManual>());
    // Id 118 is bound in both directions: change requests go to CInOpLMSSensor, notifications to
    // this operation. The registry and the map are independent, so this is no duplicate.
    addOutOperation(118, createOut<COutOpLMSCurrentLength>());
    addOutOperation(21, createOut<COutOpRecordingFinished>());
    // The link also decides whether these five ids are free. Without it findOutOperation() returns
    // null for them and another operation can still be added; with it they are taken, and adding
    // one again is fatal.
    if (CSwcLMSSensorCB* const lmsSensor = itsController->getItsCSwcLMSSensorCB()) {
        COutOperation* const lengthControlMode = createOut<COutOpLengthControlMode>(lmsSensor);
        for (const int32_t id : {82, 122, 314, 123, 61}) addOutOperation(id, lengthControlMode);
    }
}

// Tears down in dependency order. The out-operations go first, as the registries do not know them.
// The in-operations may be deleted only after both registries have dropped their bindings,
// otherwise a registry would hold pointers to freed objects. The registries themselves go last.
CSwcOperations::~CSwcOperations() {
    for (COutOperation* operation : itsOutOperations) delete operation;
    itsOutOperations.clear();
    // The map holds the same pointers that were just freed through the list, so its entries are
    // dropped without another delete.
    itsOutOperationMap.clear();
    // The registries no longer call an operation once it is unbound.
    TQX_CHECK(itsChangeRequestRegistry != nullptr);
    TQX_CHECK(itsParameterChangedRegistry != nullptr);
    itsChangeRequestRegistry->unregisterAll();
    itsParameterChangedRegistry->unregisterAll();
    for (CInOperation* operation : itsInOperations) delete operation;
    itsInOperations.clear();
    delete itsChangeRequestRegistry;
    itsChangeRequestRegistry = nullptr;
    delete itsParameterChangedRegistry;
    itsParameterChangedRegistry = nullptr;
}

// Maps an id to one operation and leaves ownership where it is. emplace() keeps an existing entry
// and reports false, so a second operation cannot silently replace the first; the duplicate is
// traced by parameter name and is then fatal, even if it names the same operation. To give an id
// another operation, call removeOutOperation() first.
void CSwcOperations::addOutOperation(int32_t id, COutOperation* operation) {
    TQX_CHECK(operation != nullptr);
    if (!itsOutOperationMap.emplace(id, operation).second) {
        // Tracing depends on a writer being available; the fatal call after it is reached either
        // way.
        if (auto writer = trace.writer(TCSI::TL_ERROR); BTI::ITypedWriter* w = writer.get()) {
            *w << "CSwcOperations::addOutOperation( " << PARI::CParamInfo::getName(static_cast<uint16_t>(id)) << " )";
        }
        TQX_FATAL();
    }
}

// Reports the explicit mapping only. Null means that the id has no entry and that notify() would
// use the default operation, so a caller can tell an unmapped id from one mapped to the default on
// purpose.
COutOperation* CSwcOperations::findOutOperation(int32_t id) const {
    const auto found = itsOutOperationMap.find(id);
    return found == itsOutOperationMap.end() ? nullptr : found->second;
}

// Drops the mapping but not the operation, which stays in itsOutOperations until the destructor if
// it came from createOut(). Later notifications for the id go to the default operation, and the id
// can be added again. An id without an entry is ignored.
void CSwcOperations::removeOutOperation(int32_t id) { itsOutOperationMap.erase(id); }

// Hands back the registry's own result. Ownership does not move: an operation from createIn()
// stays with itsInOperations, and one created elsewhere must be unbound before its owner deletes
// it, because the registry works with the bare pointer.
bool CSwcOperations::addChangeRequestObserver(int32_t id, CInOperation* operation) {
    return itsChangeRequestRegistry->registerObserver(id, operation);
}

// Takes the operation as well as the id, because an id such as 128 can have more than one
// operation and the id alone would not tell which one to unbind.
bool CSwcOperations::removeChangeRequestObserver(int32_t id, CInOperation* operation) {
    return itsChangeRequestRegistry->unregisterObserver(id, operation);
}

bool CSwcOperations::addParameterChangedObserver(int32_t id, CInOperation* operation) {
    return itsParameterChangedRegistry->registerObserver(id, operation);
}

bool CSwcOperations::removeParameterChangedObserver(int32_t id, CInOperation* operation) {
    return itsParameterChangedRegistry->unregisterObserver(id, operation);
}

// Switches each registry for the one kind of message it serves here: the first for change
// requests, the second for change notifications. No binding is added or removed, so the tables
// need not be applied again after a pause.
void CSwcOperations::enableParameterObservation(bool enable) {
    itsChangeRequestRegistry->setChangeRequestReception(enable);
    itsParameterChangedRegistry->setChangeNotificationReception(enable);
}

// A null parameter stops at the check, so operations are not handed one through this path. The
// parameter's id selects the observers bound in the change request registry.
void CSwcOperations::dispatchChangeRequest(const ConstParameterPtr& parameter) {
    TQX_CHECK(!parameter.isNull());
    itsChangeRequestRegistry->notifyObservers(parameter);
}

// Uses the same registry, and so the same bindings, as an absolute request; only the notify call
// differs. An operation bound to an id there has to be prepared for both forms.
void CSwcOperations::dispatchRelativeChangeRequest(const ConstParameterPtr& parameter) {
    TQX_CHECK(!parameter.isNull());
    itsChangeRequestRegistry->notifyObserversRelative(parameter);
}

// Goes to the second registry, so the operations bound by createParameterChangedOperations() or
// addParameterChangedObserver() are the ones concerned.
void CSwcOperations::dispatchParameterChanged(const ConstParameterPtr& parameter) {
    TQX_CHECK(!parameter.isNull());
    itsParameterChangedRegistry->notifyObservers(parameter);
}

// Turns a missing mapping into the default operation, which lets notify() make its call without a
// null check. This relies on itsDefaultOutOperation, which is created first in
// createOutOperations() and lives until the destructor.
COutOperation& CSwcOperations::outOperationFor(int32_t id) const {
    COutOperation* operation = findOutOperation(id);
    return operation != nullptr ? *operation : *itsDefaultOutOperation;
}

// Common path of the ten notify functions below: trace, look up the operation, then call the
// handler that matches kind and direction. controlLink selects the CL handlers, false the SO
// handlers. For example, notifyCLChangeValue(33) finds mirrorHorizontal in the map and calls its
// onCLChangeValue(33), while an unmapped id reaches the same handler of the default operation.
void CSwcOperations::notify(int32_t id, EKind kind, bool controlLink) {
    const auto index = static_cast<size_t>(kind);
    USPI::IUniversalSewingProcessor* processor = CSwcHelper::getUsp();
    // The parameter is fetched for the trace alone, so the lookup is skipped while the info level
    // is off. Without a processor there is no trace, but the operation below is still called.
    if (processor != nullptr && trace.isEnabled(TCSI::TL_INFO)) {
        CSwcInOutOperation::traceNotification(controlLink ? processor->getControlInputParameter(id, -1, -1, -1)
                                                          : processor->getStateOutputParameter(id, -1, -1, -1),
                                              controlLink ? kOperationsCLKinds[index] : kOperationsSOKinds[index]);
    }
    COutOperation& operation = outOperationFor(id);
    // The id is passed on because one operation may serve several: mirrorVertical is called for
    // 36, 37 and 38 and can tell them apart only by this argument. There is no default branch, so
    // a new kind needs a case here as well as a text in both arrays.
    switch (kind) {
        case EKind::ChangeRange:
            controlLink ? operation.onCLChangeRange(id) : operation.onSOChangeRange(id);
            break;
        case EKind::ChangeScope:
            controlLink ? operation.onCLChangeScope(id) : operation.onSOChangeScope(id);
            break;
        case EKind::ChangeValue:
            controlLink ? operation.onCLChangeValue(id) : operation.onSOChangeValue(id);
            break;
        case EKind::EnterScope:
            controlLink ? operation.onCLEnterScope(id) : operation.onSOEnterScope(id);
            break;
        case EKind::ExitScope:
            controlLink ? operation.onCLExitScope(id) : operation.onSOExitScope(id);
            break;
    }
}

// These wrappers fix the kind and the direction, so that both stay internal to notify(). The last
// argument is true for the five CL functions and false for the five SO functions.
void CSwcOperations::notifyCLChangeRange(int32_t id) { notify(id, EKind::ChangeRange, true); }
void CSwcOperations::notifyCLChangeScope(int32_t id) { notify(id, EKind::ChangeScope, true); }
void CSwcOperations::notifyCLChangeValue(int32_t id) { notify(id, EKind::ChangeValue, true); }
void CSwcOperations::notifyCLEnterScope(int32_t id) { notify(id, EKind::EnterScope, true); }
void CSwcOperations::notifyCLExitScope(int32_t id) { notify(id, EKind::ExitScope, true); }
void CSwcOperations::notifySOChangeRange(int32_t id) { notify(id, EKind::ChangeRange, false); }
void CSwcOperations::notifySOChangeScope(int32_t id) { notify(id, EKind::ChangeScope, false); }
void CSwcOperations::notifySOChangeValue(int32_t id) { notify(id, EKind::ChangeValue, false); }
void CSwcOperations::notifySOEnterScope(int32_t id) { notify(id, EKind::EnterScope, false); }
void CSwcOperations::notifySOExitScope(int32_t id) { notify(id, EKind::ExitScope, false); }

// Translates three of the mode numbers before writing the value to the processor: 1 becomes 5, 3
// becomes 2 and 7 becomes 6. Other numbers pass through unchanged, so 2 stays 2 and 5 stays 5. The
// tests look at mode and not at value, so a translated number is never translated again. Without a
// processor the request is dropped.
void CSwcOperations::setLengthControlMode(int32_t mode) {
    int32_t value = mode;
    if (mode == 1) value = 5;
    if (mode == 3) value = 2;
    if (mode == 7) value = 6;
    USPI::IUniversalSewingProcessor* processor = CSwcHelper::getUsp();
    if (processor == nullptr) return;
    // Built only after the null check, so nothing is allocated when there is no processor. The
    // reference-counted pointer takes charge of the new parameter.
    MMU::CRcPtr<PARI::CParameter> parameter(
        new PARI::CParameter(kOperationsLengthControlMode, new PARI::CVariant(value)));
    processor->setControlLinkValue(parameter, nullptr, true, true, true, true);
}

// Binds the function chain operation to the securing stitches id. The single mode operation uses
// the same id through its own pair of functions, and neither pair touches the other's
// registration: a caller that wants to change from one to the other has to disable one and enable
// the other.
bool CSwcOperations::enableFunctionChainSecuring() {
    return addChangeRequestObserver(kOperationsInsertSecuringStitches, itsFunctionChainSecuring);
}

bool CSwcOperations::disableFunctionChainSecuring() {
    return removeChangeRequestObserver(kOperationsInsertSecuringStitches, itsFunctionChainSecuring);
}

// Same id as for the function chain, but with the single mode operation. The result is the
// registry's answer for this one pair.
bool CSwcOperations::enableSingleModeSecuring() {
    return addChangeRequestObserver(kOperationsInsertSecuringStitches, itsInsertSecuringStitchesInSingleMode);
}

// Does more than its function chain counterpart: after unbinding, it has the controller send a
// changed message for the id, with a parameter built from the id alone. The message goes out
// whether or not the unbinding succeeded, and the result still tells about the unbinding.
bool CSwcOperations::disableSingleModeSecuring() {
    const bool removed =
        removeChangeRequestObserver(kOperationsInsertSecuringStitches, itsInsertSecuringStitchesInSingleMode);
    itsController->sendParameterChanged(
        MMU::CRcPtr<PARI::CParameter>(new PARI::CParameter(kOperationsInsertSecuringStitches)));
    return removed;
}

// Affects the change request direction only. The out-operation mapped to 292 stays in place, so
// notifications for that id still reach it while the observation is off.
bool CSwcOperations::enableDqpSecuringObservation(bool enable) {
    return enable ? addChangeRequestObserver(kOperationsDqpInsertSecuringStitches, itsDefaultInOperation)
                  : removeChangeRequestObserver(kOperationsDqpInsertSecuringStitches, itsDefaultInOperation);
}

// Switches the two tie-up ids together and returns true only if both registrations, or both
// removals, succeeded. A false result does not tell which one failed, and the one that succeeded
// is not undone.
bool CSwcOperations::enableTieUpStitchesObservation(bool enable) {
    if (enable) {
        // Both results are stored before they are combined. Written as one && expression, a
        // failure of the first call would skip the second and leave that id untouched.
        const bool first = addParameterChangedObserver(kOperationsTqxTieUpStitches, itsInsertTieUpStitches);
        const bool second = addParameterChangedObserver(kOperationsTieUpStitches, itsInsertTieUpStitches);
        return first && second;
    }
    // Stored separately for the same reason: the second id is unbound even if the first removal
    // returns false.
    const bool first = removeParameterChangedObserver(kOperationsTieUpStitches, itsInsertTieUpStitches);
    const bool second = removeParameterChangedObserver(kOperationsTqxTieUpStitches, itsInsertTieUpStitches);
    return first && second;
}

// The getters from here on lend out operations that this object owns. The pointers are valid until
// the destructor runs and must not be deleted by the caller.
CInOperation* CSwcOperations::getInOpActionTemporaryImmediatelyInsertSecuringStitches() const {
    return itsActionTemporaryImmediatelyInsertSecuringStitches;
}
CInOperation* CSwcOperations::getInOpAllowedNeedleBarRange() const { return itsAllowedNeedleBarRange; }
CInOperation* CSwcOperations::getInOpBackSteppingPressed() const { return itsBackSteppingPressed; }
CInOperation* CSwcOperations::getInOpBackSteppingReleased() const { return itsBackSteppingReleased; }
CInOperation* CSwcOperations::getInOpFunctionChainFootControllerBackKick() const {
    return itsFunctionChainFootControllerBackKick;
}
CInOperation* CSwcOperations::getInOpFunctionChainPatternTemporaryBreakAtEnd() const {
    return itsFunctionChainPatternTemporaryBreakAtEnd;
}
CInOperation* CSwcOperations::getInOpFunctionChainSecuring() const { return itsFunctionChainSecuring; }
// Like several others offered here, such as the back stepping pair and the segment change, this
// operation is in none of the binding tables. A caller gets it through the getter and can bind it
// with addChangeRequestObserver().
CInOperation* CSwcOperations::getInOpPatternRewind() const { return itsPatternRewind; }
CInOperation* CSwcOperations::getInOpPatternTemporaryBreakAtEnd() const { return itsPatternTemporaryBreakAtEnd; }
CInOperation* CSwcOperations::getInOpSegmentChange() const { return itsSegmentChange; }
CInOperation* CSwcOperations::getInOpTemporaryReverseIterationStop() const { return itsTemporaryReverseIterationStop; }
CInOperation* CSwcOperations::getInOpTemporaryReverseSewingStart() const { return itsTemporaryReverseSewingStart; }
CInOperation* CSwcOperations::getInOpTemporaryReverseSewingStop() const { return itsTemporaryReverseSewingStop; }

}  // namespace SWC
