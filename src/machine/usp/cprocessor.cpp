/*
 * Drives the walk over a combination tree of patterns, segments and actions and hands out its sew
 * commands one at a time, while parameter links, observers and watchers follow the walk's
 * position. The steps build on each other: setUp(), then setCombination(), then process(), then
 * rewind() and the fetches, with mySetUp, myInitialized and myProcessed recording how far things
 * have come. A fetch runs from getNextSplitCommand() through getNextAssembledCommand() to
 * myCommandIterator, then through myCommandSplitter, and ends in switchPosition(), which tells
 * observers which scopes were left or entered. Parameter lookups start at the walk's element,
 * climb through its owners and end in the processor's own link maps. A cache of raw operand
 * pointers shortens them, so a change to those maps has to be followed by ownLinksChanged().
 */
#include "usp/cprocessor.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "fatal/assertionfailed.h"
#include "msbi/csewcombinationstitches.h"
#include "pari/cparaminfo.h"
#include "pari/crwparamset.h"
#include "pari/cvariant.h"
#include "usp/ccombination.h"
#include "usp/cmachinecontrollink.h"
#include "usp/effectivevalue.h"
#include "usp/ierrormanager.h"
#include "usp/imachinedefaultfactory.h"
#include "usp/ioperand.h"
#include "usp/iprocessorwatcher.h"
#include "usp/processorvalues.h"
#include "usp/uspparamids.h"
#include "usp/usptrace.h"

namespace USP {

// While this is set, process() does not pass the combination to mySender; everything else in
// process() runs as usual.
bool CProcessor::myGlobalProcessingFlag = false;
// Owned here from the first request until deleteInstance(). Null means that the next request
// builds a new processor.
CProcessor* CProcessor::myInstance = nullptr;
int32_t CProcessor::mySnapshotRunCount = 0;
int32_t CProcessor::mySavedStartSkipX = 0;
int32_t CProcessor::mySavedStartSkipY = 0;

namespace {

// The state outputs of the walk's index, combination to action.
constexpr int32_t kIndexIds[] = {SEW_ELEMENT_COMBINATION_INDEX, SEW_ELEMENT_PATTERN_INDEX, SEW_ELEMENT_SEGMENT_INDEX,
                                 SEW_ELEMENT_ACTION_INDEX};

}  // namespace

// myInstance is assigned only once the constructor has returned, so nothing the constructor calls
// may ask for the instance: it would still find null and start a second construction.
CProcessor* CProcessor::createInstance() {
    if (myInstance == nullptr) myInstance = new CProcessor();
    return myInstance;
}

// Asking is enough to create the processor, so the result is not null. A late call after
// deleteInstance() builds a fresh one without combination, links or observers.
CProcessor* CProcessor::getInstance() { return createInstance(); }

void CProcessor::deleteInstance() {
    if (myInstance == nullptr) return;
    myInstance->myControlInputs.clear();
    myInstance->myStateOutputs.clear();
    // The operand cache and the index outputs hold raw pointers to operands that the two maps kept
    // alive. This marks them stale before the destructor runs reset(), which still publishes
    // positions and looks things up.
    myInstance->ownLinksChanged();
    delete myInstance;
    // Cleared after the delete, so code that asks for the instance during the destructor gets the
    // processor being destroyed and does not create another one.
    myInstance = nullptr;
}

CProcessor::CProcessor() {
    itsParameterNotifier = new CParameterNotifierAdapter(this);
    myCommandIterator.setProcessor(this);
    CCommandCreator::setDefaultSecuringData();
    double lower = -10000.0;
    double upper = 10000.0;
    // No combination and no own links exist yet, so the lookup finds no parameter and the first
    // command below is made with the fallback range -10000 to 10000. It keeps myCurrentCommand
    // from being null before the first split.
    getPlainRangeX(lower, upper);
    myCurrentCommand = CCommand::create(eSewDualLayered, 0.0, 0.0, 0.0, lower, upper, 0.0);
    mySnapshot = new MSBI::CSewCombinationStitches();
}

CProcessor::~CProcessor() {
    // Nobody is told any more: observers and watchers may be gone before the processor.
    myControlInputObservers.clear();
    myStateOutputObservers.clear();
    myWatchers.clear();
    // reset() moves the position to none and tears the combination down, so it has to run while
    // the iterators and itsParameterNotifier still exist: initialize() gave that notifier to the
    // combination as its callback. With the lists above emptied, the notifications it sends reach
    // nobody.
    reset();
    deleteIterators(true);
    delete mySecondSavedIterator;
    mySecondSavedIterator = nullptr;
    delete itsParameterNotifier;
    itsParameterNotifier = nullptr;
    // The securing data belongs to the CCommandCreator class and not to an object, so it would
    // outlive the processor if it were not emptied here. The constructor fills it with the
    // defaults again.
    CCommandCreator::setSecuringData({});
    delete mySnapshot;
}

// The pointers are set to null because getNextAssembledCommand() reads null as "no step taken yet"
// and then builds both copies anew. With saved false, as in rewind(), mySavedIterator survives,
// since the concatenation start is still made from it. mySecondSavedIterator is not touched in
// either case; the destructor frees it.
void CProcessor::deleteIterators(bool saved) {
    delete myCurrentIterator;
    myCurrentIterator = nullptr;
    delete myPreviousIterator;
    myPreviousIterator = nullptr;
    if (saved) {
        delete mySavedIterator;
        mySavedIterator = nullptr;
    }
}

// With an error manager set the report goes there and nothing is written to the trace; the trace
// is the fallback. Reporting does not stop the caller, which has to return its own failure
// afterwards.
void CProcessor::reportError(int32_t code, const std::string& info) {
    if (itsErrorManager != nullptr) {
        itsErrorManager->handleError(code, info.c_str());
        return;
    }
    auto writer = trace.writer(TCSI::TL_ERROR);
    if (BTI::ITypedWriter* w = writer.get()) *w << "error " << code << ": " << info;
}

void CProcessor::reportWarning(int32_t code, const std::string& info) {
    if (itsErrorManager != nullptr) {
        itsErrorManager->handleWarning(code, info.c_str());
        return;
    }
    auto writer = trace.writer(TCSI::TL_WARNING);
    if (BTI::ITypedWriter* w = writer.get()) *w << "warning " << code << ": " << info;
}

void CProcessor::saveIterator(bool second) {
    // A reference to the member pointer, so that the first save stores its new object in the
    // processor itself. Later saves assign into that object, and its address stays the same from
    // one save to the next.
    CCommandIterator*& slot = second ? mySecondSavedIterator : mySavedIterator;
    if (slot == nullptr) {
        slot = new CCommandIterator(myCommandIterator);
    } else {
        *slot = myCommandIterator;
    }
}

namespace {

// The element whose links answer for the element's: links are looked up
// from an element through its owners, and one without links of the kind
// passes every question on. The root may answer for links it does not hold.
AElement* linkScope(AElement* element, bool controlInput) {
    for (AElement* e = element; e != nullptr; e = e->getOwner()) {
        const AElement::CLinks& links = controlInput ? e->getControlInputs() : e->getStateOutputs();
        // Example: a stitch and its segment have no links of the kind, but their pattern has some.
        // The pattern is returned for each such stitch, so the cache filled at one stitch still
        // serves the next. The climb also ends at a combination and at an element without owner,
        // whether they have links or not.
        if (!links.empty() || e->getOwner() == nullptr || e->getType() == AElement::COMBINATION) return e;
    }
    // Reached only with a null element, because the loop returns at the latest at the element that
    // has no owner.
    return nullptr;
}

}  // namespace

// Brings the cache's key up to the walk's present position and decides whether the answers it
// holds still count. They are dropped by raising the epoch, not by clearing the slots: after a
// step from epoch 7 to 8, a slot stamped 7 no longer matches. A new scope, a changed tree, changed
// own links or a cache not used before causes this.
inline void CProcessor::followWalk(COperandCache& cache, bool controlInput) {
    const CElementPointer& pointer = myCommandIterator.getElementPointer();
    // Read before the element: a change meanwhile leaves the answers stale.
    const uint32_t generation = AElement::getTreeGeneration();
    AElement* element = pointer.getElement();
    // When the walk stands on no element, as before the first fetch, the lookup starts at the
    // combination. Without a combination the scope is null, and only the processor's own maps can
    // answer.
    AElement* scope = linkScope(element != nullptr ? element : myCombination.get(), controlInput);
    if (scope != cache.scope || generation != cache.generation || myOwnLinksVersion != cache.ownLinks ||
        cache.epoch == 0) {
        cache.scope = scope;
        // Epoch 0 is reserved for a cache not used before. When the counter wraps round to 0 the
        // slots must really be emptied, or a slot stamped long ago could match a reused number,
        // and counting goes on at 1.
        if (++cache.epoch == 0) {
            cache.slots = {};
            cache.epoch = 1;
        }
    }
    // The position is written even when the answers stay good. A step from action 4 to action 5
    // under the same scope changes just the last index, and the slots filled at action 4 remain
    // usable.
    cache.root = pointer.getCombination();
    cache.combination = myCombination.get();
    cache.indices[0] = pointer.getCombinationNumber();
    cache.indices[1] = pointer.getPatternNumber();
    cache.indices[2] = pointer.getSegmentNumber();
    cache.indices[3] = pointer.getActionNumber();
    cache.generation = generation;
    cache.ownLinks = myOwnLinksVersion;
}

// Looks the id up without the cache and stores the answer. The tree is asked first, so a link
// found there hides the processor's own link with the same id. A miss is stored too, as a null
// operand, which spares the climb when the same missing id is asked for again.
IOperand* CProcessor::resolveInto(COperandCache& cache, int32_t parameterId, bool controlInput) {
    AElement* scope = cache.scope;
    AElement::COperandPtr operand;
    if (scope != nullptr) {
        operand = controlInput ? scope->findControlInput(parameterId) : scope->findStateOutput(parameterId);
    }
    if (operand.isNull()) {
        const COperandMap& own = controlInput ? myControlInputs : myStateOutputs;
        if (auto it = own.find(parameterId); it != own.end()) operand = it->second;
    }
    // Two ids with the same remainder share a slot and push each other out, which is why the slot
    // stores the full id for comparison. The cast to unsigned keeps the index in range even for a
    // negative id.
    cache.slots[static_cast<uint32_t>(parameterId) % COperandCache::kSlots] =
        COperandCache::CSlot{parameterId, cache.epoch, operand.get()};
    // The counted pointer ends with this method and the cache holds a plain one. The result is
    // therefore good only while the element or the map keeps its link, which the generation and
    // the own links' version stand for.
    return operand.get();
}

// For a lookup after the walk, the tree or the own links may have moved on. followWalk() has to
// come before the slot is read, because it may raise the epoch and so make the slot stale. Control
// inputs and state outputs use separate caches, so one id used for both kinds does not mix them
// up.
IOperand* CProcessor::resolveMoved(int32_t parameterId, bool controlInput) {
    COperandCache& cache = myOperandCache[controlInput ? 0 : 1];
    followWalk(cache, controlInput);
    const COperandCache::CSlot& slot = cache.slots[static_cast<uint32_t>(parameterId) % COperandCache::kSlots];
    if (slot.epoch == cache.epoch && slot.id == parameterId) return slot.operand;
    return resolveInto(cache, parameterId, controlInput);
}

// Skips followWalk(), so it may be called only when the cache's key already matches the walk and
// just the slot was wrong. Otherwise the answer would be stored under a scope that is no longer
// the walk's.
IOperand* CProcessor::resolveMissed(int32_t parameterId, bool controlInput) {
    return resolveInto(myOperandCache[controlInput ? 0 : 1], parameterId, controlInput);
}

MMU::CRcPtr<PARI::CParameter> CProcessor::parameterOf(IOperand* operand, int32_t parameterId) {
    MMU::CRcPtr<PARI::CParameter> parameter = operand->getParameter();
    // An operand without a parameter is allowed and gives null. A parameter with another id means
    // that the operand was linked under the wrong key, and the check stops that here.
    TQX_CHECK(parameter.isNull() || parameter->getId() == parameterId);
    return parameter;
}

MMU::CRcPtr<PARI::CParameter> CProcessor::getControlInputParameter(int32_t parameterId) {
    return findParameter(parameterId, true);
}

MMU::CRcPtr<PARI::CParameter> CProcessor::getStateOutputParameter(int32_t parameterId) {
    return findParameter(parameterId, false);
}

// Replaces an existing link with the same id. A link added before setUp() stays only if no machine
// default factory is set; with one, setUp() empties the map and fills it from the factory.
void CProcessor::addControlInput(int32_t parameterId, const AElement::COperandPtr& operand) {
    myControlInputs[parameterId] = operand;
    ownLinksChanged();
}

void CProcessor::addStateOutput(int32_t parameterId, const AElement::COperandPtr& operand) {
    myStateOutputs[parameterId] = operand;
    ownLinksChanged();
}

// Both arguments are overwritten, so their values on entry do not matter. The restricted range is
// left out here, unlike in getSewingRangeX(): this is the machine's own range, and without a value
// for it -10000 to 10000 holds.
void CProcessor::getPlainRangeX(double& lower, double& upper) {
    lower = -10000.0;
    upper = 10000.0;
    MMU::CRcPtr<PARI::CParameter> range = getControlInputParameter(SEW_MACHINE_RANGE_X);
    if (processorHasValue(range)) processorLimits(range, lower, upper);
}

void CProcessor::getSewingRangeX(double& lower, double& upper) {
    double machineLow = -10000.0;
    double machineHigh = 10000.0;
    double restrictedLow = -10000.0;
    double restrictedHigh = 10000.0;
    processorLimits(getControlInputParameter(SEW_MACHINE_RANGE_X), machineLow, machineHigh);
    processorLimits(getControlInputParameter(SEW_RESTRICTED_RANGE_X), restrictedLow, restrictedHigh);
    // The tighter limit wins on each side: a machine range of -4.5 to 4.5 and a restricted range
    // of -2 to 6 give -2 to 4.5. The casts bring the result to float precision, the one in which
    // publishSewableRange() stores these limits.
    lower = static_cast<float>(std::max(machineLow, restrictedLow));
    upper = static_cast<float>(std::min(machineHigh, restrictedHigh));
}

// The order matters. reset() tears the old combination down while the old links still exist, then
// observers hear that the old ids leave, then the maps are rebuilt, and only then are the new ids
// announced. Watchers come last and find the flags already set.
void CProcessor::setUp(bool flag) {
    reset();
    notifyProcessorScopesLeft();
    // Without a machine default factory the maps keep what was added to them.
    if (itsMachineDefaultFactory != nullptr) {
        buildProcessorControlInputs();
        buildProcessorStateOutputs();
    }
    // Comes after the factory, so that links supplied by the factory win and these fill the gaps.
    addDefaultStateOutputs();
    notifyProcessorScopesEntered();
    mySetUp = true;
    // Even if the same combination is to be sewn again, setCombination() has to run before
    // process(), because initialize() is what sets this flag.
    myInitialized = false;
    myProcessed = false;
    // Only remembered here; process() acts on it when it starts to observe the three temporary
    // break inputs.
    myTemporaryBreakObserved = flag;
    for (IProcessorWatcher* watcher : myWatchers) watcher->notifySetUp();
}

// The sewable range and the snapshot mode are the processor's own when no
// default supplies them.
void CProcessor::addDefaultStateOutputs() {
    // The key alone decides: an entry that is present with a null operand counts as supplied and
    // gets no default.
    if (myStateOutputs.find(SEW_RANGE_SEWABLE) == myStateOutputs.end()) {
        MMU::CRcPtr<PARI::CParameter> range(
            new PARI::CParameter(static_cast<uint16_t>(SEW_RANGE_SEWABLE), new PARI::CVariant(0.0F),
                                 new PARI::CVariant(-10000.0F), new PARI::CVariant(10000.0F)));
        myStateOutputs[SEW_RANGE_SEWABLE] = AElement::COperandPtr(new CMachineControlLink(range));
    }
    if (myStateOutputs.find(SEW_SNAPSHOT_MODE) == myStateOutputs.end()) {
        MMU::CRcPtr<PARI::CParameter> mode(new PARI::CParameter(static_cast<uint16_t>(SEW_SNAPSHOT_MODE),
                                                                new PARI::CVariant(false), new PARI::CVariant(false),
                                                                new PARI::CVariant(true)));
        myStateOutputs[SEW_SNAPSHOT_MODE] = AElement::COperandPtr(new CMachineControlLink(mode));
    }
    ownLinksChanged();
}

// Changes the tree the processor works on. True means that the new combination is ready for
// process(). Null, a combination without children, a failed structure check and a failed
// initialize() all give false.
bool CProcessor::setCombination(const MMU::CRcPtr<AElement>& combination) {
    deleteIterators(true);
    myRetaking = false;
    MMU::CRcPtr<AElement> next = combination;
    // A combination without children is treated like null: the old one is left, nothing takes its
    // place, and the result is false.
    if (!next.isNull() && next->getChildCount() == 0) next = nullptr;
    if (!myCombination.isNull()) {
        // The observers see the scopes of the old combination leave.
        const CElementPointer old = myCommandIterator.getElementPointer();
        CElementPointer none = old;
        none.invalidate();
        myCommandIterator = CCommandIterator(this, none, myCommandIterator.getCommandCreator());
        // Has to happen while myCombination still holds the old tree, because switchPosition()
        // climbs the owners of the old element and reads their links.
        switchPosition(old, none);
    }
    bool result = false;
    if (!next.isNull()) {
        // The processor's own control inputs and state outputs are found from every element.
        if (auto* root = dynamic_cast<CCombination*>(next.get()); root != nullptr) {
            // A root that is not a CCombination is accepted as well. It is not given the maps, and
            // lookups from the walk then reach the own links through the fallback in
            // resolveInto().
            root->setLinkedControlInputs(myControlInputs);
            root->setLinkedStateOutputs(myStateOutputs);
        }
        if (!next->checkStructureRecursive(true, false)) return false;
        result = initialize(next);
    }
    // The new tree has not been set up yet, so process() has to run before rewind() or an ordinary
    // fetch works.
    myProcessed = false;
    removeProcessorObservers();
    // initialize() stores the combination before it probes it, so a failed probe leaves it in
    // place. Dropping it here keeps a refused combination from being walked.
    if (!result) myCombination = nullptr;
    return result;
}

// Takes the combination over and checks that there is something to walk. Needs setUp() first, or
// it reports error 24 and refuses.
bool CProcessor::initialize(const MMU::CRcPtr<AElement>& combination) {
    if (!mySetUp) {
        reportError(24, "CProcessor::initialize()");
        return false;
    }
    if (!combination.isNull()) {
        combination->setProcessorCallback(itsParameterNotifier);
        myCombination = combination;
        CElementPointer pointer(combination.get(), false);
        myCommandIterator = CCommandIterator(this, pointer, myCommandIterator.getCommandCreator());
        publishPosition();
        // A probe: the combination is taken only if action 0 of segment 0 of pattern 0 can be
        // reached. The indices then go back to -1, so that the walk starts in front of the first
        // action and not on it.
        if (pointer.setIndices(0, 0, 0) != nullptr) {
            pointer.setIndices(-1, -1, -1);
            myCommandIterator = CCommandIterator(this, pointer, myCommandIterator.getCommandCreator());
            myInitialized = true;
            return true;
        }
    }
    myInitialized = false;
    return false;
}

// The three modes are refused only while SEW_MODE_IS_COMBINATION is true; otherwise the check
// passes without looking at the tree. The tests run in order and one error is reported, so a
// combination with both LMS and manual mode is reported for LMS.
bool CProcessor::checkSewingMode() {
    if (myCombination.isNull() || !isCombinationMode()) return true;
    std::string title;
    myCombination->getHierarchyTitle(title);
    const char* mode = nullptr;
    if (myCombination->hasLmsIsActive()) {
        mode = "Combination has LMS-Mode included   ";
    } else if (myCombination->hasManualIsActive()) {
        mode = "Combination has Manual-Mode included   ";
    } else if (myCombination->hasStitchCounterIsActive()) {
        mode = "Combination has StitchCounter-Mode included   ";
    }
    if (mode == nullptr) return true;
    reportError(29, mode + title);
    return false;
}

// Watchers get the address of this method's own copy, so they must not keep the pointer beyond the
// call, and nothing they do with it changes what process() returns.
void CProcessor::tellProcessed(bool result) {
    for (IProcessorWatcher* watcher : myWatchers) watcher->notifyProcessed(&result);
}

void CProcessor::tellRewound(bool result) {
    for (IProcessorWatcher* watcher : myWatchers) watcher->notifyRewound(&result);
}

// Sets the combination up and puts the walk in front of its first action. Whichever way it ends,
// each watcher is told the result once: failures tell it before they return, success tells it near
// the end.
bool CProcessor::process(bool flag) {
    if (!myInitialized) {
        reportError(25, "CProcessor::process()");
        tellProcessed(false);
        return false;
    }
    double lower = 0.0;
    double upper = 0.0;
    getSewingRangeX(lower, upper);
    myCommandIterator.getCommandCreator().reset(isCombinationMode());
    myCommandIterator.getCommandCreator().setSewingRangeX(lower, upper);
    // From here on a change to either range arrives in notifyControlLinkChanged(), which publishes
    // the sewable range again. The call below does so once for the values as they are now.
    observeRangeControlInputs();
    publishSewableRange();
    if (!checkSewingMode()) {
        tellProcessed(false);
        return false;
    }
    // A null combination passes this test untouched and is reported by the next one, so the title
    // is asked for only when there is a tree.
    if (!myCombination.isNull() && !myCombination->setupRecursive(flag, true, false)) {
        std::string title;
        myCombination->getHierarchyTitle(title);
        reportError(7, "CProcessor::process()   " + title);
        tellProcessed(false);
        return false;
    }
    if (myCombination.isNull()) {
        reportError(7, "CProcessor::process()   myCombination.isNull()");
        tellProcessed(false);
        return false;
    }
    // The flag given to setUp() decides this. Once observed, a change of one of these breaks
    // reaches the control input observers through notifyControlLinkChanged(); rewind() sets the
    // breaks back to 0.
    if (myTemporaryBreakObserved) {
        for (int32_t id : {SEW_PATTERN_TEMPORARY_BREAK_AT_END, SEW_SEGMENT_TEMPORARY_BREAK_AT_END,
                           SEW_COMBINATION_TEMPORARY_BREAK_AT_END}) {
            if (AElement::COperandPtr operand = findOperand(id, true); !operand.isNull()) {
                operand->addControlLinkObserver(this);
            }
        }
    }
    CElementPointer pointer = myCommandIterator.getElementPointer();
    pointer.invalidate();
    // A new iterator on an invalidated pointer, so the first fetch begins in front of the first
    // action. The creator is carried over because it already holds the mode and the sewing range
    // set above.
    myCommandIterator = CCommandIterator(this, pointer, myCommandIterator.getCommandCreator());
    // The walk begins at the start: every repeat with its first pass.
    CCommandIterator::restartRepeats(myCombination.get());
    traceMissingUserSettings(myCombination.get());
    if (!myGlobalProcessingFlag) mySender.send(myCombination);
    myProcessed = true;
    tellProcessed(true);
    prepareSplitter();
    return true;
}

// The values set here are fallbacks for ranges that supply no limits: -10000 to 10000 for X, -1 to
// 1 for FFX and -6 to 6 for FFY. The FFY limits come from SEW_MACHINE_RANGE_Y.
void CProcessor::setSplitterLimits(CCommandSplitter& splitter) {
    double xLow = -10000.0;
    double xHigh = 10000.0;
    getPlainRangeX(xLow, xHigh);
    double ffxLow = -1.0;
    double ffxHigh = 1.0;
    double ffyLow = -6.0;
    double ffyHigh = 6.0;
    processorLimits(getControlInputParameter(SEW_MACHINE_RANGE_FFX), ffxLow, ffxHigh);
    processorLimits(getControlInputParameter(SEW_MACHINE_RANGE_Y), ffyLow, ffyHigh);
    splitter.setLimits(xLow, xHigh, ffxLow, ffxHigh, ffyLow, ffyHigh);
}

void CProcessor::prepareSplitter() {
    // Limits are read once and then kept for as long as the splitter reports them as set. The rest
    // of a command from an earlier run, however, is dropped below each time, so the next fetch
    // starts with a new command.
    if (!myCommandSplitter.areLimitsSet()) setSplitterLimits(myCommandSplitter);
    myCommandSplitter.resetAccumulator();
    myPendingCommand = nullptr;
}

// Has a creator of its own in listing mode and starts at the combination, so walking it moves
// neither myCommandIterator nor the state its creator has built up.
CCommandIterator CProcessor::listingIterator() {
    CCommandCreator creator(isCombinationMode());
    creator.setCreationMode(CCommandCreator::CreationMode::Listing);
    return CCommandIterator(this, CElementPointer(myCombination.get(), false), creator);
}

RcCommandPtr CProcessor::updatedCommandOf(const CCommandIterator& walk, bool enableUpdate) {
    // Fetching moves an iterator, so the command is made on a copy and the walk passed in stays
    // where it is. That lets getDualLayeredCommandUpdate() be called repeatedly between two
    // stitches.
    CCommandIterator copy(walk);
    if (enableUpdate) copy.enableCreatorUpdate();
    int32_t p = -1;
    int32_t s = -1;
    int32_t a = -1;
    copy.getPosition(p, s, a);
    // The argument tells whether the copy already stands on an action. A walk at pattern 0,
    // segment 1, action 5 passes true; one rewound to the segment's start has action -1 and passes
    // false.
    return copy.getNextUpdatedAssembledSewCommand(a >= 0);
}

// Makes the last two commands again, the previous one first and the current one second, so that
// changed parameters show without a step of the walk. Each begins as a command with zero motion
// and is replaced by what its history copy yields. On success the list holds exactly these two;
// without a combination it is left as it was.
bool CProcessor::getDualLayeredCommandUpdate(CCommandCreator::CCommandList& list, bool, bool) {
    if (myCombination.isNull()) {
        trace(TCSI::TL_WARNING, "USP::CProcessor::getDualLayeredCommandUpdate()  myCombination.isNull()");
        return false;
    }
    list.clear();
    double lower = -10000.0;
    double upper = 10000.0;
    getPlainRangeX(lower, upper);
    RcCommandPtr prev = CCommand::create(eSewDualLayered, 0.0, 0.0, 0.0, lower, upper, 0.0);
    RcCommandPtr cur = CCommand::create(eSewDualLayered, 0.0, 0.0, 0.0, lower, upper, 0.0);
    // A stop skip left unfolded is sewn from where the walk's last stitch ended.
    auto updated = [this](const CCommandIterator& walk) -> RcCommandPtr {
        RcCommandPtr command = updatedCommandOf(walk, false);
        if (command.isNull()) return command;
        if (command->getMyType() == eStopSkip) {
            command->setMyType(eSew);
            command->setMyAbsoluteX(myCommandIterator.getLastAbsoluteX(false));
        }
        // Cloned, because the steps below turn the command, change its kind and clear its feed,
        // and that must stay with the copy in this list.
        return RcCommandPtr(command->clone());
    };
    if (myCurrentIterator != nullptr) {
        if (RcCommandPtr command = updated(*myCurrentIterator); !command.isNull()) cur = command;
        prev->setMyOrientationAngle1(myCurrentIterator->getRotationAngle());
    }
    if (myPreviousIterator != nullptr) {
        if (RcCommandPtr command = updated(*myPreviousIterator); !command.isNull()) prev = command;
        prev->setMyOrientationAngle1(myPreviousIterator->getRotationAngle());
    } else {
        // With no earlier step, the previous command is a copy of the current one. It has to be a
        // second object and not a shared pointer, because the loop below changes prev and cur one
        // after the other.
        prev = RcCommandPtr(cur->clone());
    }
    // A turned walk or a start skip turned backwards: no feed is taken again.
    if (prev->getMyOrientationAngle1() > 0.01 ||
        (prev->getMyType() == eStartSkip && prev->getMyOrientationAngle1() < -0.01)) {
        // The feed is taken out and cur becomes a copy, so both commands stand for the same point.
        // An angle of 90 gets here for each kind of command, an angle of -90 only for a start
        // skip.
        prev->setMyFFX(0.0);
        prev->setMyFFY(0.0);
        prev->setMyXDistanceToNextAbsX(0.0);
        cur = RcCommandPtr(prev->clone());
    }
    // The loop copies counted pointers, not commands, so the changes reach the objects behind prev
    // and cur. Both must be separate objects here, or one command would be rotated twice.
    for (const RcCommandPtr& command : {prev, cur}) {
        myCommandIterator.toDualLayeredKind(command);
        CCommandIterator::rotateCommand(command);
    }
    if (mySavedIterator != nullptr) {
        MMU::CRcPtr<PARI::CParameter> finalize = getStateOutputParameter(SEW_FINALIZE_PATTERN);
        // A finalize parameter without a value counts as true. The concatenation then starts from
        // the command remade at the saved position; if it is false, it starts from the previous
        // command as turned above.
        const bool finalizing =
            !processorHasValue(finalize) || finalize->getValue(PARI::CParameter::TEMP, true)->asBool();
        RcCommandPtr start = finalizing ? updatedCommandOf(*mySavedIterator, true) : prev;
        if (!start.isNull()) myCommandIterator.getCommandCreator().setConcatenationStart(RcCommandPtr(start->clone()));
    }
    // Pieces of a cut feed stand for the commands they were cut from.
    const double prevX = prev->getMyAbsoluteX();
    const bool prevSplit = !myCommandSplitter.getMyCommandPrev().isNull();
    const bool curSplit = !myCommandSplitter.getMyCommandCurrent().isNull();
    if (prevSplit) {
        trace(TCSI::TL_INFO, "coord  myCommandSplitter.getMyCommandPrev()");
        prev = RcCommandPtr(myCommandSplitter.getMyCommandPrev()->clone());
        myCommandIterator.toDualLayeredKind(prev);
    }
    if (curSplit) {
        trace(TCSI::TL_INFO, "coord  myCommandSplitter.getMyCommandCurrent()");
        cur = RcCommandPtr(myCommandSplitter.getMyCommandCurrent()->clone());
        myCommandIterator.toDualLayeredKind(cur);
    }
    // Example: prev stood at X 2.0. If only prev was cut, its piece goes back to 2.0; if cur was
    // cut as well, both pieces take the X of cur's piece.
    if (prevSplit) prev->setMyAbsoluteX(curSplit ? cur->getMyAbsoluteX() : prevX);
    list.push_back(prev);
    list.push_back(cur);
    // Read again by the lambda above on the next call, when a stop skip has to be placed where
    // this stitch ended.
    myCommandIterator.setLastAbsoluteX(cur->getMyAbsoluteX(), false);
    return true;
}

// Lists commands that lead up to an action. A pattern that is missing or does not have exactly one
// segment gives true with the list unchanged, so callers have to look at the list and not just at
// the result. Negative pattern and action indices count as 0.
bool CProcessor::getDualLayeredHistoryCommandList(CCommandCreator::CCommandList& list, int32_t count,
                                                  int32_t patternIndex, int32_t segmentIndex, int32_t actionIndex) {
    if (!myProcessed || myCombination.isNull()) return false;
    const int32_t p = std::max(patternIndex, 0);
    AElement* pattern = myCombination->getChild(p);
    if (p >= myCombination->getChildCount() || pattern == nullptr || pattern->getChildCount() != 1) return true;
    return getDualLayeredHistoryCommandListWithOffset(list, count, p, segmentIndex, std::max(actionIndex, 0));
}

bool CProcessor::getDualLayeredHistoryCommandListAt(CCommandCreator::CCommandList& list, int32_t count,
                                                    int32_t patternIndex, int32_t segmentIndex, int32_t actionIndex) {
    if (myCombination.isNull()) return false;
    CCommandIterator local = listingIterator();
    local.rewind(patternIndex, segmentIndex, actionIndex, true, false);
    // Goes round the pattern until count fetches are made: with 3 commands left and count 5 it
    // fetches 3, rewinds to the pattern's start and fetches 2 more. A null command counts as a
    // fetch although it is not listed, so the loop ends, but the list may be shorter than count.
    // The test comes after the fetch, so at least one is made.
    for (int32_t fetches = 0;;) {
        bool lastActionInPattern = false;
        RcCommandPtr command = local.getNextAssembledSewCommand(true, true, nullptr, nullptr, &lastActionInPattern);
        ++fetches;
        if (command.isNull()) {
            trace(TCSI::TL_WARNING,
                  "CProcessor::getDualLayeredHistoryCommandList()  --> "
                  "localIterator.getNextAssembledSewCommand()  returned NULL command");
        } else {
            list.push_back(command);
        }
        if (fetches >= count) break;
        if (lastActionInPattern) local.rewind(patternIndex, -1, -1, true, false);
    }
    return true;
}

// Walks the whole pattern once, keeps the pieces in a ring and then reads count entries backwards
// from the offset. Splitter and iterator are local, so the running walk and its pending command
// are not disturbed.
bool CProcessor::getDualLayeredHistoryCommandListWithOffset(CCommandCreator::CCommandList& list, int32_t count,
                                                            int32_t patternIndex, int32_t /*ignored*/, int32_t offset) {
    if (myCombination.isNull()) return false;
    CCommandSplitter splitter;
    setSplitterLimits(splitter);
    splitter.resetAccumulator();
    CCommandIterator local = listingIterator();
    local.rewind(patternIndex, -1, -1, true, false);
    std::vector<RcCommandPtr> ring;
    RcCommandPtr pending;
    bool lastActionInPattern = false;
    // The last action may be cut into several pieces, so reaching it is not enough to stop. The
    // loop goes on until split() has used up the pending command and left it null.
    while (!(lastActionInPattern && pending.isNull())) {
        if (pending.isNull()) {
            pending = local.getNextAssembledSewCommand(true, true, nullptr, nullptr, &lastActionInPattern);
            // The accumulator belongs to the command being cut, so it starts afresh with each new
            // one, as in getNextSplitCommand().
            splitter.resetAccumulator();
            // The walk ended before the pattern's last action: the ring holds what came.
            if (pending.isNull()) {
                trace(TCSI::TL_WARNING,
                      "CProcessor::getDualLayeredHistoryCommandList()  --> "
                      "localIterator.getNextAssembledSewCommand()  returned NULL command");
                break;
            }
        }
        RcCommandPtr piece;
        splitter.split(pending, piece);
        if (piece.isNull()) {
            trace(TCSI::TL_WARNING,
                  "CProcessor::getDualLayeredHistoryCommandList()  --> "
                  "localIterator.getNextAssembledSewCommand()  returned NULL command");
            break;
        }
        ring.push_back(piece);
    }
    const auto n = static_cast<int32_t>(ring.size());
    // Has to come before the arithmetic below, which divides by n.
    if (n == 0) return true;
    // Positions 0 .. n - 1 are the entries, n the end; a step from the end returns to the first.
    const int32_t position = ((offset % (n + 1)) + (n + 1)) % (n + 1);
    // Example with the ring A, B, C, offset 1 and count 4: the entries read are A, C, B, A, and
    // pushing each to the front gives A, B, C, A. The list so runs oldest first and ends just
    // before the offset. Offset -1 becomes position 3, the end, whose last entry is C. A count
    // above n repeats entries.
    for (int32_t j = 1; j <= count; ++j) list.push_front(ring[static_cast<size_t>(((position - j) % n + n) % n)]);
    return true;
}

// Undoes process() but not setCombination(): the combination and myInitialized stay, so process()
// may follow directly. The iterator copies go in any case; the rest is done only after a
// successful process().
void CProcessor::reset() {
    deleteIterators(true);
    myRetaking = false;
    if (myCombination.isNull() || !myProcessed) return;
    const CElementPointer old = myCommandIterator.getElementPointer();
    CElementPointer none = old;
    none.invalidate();
    myCommandIterator = CCommandIterator(this, none, myCommandIterator.getCommandCreator());
    // Told before the teardown, while the elements still have the links that the observers saw
    // entering.
    switchPosition(old, none);
    if (!myCombination->teardownRecursive(true, true)) {
        std::string title;
        myCombination->getHierarchyTitle(title);
        // Only a warning: after a failed teardown the observers are still removed and the
        // processor still counts as not processed.
        reportWarning(1, "CProcessor::reset()" + title);
    }
    removeProcessorObservers();
    myProcessed = false;
    for (IProcessorWatcher* watcher : myWatchers) watcher->notifyReset();
}

// Puts the walk on a given place; an actionIndex below 0 means the start of the segment or
// pattern. Needs process() first and reports error 26 otherwise. Without a combination it returns
// false and the watchers are not told.
bool CProcessor::rewind(int32_t patternIndex, int32_t segmentIndex, int32_t actionIndex, bool flag) {
    // A restart at the beginning drops the accumulated Y, while going back to an action in the
    // middle keeps it.
    if (actionIndex < 0) myCommandIterator.getCommandCreator().setAccumulatedY(0.0);
    // Back to the stitch the walk stands on: the walk makes that stitch again.
    int32_t pattern = -1;
    int32_t segment = -1;
    int32_t action = -1;
    myCommandIterator.getPosition(pattern, segment, action);
    // Compared before the walk moves. At pattern 0, segment 0, action 5, a rewind to 0, 0, 5 sets
    // the flag and one to 0, 0, 4 clears it. The next getNextSplitCommand() without look-ahead
    // uses it up.
    myRetaking = actionIndex >= 0 && pattern == patternIndex && segment == segmentIndex && action == actionIndex;
    // The copies describe steps before the jump. Without them the next fetch builds new ones from
    // the place the walk goes to now.
    deleteIterators(false);
    if (myCombination.isNull()) return false;
    if (!myProcessed) {
        std::string title;
        myCombination->getHierarchyTitle(title);
        reportError(26, "CProcessor::rewind()   " + title);
        tellRewound(false);
        return false;
    }
    for (int32_t id : {SEW_PATTERN_TEMPORARY_BREAK_AT_END, SEW_SEGMENT_TEMPORARY_BREAK_AT_END,
                       SEW_COMBINATION_TEMPORARY_BREAK_AT_END}) {
        AElement::COperandPtr operand = findOperand(id, true);
        if (operand.isNull() || operand->getParameter().isNull()) continue;
        // A break requested before the rewind would otherwise still stand in the input when sewing
        // starts again. The link's observers are told even if the value already was 0.
        operand->getParameter()->setTempLong(0);
        operand->notify();
    }
    const bool result = myCommandIterator.rewind(patternIndex, segmentIndex, actionIndex, false, flag);
    // Sewing starts again at the pattern's or the segment's start: so do the lengths the segments count.
    if (result && actionIndex < 0 && patternIndex >= 0) {
        if (AElement* pattern = myCombination->getChild(patternIndex); pattern != nullptr) {
            // With segmentIndex -1 each segment of the pattern is reset, with segmentIndex 2 just
            // the third.
            for (int32_t i = 0; i < pattern->getChildCount(); ++i)
                if (AElement* segment = pattern->getChild(i);
                    segment != nullptr && (segmentIndex < 0 || i == segmentIndex))
                    segment->resetCounters();
        }
    }
    tellRewound(result);
    return result;
}

// A step past the splitter and past the two history copies, so getDualLayeredCommandUpdate() does
// not see it. The observers are told of the new position all the same.
RcCommandPtr CProcessor::getNextCommandAndUpdateBreak() {
    // A copy and not a reference, because the fetch moves the iterator's own pointer and
    // switchPosition() needs both ends of the step.
    const CElementPointer old = myCommandIterator.getElementPointer();
    RcCommandPtr command = myCommandIterator.getNextCommandAndUpdateBreak(false, true);
    switchPosition(old, myCommandIterator.getElementPointer());
    return command;
}

// Records where the walk stands and then takes the next command. Look-ahead may be used before
// process(); an ordinary fetch then reports error 26, tells the watchers of a null command and
// returns null.
inline RcCommandPtr CProcessor::getNextAssembledCommand(bool lookAhead) {
    if (!myProcessed && !lookAhead) {
        reportError(26, "CProcessor::getNextCommand()");
        notifyWatchersOfCommand({});
        return {};
    }
    // The walk as it stood before this fetch and before the one before.
    int32_t pattern = -1;
    int32_t segment = -1;
    int32_t action = -1;
    myCommandIterator.getPosition(pattern, segment, action);
    // First fetch since the copies were deleted, so there is no history. The current copy is put
    // on action 0 of the segment and the previous one in front of it, which gives
    // getDualLayeredCommandUpdate() a pair to work with at once.
    if (myCurrentIterator == nullptr) {
        // The main walk keeps its place: a rewind to an action stays there.
        myCurrentIterator = new CCommandIterator(myCommandIterator);
        myCurrentIterator->rewind(pattern, segment, 0, true, false);
        if (myPreviousIterator == nullptr) {
            myPreviousIterator = new CCommandIterator(myCommandIterator);
        } else {
            *myPreviousIterator = myCommandIterator;
        }
        myPreviousIterator->rewind(pattern, segment, -1, true, false);
    } else {
        // On later fetches both copies move up by one step. Before the third fetch the current
        // copy holds the walk as it was before the second; the swap makes it the previous one, and
        // the other object is overwritten with the walk as it is now.
        if (myPreviousIterator == nullptr) {
            myPreviousIterator = new CCommandIterator(*myCurrentIterator);
            myPreviousIterator->rewind(pattern, segment, -1, true, false);
        } else {
            // The current copy becomes the previous one; only copies of them are walked.
            std::swap(myPreviousIterator, myCurrentIterator);
        }
        *myCurrentIterator = myCommandIterator;
    }
    return myCommandIterator.getNextAssembledSewCommand(lookAhead, false);
}

// Returns one piece per call. The walk moves only when no command is pending, so a command cut
// into three takes three calls while the position stays. Null means that no further command came,
// and myCurrentCommand then keeps the piece before.
RcCommandPtr CProcessor::getNextSplitCommand(bool lookAhead) {
    // The exchange clears the flag as it reads it, so just the first piece after a rewind to the
    // same stitch is marked. A look-ahead call does not evaluate it and leaves the flag for the
    // real fetch.
    const bool retaken = !lookAhead && std::exchange(myRetaking, false);
    // The two angles are added and not wrapped here: 90 for the pattern and 90 for the combination
    // give 180. Both are looked up from where the walk stands before this fetch, not from the
    // element it moves to.
    const auto orientation =
        static_cast<float>(processorValue(getControlInputParameter(SEW_PATTERN_ORIENTATION_ANGLE))) +
        static_cast<float>(processorValue(getControlInputParameter(SEW_COMBINATION_ORIENTATION_ANGLE)));
    myCommandIterator.setRotationAngle(orientation);
    const CElementPointer old = myCommandIterator.getElementPointer();
    if (myPendingCommand.isNull()) {
        myCommandIterator.setHandedOut();
        myPendingCommand = getNextAssembledCommand(lookAhead);
        myCommandSplitter.resetAccumulator();
    }
    if (myPendingCommand.isNull()) {
        // The walk may have moved although no command came of it, so the scopes and index outputs
        // are still brought up to date.
        switchPosition(old, myCommandIterator.getElementPointer());
        return {};
    }
    myCommandSplitter.split(myPendingCommand, myCurrentCommand);
    if (!myCurrentCommand.isNull()) myCurrentCommand->setMyIsRetaken(retaken);
    switchPosition(old, myCommandIterator.getElementPointer());
    return myCurrentCommand;
}

// Asks just the processor's own map. A link of the same id in the tree, which
// getControlInputParameter() would prefer, is not considered.
MMU::CRcPtr<PARI::CParameter> CProcessor::getProcessorControlInputParameter(int32_t parameterId) {
    auto it = myControlInputs.find(parameterId);
    return it == myControlInputs.end() || it->second.isNull() ? MMU::CRcPtr<PARI::CParameter>()
                                                              : it->second->getParameter();
}

MMU::CRcPtr<PARI::CParameter> CProcessor::getProcessorStateOutputParameter(int32_t parameterId) {
    auto it = myStateOutputs.find(parameterId);
    return it == myStateOutputs.end() || it->second.isNull() ? MMU::CRcPtr<PARI::CParameter>()
                                                             : it->second->getParameter();
}

// Answers for a given place without moving the walk or touching the operand cache. Indices of -1
// mean the level above, so three of them ask the combination itself. If the place does not exist
// or finds no link the result is null; the processor's own map is not tried here.
MMU::CRcPtr<PARI::CParameter> CProcessor::getControlInputParameter(int32_t parameterId, int32_t patternIndex,
                                                                   int32_t segmentIndex, int32_t actionIndex) {
    if (myCombination.isNull()) return {};
    CElementPointer pointer(myCombination.get(), false);
    AElement* element = pointer.setIndices(patternIndex, segmentIndex, actionIndex);
    AElement::COperandPtr operand =
        element == nullptr ? AElement::COperandPtr() : element->findControlInput(parameterId);
    return operand.isNull() ? MMU::CRcPtr<PARI::CParameter>() : operand->getParameter();
}

MMU::CRcPtr<PARI::CParameter> CProcessor::getStateOutputParameter(int32_t parameterId, int32_t patternIndex,
                                                                  int32_t segmentIndex, int32_t actionIndex) {
    if (myCombination.isNull()) return {};
    CElementPointer pointer(myCombination.get(), false);
    AElement* element = pointer.setIndices(patternIndex, segmentIndex, actionIndex);
    AElement::COperandPtr operand =
        element == nullptr ? AElement::COperandPtr() : element->findStateOutput(parameterId);
    return operand.isNull() ? MMU::CRcPtr<PARI::CParameter>() : operand->getParameter();
}

// One hit is enough: an angle above zero on the combination or a pattern, the pattern's own flag,
// or an X distortion of either sign beyond 0.0001. The links are read with getControlInput() at
// their own level, so an angle of the combination is not counted again for each pattern.
bool CProcessor::hasSidewayMotion() {
    if (myCombination.isNull()) return false;
    auto positive = [](const AElement::COperandPtr& operand) {
        return !operand.isNull() && processorValue(operand->getParameter()) > 0.0;
    };
    if (positive(myCombination->getControlInput(SEW_COMBINATION_ORIENTATION_ANGLE))) return true;
    for (int32_t i = 0; i < myCombination->getChildCount(); ++i) {
        AElement* pattern = myCombination->getChild(i);
        if (pattern == nullptr) continue;
        if (positive(pattern->getControlInput(SEW_PATTERN_ORIENTATION_ANGLE))) return true;
        if (processorHasValue(pattern->getProperty(SEW_PATTERN_HAS_SIDEWAY_MOTION)) &&
            pattern->getProperty(SEW_PATTERN_HAS_SIDEWAY_MOTION)->getValue(PARI::CParameter::TEMP, true)->asBool()) {
            return true;
        }
        if (std::fabs(processorValue(pattern->getProperty(SEW_DISTORTION_X))) > 0.0001) return true;
    }
    return false;
}

// Looks one level deeper than hasSidewayMotion(), down to the segments. The limit of 0.0001 keeps
// rounding noise from counting: a distortion of 0.00005 is none, one of -0.01 is. Skipped stitches
// count whether they are set on the pattern or on a segment.
bool CProcessor::hasStitchModifiers() {
    if (myCombination.isNull()) return false;
    if (myCombination->hasSkippedActions()) return true;
    auto above = [](AElement* element, int32_t id, double limit) {
        const AElement::COperandPtr operand = element->getControlInput(id);
        return !operand.isNull() && processorValue(operand->getParameter()) > limit;
    };
    auto distorted = [](AElement* element, int32_t id) {
        const AElement::COperandPtr operand = element->getControlInput(id);
        return !operand.isNull() && std::fabs(processorValue(operand->getParameter())) > 0.0001;
    };
    if (above(myCombination.get(), SEW_COMBINATION_ORIENTATION_ANGLE, 0.0)) return true;
    for (int32_t p = 0; p < myCombination->getChildCount(); ++p) {
        AElement* pattern = myCombination->getChild(p);
        if (pattern == nullptr) continue;
        if (above(pattern, SEW_PATTERN_ORIENTATION_ANGLE, 0.0) || above(pattern, SEW_SKIP_STITCHES_COUNT, 0.0)) {
            return true;
        }
        for (int32_t s = 0; s < pattern->getChildCount(); ++s) {
            AElement* segment = pattern->getChild(s);
            if (segment == nullptr) continue;
            if (above(segment, SEW_SKIP_STITCHES_COUNT, 0.0) || distorted(segment, SEW_DISTORTION_X) ||
                distorted(segment, SEW_DISTORTION_Y)) {
                return true;
            }
        }
    }
    return false;
}

// Without a current segment the argument is left as it is, so the caller has to give it a start
// value.
void CProcessor::getCurrentSegmentScaledExtendY(double& value) {
    if (AElement* segment = myCommandIterator.getCommandCreator().getSegment()) value = segment->getScaledExtendY(0.01);
}

// Adds what the combination and the walk's pattern hold themselves, for instance 90 and 45 to 135.
// When the walk stands on no pattern, the combination's angle is all that counts.
double CProcessor::getCurrentOrientationAngle() {
    if (myCombination.isNull()) return 0.0;
    double angle = 0.0;
    if (AElement::COperandPtr combination = myCombination->getControlInput(SEW_COMBINATION_ORIENTATION_ANGLE);
        !combination.isNull()) {
        angle += processorValue(combination->getParameter());
    }
    if (AElement* pattern = myCommandIterator.getElementPointer().getPattern(); pattern != nullptr) {
        AElement::COperandPtr own = pattern->getControlInput(SEW_PATTERN_ORIENTATION_ANGLE);
        if (!own.isNull()) angle += processorValue(own->getParameter());
    }
    return angle;
}

// A missing mode parameter or one without a value counts as false.
bool CProcessor::isCombinationMode() {
    const MMU::CRcPtr<PARI::CParameter> mode = getControlInputParameter(SEW_MODE_IS_COMBINATION);
    const PARI::CVariant* value = effectiveValue(mode);
    return value != nullptr && value->asBool();
}

bool CProcessor::compileToDualLayeredCommands(const MMU::CRcPtr<AElement>& combination,
                                              CCommandCreator::CCommandList& list) {
    return compileCommands(combination, list, false);
}

bool CProcessor::compileToSecuringData(const MMU::CRcPtr<AElement>& combination) {
    CCommandCreator::CCommandList working;
    for (const RcCommandPtr& command : CCommandCreator::getSecuringData()) {
        // Deep copies, so the stored commands are not shared with the working list. Null entries
        // are kept as null, and their places stay the same.
        working.push_back(command.isNull() ? RcCommandPtr() : RcCommandPtr(command->clone()));
    }
    const bool compiled = compileCommands(combination, working, true);
    // Written back even after a failure. compileCommands() refuses before it clears the list, so
    // in that case the copies of the old data go back and nothing is lost.
    CCommandCreator::setSecuringData(working);
    return compiled;
}

// Sew commands are made with the X reached before the action (dual-layered
// lists) or after it with the action's own step (securing data).
bool CProcessor::compileCommands(const MMU::CRcPtr<AElement>& combination, CCommandCreator::CCommandList& list,
                                 bool securing) {
    const std::string place =
        securing ? "CProcessor::compileToSecuringData()" : "CProcessor::compileToDualLayeredCommands()";
    // Returns false so that each check below can report and leave in one statement. With a null
    // element the text says that there was no combination; otherwise the title of the element that
    // fell short is added.
    auto refuse = [&](AElement* element) {
        std::string title;
        if (element != nullptr) element->getHierarchyTitle(title);
        reportError(55, element == nullptr ? place + "  pCombination.isNull() == true" : place + "   " + title);
        return false;
    };
    // Only the first segment of the first pattern is compiled. It needs at least two actions,
    // because action 0 gives the start X and makes no command. All checks come before
    // list.clear(), so a refused combination leaves the list as it was.
    if (combination.isNull()) return refuse(nullptr);
    AElement* pattern = combination->getChildCount() > 0 ? combination->getChild(0) : nullptr;
    if (pattern == nullptr) return refuse(combination.get());
    AElement* segment = pattern->getChildCount() > 0 ? pattern->getChild(0) : nullptr;
    if (segment == nullptr) return refuse(pattern);
    const int32_t actions = segment->getChildCount();
    if (actions < 2) return refuse(segment);

    MMU::CRcPtr<PARI::CParameter> repeatCount = segment->getProperty(SEW_SEGMENT_REPEAT_COUNT);
    // Without a value the segment is sewn once. A count of 0 or less makes no pass, which yields
    // an empty list and true.
    const int32_t repeats =
        processorHasValue(repeatCount) ? repeatCount->getValue(PARI::CParameter::TEMP, true)->asLong() : 1;
    MMU::CRcPtr<PARI::CParameter> fade = getControlInputParameter(TQX_FADE_DISTANCE_TO_STOP);
    const int32_t fadeDistance = processorHasValue(fade) ? fade->getValue(PARI::CParameter::TEMP, true)->asLong() : 1;
    MMU::CRcPtr<PARI::CParameter> breakAtEnd = pattern->getProperty(SEW_BREAK_AT_END);
    const int32_t breakCode =
        processorHasValue(breakAtEnd) ? breakAtEnd->getValue(PARI::CParameter::TEMP, true)->asLong() : 0;
    double lower = -10000.0;
    double upper = 10000.0;
    getPlainRangeX(lower, upper);

    list.clear();
    // The number of commands to come, this one included: 5 actions and 2 repeats give 4 * 2 = 8.
    // The cast comes before the multiplication, so a large repeat count does not overflow 32 bits.
    int64_t remaining = static_cast<int64_t>(actions - 1) * repeats;
    double absoluteX = 0.0;
    double relativeX = 0.0;
    for (int32_t pass = 0; pass < repeats; ++pass) {
        for (int32_t m = 0; m < actions; ++m) {
            AElement* action = segment->getChild(m);
            const double x = action->getX();
            if (m == 0) {
                // Each pass starts again at the X of action 0, so the sideways steps of one pass
                // do not carry over into the next.
                absoluteX = x;
                if (!securing) relativeX = x;
                continue;
            }
            RcCommandPtr command;
            // Example with X values 1, 2 and 3, where 1 is the start. The securing list gets
            // absolute X 3 with step 2, then 6 with step 3. The dual-layered list gets absolute X
            // 1 with step 1, then 3 with step 2, so the last action's own step of 3 does not
            // appear in it.
            if (securing) {
                absoluteX += x;
                command = CCommand::create(eSew, absoluteX, x, action->getY(), lower, upper, 0.0);
            } else {
                command = CCommand::create(eSew, absoluteX, relativeX, action->getY(), lower, upper, action->getFFX());
                relativeX = x;
                absoluteX += x;
            }
            // With a fade distance of 3 and a break code, the commands with 2 and 1 left qualify,
            // and the last one is cleared again below. The default distance of 1 marks none, since
            // at least 1 is left at each command.
            if (remaining < fadeDistance && breakCode != 0) command->setMyIsFading(true);
            if (pass == repeats - 1 && m == actions - 1) {
                command->setMyBreakCode(breakCode);
                command->setMyIsFading(false);
            }
            list.push_back(command);
            --remaining;
        }
    }
    return true;
}

// ---- Observers, watchers and notifications --------------------------------

namespace {

// An observer added again is not listed twice; it moves to the end and is then told last. The
// result is true in either case.
bool addOnce(std::vector<CProcessor::Observer*>& observers, CProcessor::Observer* observer) {
    observers.erase(std::remove(observers.begin(), observers.end(), observer), observers.end());
    observers.push_back(observer);
    return true;
}

bool removeFirst(std::vector<CProcessor::Observer*>& observers, CProcessor::Observer* observer) {
    auto it = std::find(observers.begin(), observers.end(), observer);
    if (it == observers.end()) return false;
    observers.erase(it);
    return true;
}

const char* layerName(int32_t layer) {
    switch (layer) {
        case PARI::CParameter::DEFAULT:
            return "DEFAULT";
        case PARI::CParameter::USER:
            return "USER";
        case PARI::CParameter::TEMP:
            return "TEMP";
        default:
            return "!!! UNKNOWN LAYER !!!";
    }
}

// Both effective TEMP values exist and are equal as the type.
bool sameValue(const MMU::CRcPtr<PARI::CParameter>& a, const MMU::CRcPtr<PARI::CParameter>& b, uint16_t type) {
    const PARI::CVariant* x = a.isNull() ? nullptr : a->getValue(PARI::CParameter::TEMP, true);
    const PARI::CVariant* y = b.isNull() ? nullptr : b->getValue(PARI::CParameter::TEMP, true);
    // A missing value on either side counts as different, so switchPosition() then tells of a
    // change and does not swallow it.
    if (x == nullptr || y == nullptr || x->isNull() || y->isNull()) return false;
    return PARI::CVariant::equalsAs(x, y, type);
}

// Tells each observer of the list about one parameter.
void notifyEach(const std::vector<CProcessor::Observer*>& observers, void (CProcessor::Observer::*notify)(int32_t),
                int32_t id) {
    // Runs over the live list, so an observer must not add or remove observers of the same kind
    // from within the call: that would invalidate the loop's iterators.
    for (CProcessor::Observer* o : observers) (o->*notify)(id);
}

void keysOf(const AElement::CLinks& links, PARI::CParamIdKeySet& keys) {
    for (const auto& link : links) keys.insert(link.first);
}

}  // namespace

bool CProcessor::addControlInputObserver(Observer* observer) { return addOnce(myControlInputObservers, observer); }
bool CProcessor::addStateOutputObserver(Observer* observer) { return addOnce(myStateOutputObservers, observer); }
bool CProcessor::removeControlInputObserver(Observer* observer) {
    return removeFirst(myControlInputObservers, observer);
}
bool CProcessor::removeStateOutputObserver(Observer* observer) { return removeFirst(myStateOutputObservers, observer); }

// Unlike observers, watchers are not checked for duplicates. One added twice is told twice and has
// to be removed twice.
void CProcessor::addWatcher(IProcessorWatcher* watcher) { myWatchers.push_back(watcher); }

void CProcessor::removeWatcher(IProcessorWatcher* watcher) {
    auto it = std::find(myWatchers.begin(), myWatchers.end(), watcher);
    if (it != myWatchers.end()) myWatchers.erase(it);
}

// Loops over the live vector, so a watcher must not add or remove watchers while it is being told.
void CProcessor::notifyWatchersOfCommand(const RcCommandPtr& command) {
    for (IProcessorWatcher* watcher : myWatchers) watcher->notifyCommand(command);
}

// Range and value messages can be muted with myNotificationsEnabled. Only the processor's
// observers fall silent; a link's own observers are told by operand->notify() elsewhere.
void CProcessor::notifyControlInputRangeChanged(int32_t id) {
    if (myNotificationsEnabled) notifyEach(myControlInputObservers, &Observer::notifyChangeRange, id);
}
void CProcessor::notifyControlInputValueChanged(int32_t id) {
    if (myNotificationsEnabled) notifyEach(myControlInputObservers, &Observer::notifyChangeValue, id);
}
// The scope messages do not test the mute flag here. switchPosition() tests it once for the whole
// change of position, while setUp() announces its scopes regardless.
void CProcessor::notifyControlInputScopeChanged(int32_t id) {
    notifyEach(myControlInputObservers, &Observer::notifyChangeScope, id);
}
void CProcessor::notifyControlInputScopeEntered(int32_t id) {
    notifyEach(myControlInputObservers, &Observer::notifyEnterScope, id);
}
void CProcessor::notifyControlInputScopeLeft(int32_t id) {
    notifyEach(myControlInputObservers, &Observer::notifyExitScope, id);
}
void CProcessor::notifyStateOutputRangeChanged(int32_t id) {
    if (myNotificationsEnabled) notifyEach(myStateOutputObservers, &Observer::notifyChangeRange, id);
}
void CProcessor::notifyStateOutputValueChanged(int32_t id) {
    if (myNotificationsEnabled) notifyEach(myStateOutputObservers, &Observer::notifyChangeValue, id);
}
void CProcessor::notifyStateOutputScopeChanged(int32_t id) {
    notifyEach(myStateOutputObservers, &Observer::notifyChangeScope, id);
}
void CProcessor::notifyStateOutputScopeEntered(int32_t id) {
    notifyEach(myStateOutputObservers, &Observer::notifyEnterScope, id);
}
void CProcessor::notifyStateOutputScopeLeft(int32_t id) {
    notifyEach(myStateOutputObservers, &Observer::notifyExitScope, id);
}

// Goes by the sets the element supplies for a change of scope and not by its links. Control inputs
// are told before state outputs.
void CProcessor::notifyElementScopeChanged(AElement* element) {
    if (element == nullptr) return;
    for (int32_t id : element->getControlInputChangeSet()) notifyControlInputScopeChanged(id);
    for (int32_t id : element->getStateOutputChangeSet()) notifyStateOutputScopeChanged(id);
}

void CProcessor::notifyElementScopeEntered(AElement* element) {
    if (element == nullptr) return;
    for (int32_t id : element->getControlInputEnterSet()) notifyControlInputScopeEntered(id);
    for (int32_t id : element->getStateOutputEnterSet()) notifyStateOutputScopeEntered(id);
}

void CProcessor::notifyElementScopeLeft(AElement* element) {
    if (element == nullptr) return;
    for (int32_t id : element->getControlInputExitSet()) notifyControlInputScopeLeft(id);
    for (int32_t id : element->getStateOutputExitSet()) notifyStateOutputScopeLeft(id);
}

void CProcessor::notifyProcessorScopesEntered() {
    for (const auto& entry : myControlInputs) notifyControlInputScopeEntered(entry.first);
    for (const auto& entry : myStateOutputs) notifyStateOutputScopeEntered(entry.first);
}

void CProcessor::notifyProcessorScopesLeft() {
    for (const auto& entry : myControlInputs) notifyControlInputScopeLeft(entry.first);
    for (const auto& entry : myStateOutputs) notifyStateOutputScopeLeft(entry.first);
}

// Called back by the links that process() observes. A change to one of the two ranges goes out as
// a new sewable range, a state output, and is not passed to the control input observers from here;
// other ids are.
void CProcessor::notifyControlLinkChanged(int32_t parameterId) {
    if (parameterId == SEW_RESTRICTED_RANGE_X || parameterId == SEW_MACHINE_RANGE_X) {
        publishSewableRange();
        return;
    }
    notifyControlInputValueChanged(parameterId);
}

void CProcessor::observeRangeControlInputs() {
    for (int32_t id : {SEW_MACHINE_RANGE_X, SEW_RESTRICTED_RANGE_X}) {
        if (AElement::COperandPtr operand = findOperand(id, true); !operand.isNull()) {
            operand->addControlLinkObserver(this);
        }
    }
}

// Removes each observer from the processor's own links, not just this processor. Links held by
// elements of the tree are not touched.
void CProcessor::removeProcessorObservers() {
    for (auto& entry : myControlInputs) {
        if (!entry.second.isNull()) entry.second->removeAllControlLinkObservers();
    }
    for (auto& entry : myStateOutputs) {
        if (!entry.second.isNull()) entry.second->removeAllControlLinkObservers();
    }
}

void CProcessor::buildProcessorControlInputs() {
    TQX_CHECK(itsMachineDefaultFactory != nullptr);
    // The old map is dropped as a whole, which may release operands that the lookup cache still
    // points to. ownLinksChanged() at the end makes those pointers stale, so no lookup may come in
    // between.
    myControlInputs.clear();
    PARI::CParamIdKeySet keys;
    itsMachineDefaultFactory->getControlInputKeys(keys);
    std::vector<int32_t> ids;
    keys.toVector(ids);
    for (int32_t id : ids) myControlInputs[id] = itsMachineDefaultFactory->getControlInput(id);
    ownLinksChanged();
}

void CProcessor::buildProcessorStateOutputs() {
    TQX_CHECK(itsMachineDefaultFactory != nullptr);
    myStateOutputs.clear();
    PARI::CParamIdKeySet keys;
    itsMachineDefaultFactory->getStateOutputKeys(keys);
    std::vector<int32_t> ids;
    keys.toVector(ids);
    for (int32_t id : ids) myStateOutputs[id] = itsMachineDefaultFactory->getStateOutput(id);
    ownLinksChanged();
}

void CProcessor::traceMissingUserSettings(AElement* element) {
    if (element == nullptr || !trace.isEnabled(TCSI::TL_INFO)) return;
    if (!element->hasUserSettings()) trace(TCSI::TL_INFO, " no user setting found  ");
}

inline IOperand* CProcessor::indexOutput(size_t level) {
    // Keeps the four operands as plain pointers until the own links change. The separate flag is
    // needed for the first call, when the stored version could equal the current one by chance
    // although nothing has been looked up. Only the processor's own map is searched, so an index
    // output cannot come from the tree.
    if (!myIndexOutputsKnown || myIndexOutputsVersion != myOwnLinksVersion) {
        for (size_t i = 0; i < myIndexOutputs.size(); ++i) {
            auto it = myStateOutputs.find(kIndexIds[i]);
            myIndexOutputs[i] = it == myStateOutputs.end() ? nullptr : it->second.get();
        }
        myIndexOutputsKnown = true;
        myIndexOutputsVersion = myOwnLinksVersion;
    }
    return myIndexOutputs[level];
}

inline void CProcessor::publishIndex(size_t level, int32_t value, int32_t limit) {
    IOperand* operand = indexOutput(level);
    if (operand == nullptr) return;
    MMU::CRcPtr<PARI::CParameter> parameter = operand->getParameter();
    if (parameter.isNull()) return;
    // Counts as unchanged only if the limit is the same and the TEMP layer itself holds the value.
    // Without the layer test, a default of 0 would pass for index 0 and TEMP would stay unset.
    const bool unchanged = parameter->getMaxValue() != nullptr && parameter->getMaxValue()->asLong() == limit &&
                           parameter->isLayerSet(PARI::CParameter::TEMP) &&
                           parameter->getValue(PARI::CParameter::TEMP, true)->asLong() == value;
    if (unchanged) return;
    // The limit goes in before the value, so that the value is set against the maximum it belongs
    // to. Moving from a pattern with 3 segments to one with 10, segment 7 would otherwise meet the
    // old maximum of 2.
    parameter->setMaxValue(new PARI::CVariant(limit));
    const PARI::CVariant* current = parameter->getValue(PARI::CParameter::TEMP, true);
    // The value follows the type the parameter already has; without a value it is written as a
    // long.
    if (current != nullptr && current->isFloat()) {
        parameter->setTempFloat(static_cast<float>(value));
    } else {
        parameter->setTempLong(value);
    }
    operand->notify();
    notifyStateOutputValueChanged(kIndexIds[level]);
}

void CProcessor::publishPosition() {
    // Without the index outputs the limits are not looked up.
    if (indexOutput(0) == nullptr && indexOutput(1) == nullptr && indexOutput(2) == nullptr &&
        indexOutput(3) == nullptr) {
        return;
    }
    const CElementPointer& pointer = myCommandIterator.getElementPointer();
    int32_t c = pointer.getCombinationNumber();
    int32_t p = pointer.getPatternNumber();
    int32_t s = pointer.getSegmentNumber();
    int32_t a = pointer.getActionNumber();
    int32_t cLimit = -1;
    int32_t pLimit = -1;
    int32_t sLimit = -1;
    int32_t aLimit = -1;
    // Example: at pattern 1, segment 0, action 4 of a combination with 3 patterns, where that
    // pattern has 2 segments and that segment 10 actions, the limits are 0, 2, 1 and 9. A level
    // the walk does not reach has limit -1. Off the tree, indices and limits are all -1.
    if (pointer.getElement() != nullptr) {
        cLimit = 0;
        pLimit = pointer.getCombination()->getChildCount() - 1;
        AElement* pattern = pointer.getPattern();
        AElement* segment = pointer.getSegment();
        sLimit = pattern != nullptr ? pattern->getChildCount() - 1 : -1;
        aLimit = segment != nullptr ? segment->getChildCount() - 1 : -1;
    } else {
        c = p = s = a = -1;
    }
    // All values were read before this point, because an observer told by publishIndex() could
    // move the walk that pointer refers to.
    publishIndex(0, c, cLimit);
    publishIndex(1, p, pLimit);
    publishIndex(2, s, sLimit);
    publishIndex(3, a, aLimit);
}

void CProcessor::publishSewableRange() {
    double lower = -1000.0;
    double upper = 1000.0;
    getSewingRangeX(lower, upper);
    MMU::CRcPtr<PARI::CParameter> sewable = getStateOutputParameter(SEW_RANGE_SEWABLE);
    if (sewable.isNull()) return;
    // The new limits are put on a clone. setStateOutputRange() then moves them to the live
    // parameter and tells the link and the observers in one place.
    MMU::CRcPtr<PARI::CParameter> range(sewable->clone());
    range->setMinOverride(new PARI::CVariant(static_cast<float>(lower)));
    range->setMaxOverride(new PARI::CVariant(static_cast<float>(upper)));
    setStateOutputRange(range, true, true);
    myCommandIterator.getCommandCreator().setSewingRangeX(lower, upper);
    // Each copy has a command creator of its own, so the new range has to be set on all of them.
    // Otherwise getDualLayeredCommandUpdate() would make commands from a copy with the old range.
    for (CCommandIterator* copy : {myCurrentIterator, myPreviousIterator, mySavedIterator, mySecondSavedIterator}) {
        if (copy != nullptr) copy->getCommandCreator().setSewingRangeX(lower, upper);
    }
}

bool CProcessor::isInRangeList(const CParameterPtr& ranges, double value) {
    if (ranges.isNull() || ranges->isValueNull(PARI::CParameter::TEMP, true)) return false;
    const PARI::CVariant* list = ranges->getValue(PARI::CParameter::TEMP, true);
    if (!list->isDoubleVector()) return false;
    // Brings the value onto the step grid first: with a step of 0.5, 1.3 becomes 1.5. A step of 0
    // or less leaves it unchanged.
    if (myStep > 0.0) value = std::round(value / myStep) * myStep;
    return processorInRanges(list->getDoubleVector(), value, 0.1);
}

// ---- Parameter layers and control links -----------------------------------

void CProcessor::acquireControlInputKeys(PARI::CParamIdKeySet& keys) {
    // Cleared before the check, so a call that comes too early returns an empty set and not the
    // caller's old keys.
    keys.clear();
    if (!myInitialized) {
        reportError(25, "CProcessor::acquireControlInputKeys()");
        return;
    }
    if (!myCombination.isNull()) myCombination->acquireControlInputKeys(keys, true);
}

void CProcessor::acquireStateOutputKeys(PARI::CParamIdKeySet& keys) {
    keys.clear();
    if (!myInitialized) {
        reportError(25, "CProcessor::acquireStateOutputKeys()");
        return;
    }
    if (!myCombination.isNull()) myCombination->acquireStateOutputKeys(keys, true);
}

// Lists just the processor's own links and therefore works without a combination, unlike
// acquireControlInputKeys().
void CProcessor::acquireProcessorControlInputKeys(PARI::CParamIdKeySet& keys) {
    keys.clear();
    for (const auto& entry : myControlInputs) keys.insert(entry.first);
}

void CProcessor::acquireProcessorStateOutputKeys(PARI::CParamIdKeySet& keys) {
    keys.clear();
    for (const auto& entry : myStateOutputs) keys.insert(entry.first);
}

// Works on the link that the walk's position finds. update tells the link's observers, notify the
// processor's. False means that there was no such link or that the types differ; true is also
// returned when the range was already the same and nobody was told.
bool CProcessor::setControlInputRange(const CParameterPtr& parameter, bool notify, bool update, bool force) {
    if (parameter.isNull()) return false;
    const int32_t id = parameter->getId();
    AElement::COperandPtr operand = findOperand(id, true);
    if (operand.isNull() || operand->getParameter().isNull()) return false;
    MMU::CRcPtr<PARI::CParameter> existing = operand->getParameter();
    if (existing->getType() != parameter->getType()) return false;
    TQX_CHECK(existing->getMinValue() != nullptr && existing->getMaxValue() != nullptr);
    TQX_CHECK(parameter->getMinValue() != nullptr && parameter->getMaxValue() != nullptr);
    const auto type = static_cast<uint16_t>(parameter->getType());
    // Without force an equal range changes nothing, which keeps repeated calls from sending
    // messages. force sets the range and sends them even then.
    if (!force && PARI::CVariant::equalsAs(existing->getMinValue(), parameter->getMinValue(), type) &&
        PARI::CVariant::equalsAs(existing->getMaxValue(), parameter->getMaxValue(), type)) {
        return true;
    }
    // Set as overrides, so clearMinOverride() and clearMaxOverride() can bring the original limits
    // back, as resetProcessorControlInputs() does. The clones leave the caller's parameter with
    // values of its own.
    existing->setMinOverride(PARI::CVariant::clone(parameter->getMinValue()));
    existing->setMaxOverride(PARI::CVariant::clone(parameter->getMaxValue()));
    if (update) operand->notify();
    if (notify) notifyControlInputRangeChanged(id);
    return true;
}

bool CProcessor::setControlInputRange(const CParameterPtr& parameter, int32_t patternIndex, int32_t segmentIndex,
                                      int32_t actionIndex, bool notify, bool update, bool force) {
    if (parameter.isNull()) return false;
    AElement* element = nullptr;
    if (!myCombination.isNull()) {
        CElementPointer pointer(myCombination.get(), false);
        element = pointer.setIndices(patternIndex, segmentIndex, actionIndex);
    }
    AElement::COperandPtr operand =
        element == nullptr ? AElement::COperandPtr() : element->findControlInput(parameter->getId());
    // If the place does not exist or has no such link, the call falls back to the link at the
    // walk's position. The indexed setControlLinkValue() has no such fallback and returns false.
    if (operand.isNull() || operand->getParameter().isNull()) {
        return setControlInputRange(parameter, notify, update, force);
    }
    MMU::CRcPtr<PARI::CParameter> existing = operand->getParameter();
    if (existing->getType() != parameter->getType()) return false;
    TQX_CHECK(existing->getMinValue() != nullptr && existing->getMaxValue() != nullptr);
    TQX_CHECK(parameter->getMinValue() != nullptr && parameter->getMaxValue() != nullptr);
    const auto type = static_cast<uint16_t>(parameter->getType());
    if (!force && PARI::CVariant::equalsAs(existing->getMinValue(), parameter->getMinValue(), type) &&
        PARI::CVariant::equalsAs(existing->getMaxValue(), parameter->getMaxValue(), type)) {
        return true;
    }
    existing->setMinOverride(PARI::CVariant::clone(parameter->getMinValue()));
    existing->setMaxOverride(PARI::CVariant::clone(parameter->getMaxValue()));
    if (update) operand->notify();
    if (notify) notifyControlInputRangeChanged(parameter->getId());
    return true;
}

// Takes the effective value of the parameter and writes it to the link found from the walk, into
// TEMP or DEFAULT depending on toTemp. As with the ranges, update tells the link and notify the
// processor's observers.
bool CProcessor::setControlLinkValue(const CParameterPtr& parameter, bool notify, bool update, bool force,
                                     bool toTemp) {
    if (parameter.isNull()) return false;
    const int32_t id = parameter->getId();
    AElement::COperandPtr operand = findOperand(id, true);
    if (operand.isNull() || operand->getParameter().isNull()) return false;
    // The combination's mirror is a switch: the value passed in is not read, each call turns the
    // patterns over, and a second call turns them back. Without a combination there is nothing to
    // turn, which counts as success.
    if (id == SEW_COMBINATION_MIRROR_HORIZONTAL) {
        if (myCombination.isNull()) return true;
        // Every pattern but the connecting stitches turns over; the combination's own flag stays.
        for (int32_t i = 0; i < myCombination->getChildCount(); ++i) {
            AElement* pattern = myCombination->getChild(i);
            if (pattern == nullptr) continue;
            MMU::CRcPtr<PARI::CParameter> type = pattern->getProperty(SEW_PATTERN_TYPE);
            if (processorHasValue(type) && type->getValue(PARI::CParameter::TEMP, true)->asLong() == 44) continue;
            if (AElement::COperandPtr mirror = pattern->getControlInput(SEW_PATTERN_MIRROR_HORIZONTAL);
                !mirror.isNull() && !mirror->getParameter().isNull()) {
                MMU::CRcPtr<PARI::CParameter> p = mirror->getParameter();
                // A mirror without a value counts as off, so the first call switches it on.
                // Patterns are toggled one by one, so one that was already mirrored becomes
                // unmirrored.
                p->setTempBool(!(processorHasValue(p) && p->getValue(PARI::CParameter::TEMP, true)->asBool()));
                mirror->notify();
            }
            for (int32_t offsetId : {SEW_CHANGE_PATTERN_OFFSET_X, SEW_CHANGE_PATTERN_OFFSET_BALANCE_X}) {
                AElement::COperandPtr offset = pattern->getControlInput(offsetId);
                if (offset.isNull() || offset->getParameter().isNull()) continue;
                MMU::CRcPtr<PARI::CParameter> p = offset->getParameter();
                // The offsets change sign along with the mirror, so 3 becomes -3 and the shift
                // stays on the matching side of the turned pattern. Without a value the result is
                // 0.
                p->setTempLong(-(processorHasValue(p) ? p->getValue(PARI::CParameter::TEMP, true)->asLong() : 0));
                offset->notify();
            }
        }
        // Sent once for all patterns, under the pattern's id and not the combination's, and
        // regardless of the notify argument.
        notifyControlInputValueChanged(SEW_PATTERN_MIRROR_HORIZONTAL);
        return true;
    }
    MMU::CRcPtr<PARI::CParameter> existing = operand->getParameter();
    if (existing->getType() != parameter->getType()) return false;
    const PARI::CVariant* oldValue = existing->getValue(PARI::CParameter::TEMP, true);
    const PARI::CVariant* newValue = parameter->getValue(PARI::CParameter::TEMP, true);
    for (auto [value, side] : {std::pair{oldValue, " ) auf dem alten Parameter ist der pVariant == 0"},
                               std::pair{newValue, " ) auf dem neuen Parameter ist der pVariant == 0"}}) {
        if (value != nullptr) continue;
        trace(TCSI::TL_ERROR, std::string("CProcessor::setControlLinkValue( ") + parameter->getName() + side);
        TQX_FATAL();
    }
    // Only writes to TEMP are skipped when the value is the same. A default is written each time,
    // because the comparison uses the effective value, which a TEMP or USER value may cover.
    if (toTemp) {
        if (!force && PARI::CVariant::equalsAs(oldValue, newValue, static_cast<uint16_t>(parameter->getType()))) {
            return true;
        }
        existing->setTempValue(PARI::CVariant::clone(newValue));
    } else {
        existing->setDefaultValue(PARI::CVariant::clone(newValue));
    }
    if (update) operand->notify();
    if (notify) notifyControlInputValueChanged(id);
    return true;
}

// Stricter than the version without indices: the place and its link have to exist. The two unnamed
// flags have no effect. The link's observers are told even if the value stayed the same, and the
// processor's observers are not told.
bool CProcessor::setControlLinkValue(const CParameterPtr& parameter, int32_t patternIndex, int32_t segmentIndex,
                                     int32_t actionIndex, bool, bool, bool force, bool toTemp) {
    if (parameter.isNull() || myCombination.isNull()) return false;
    CElementPointer pointer(myCombination.get(), false);
    AElement* element = pointer.setIndices(patternIndex, segmentIndex, actionIndex);
    if (element == nullptr) return false;
    AElement::COperandPtr operand = element->findControlInput(parameter->getId());
    if (operand.isNull() || operand->getParameter().isNull()) return false;
    MMU::CRcPtr<PARI::CParameter> existing = operand->getParameter();
    if (existing->getType() != parameter->getType()) return false;
    const PARI::CVariant* oldValue = existing->getValue(PARI::CParameter::TEMP, true);
    const PARI::CVariant* newValue = parameter->getValue(PARI::CParameter::TEMP, true);
    TQX_CHECK(oldValue != nullptr && newValue != nullptr);
    if (toTemp) {
        if (force || !PARI::CVariant::equalsAs(oldValue, newValue, static_cast<uint16_t>(parameter->getType()))) {
            existing->setTempValue(PARI::CVariant::clone(newValue));
        }
    } else {
        existing->setDefaultValue(PARI::CVariant::clone(newValue));
    }
    operand->notify();
    return true;
}

// Has no shortcut for an equal range, so each successful call can send messages, as
// publishSewableRange() does.
bool CProcessor::setStateOutputRange(const CParameterPtr& parameter, bool notify, bool update) {
    if (parameter.isNull()) return false;
    const int32_t id = parameter->getId();
    AElement::COperandPtr operand = findOperand(id, false);
    if (operand.isNull() || operand->getParameter().isNull()) return false;
    MMU::CRcPtr<PARI::CParameter> existing = operand->getParameter();
    if (existing->getType() != parameter->getType()) return false;
    TQX_CHECK(existing->getMinValue() != nullptr && existing->getMaxValue() != nullptr);
    TQX_CHECK(parameter->getMinValue() != nullptr && parameter->getMaxValue() != nullptr);
    existing->setMinOverride(PARI::CVariant::clone(parameter->getMinValue()));
    existing->setMaxOverride(PARI::CVariant::clone(parameter->getMaxValue()));
    // The value is brought into the new range.
    if (const PARI::CVariant* value = existing->getValue(PARI::CParameter::TEMP, true); value != nullptr) {
        // Writes the effective value to TEMP, so a value that came from another layer is held in
        // TEMP afterwards. It is cloned first because the pointer refers to a value the parameter
        // itself owns.
        existing->setTempValue(PARI::CVariant::clone(value));
    }
    if (update) operand->notify();
    if (notify) notifyStateOutputRangeChanged(id);
    return true;
}

bool CProcessor::setStateOutputValue(const CParameterPtr& parameter, bool notify, bool update) {
    if (parameter.isNull()) return false;
    const int32_t id = parameter->getId();
    AElement::COperandPtr operand = findOperand(id, false);
    if (operand.isNull() || operand->getParameter().isNull()) return false;
    MMU::CRcPtr<PARI::CParameter> existing = operand->getParameter();
    if (existing->getType() != parameter->getType()) return false;
    const PARI::CVariant* oldValue = existing->getValue(PARI::CParameter::TEMP, true);
    const PARI::CVariant* newValue = parameter->getValue(PARI::CParameter::TEMP, true);
    TQX_CHECK(oldValue != nullptr && newValue != nullptr);
    // An equal value returns true without telling anyone. A caller that changes the live parameter
    // first and then passes it in would always end here, so changes have to be made on a clone.
    if (PARI::CVariant::equalsAs(oldValue, newValue, static_cast<uint16_t>(parameter->getType()))) return true;
    existing->setTempValue(PARI::CVariant::clone(newValue));
    if (update) operand->notify();
    if (notify) notifyStateOutputValueChanged(id);
    return true;
}

// The element clears its layer and collects the ids that were affected, and then just those are
// told. An id that is both a control input and a state output of the element is told as a control
// input only.
void CProcessor::clearLayerOnElement(AElement* element, int32_t layer, int32_t parameterId, bool traced) {
    if (element == nullptr) return;
    PARI::CRwParamSet cleared;
    element->clearPropertyLayer(layer, cleared, parameterId);
    if (traced && trace.isEnabled(TCSI::TL_INFO)) {
        std::string title;
        element->getTitle(title);
        trace(TCSI::TL_INFO, "");
        trace(TCSI::TL_INFO, "  " + title);
        trace(TCSI::TL_INFO, "");
    }
    PARI::IParameterSet::CIterator it;
    // getNextId() moves the iterator on, which is why the loop has no step of its own.
    for (cleared.begin(it); cleared.isValid(it);) {
        const int32_t id = cleared.getNextId(it);
        if (traced && trace.isEnabled(TCSI::TL_INFO)) {
            trace(TCSI::TL_INFO, std::string("    ") + PARI::CParamInfo::getName(static_cast<uint16_t>(id)));
        }
        if (AElement::COperandPtr input = element->getControlInput(id); !input.isNull()) {
            input->notify();
            notifyControlInputValueChanged(id);
        } else if (AElement::COperandPtr output = element->getStateOutput(id); !output.isNull()) {
            output->notify();
            notifyStateOutputValueChanged(id);
        }
    }
}

void CProcessor::reapplyRestrictedRange() {
    if (myCombination.isNull()) {
        trace(TCSI::TL_WARNING, "USP::CProcessor::clearParameterLayer()  myCombination is invalid!!!!!");
    } else {
        myCombination->checkProcessedRecursive(true, false);
    }
    if (CParameterPtr restricted = getControlInputParameter(SEW_RESTRICTED_RANGE_X); !restricted.isNull()) {
        setControlInputRange(restricted, true, true, false);
    }
}

// With patternIndex -1 the layer is cleared on the whole tree. Otherwise it is cleared on two
// links looked up from the walk, on the combination in combination mode, on the pattern and on one
// or all of its segments. A parameterId of 0 or more limits it to that id.
void CProcessor::clearParameterLayer(int32_t patternIndex, int32_t segmentIndex, int32_t layer, int32_t parameterId) {
    // Before process() this form does nothing and reports nothing, whereas a call for a single
    // pattern reports error 26.
    if (patternIndex == -1) {
        if (myProcessed && !myCombination.isNull()) {
            trace(TCSI::TL_INFO, "=====================================================");
            trace(TCSI::TL_INFO, std::string("clearParameterLayer( ") + layerName(layer) + " )");
            CElementPointer pointer(myCombination.get(), false);
            // Begins at the combination itself, which is what three indices of -1 stand for, and
            // next() then leads through the elements until it returns null.
            for (AElement* e = pointer.setIndices(-1, -1, -1); e != nullptr; e = pointer.next()) {
                clearLayerOnElement(e, layer, parameterId, true);
            }
            reapplyRestrictedRange();
        }
    } else if (!myProcessed) {
        reportError(26, "CProcessor::clearParameterLayer()");
        return;
    } else {
        for (int32_t id : {SEW_PERMANENT_REVERSE_Y, TQX_PRESSER_FOOT_PRESSURE}) {
            // A negative parameterId selects both links, any other only the one it names.
            if (parameterId >= 0 && parameterId != id) continue;
            AElement::COperandPtr operand = findOperand(id, true);
            if (operand.isNull() || operand->getParameter().isNull()) continue;
            operand->getParameter()->clearLayer(layer);
            operand->notify();
            notifyControlInputValueChanged(id);
        }
        if (isCombinationMode()) clearLayerOnElement(myCombination.get(), layer, parameterId, false);
        AElement* pattern = myCombination.isNull() ? nullptr : myCombination->getChild(patternIndex);
        clearLayerOnElement(pattern, layer, parameterId, false);
        if (pattern != nullptr) {
            // A negative segmentIndex clears all segments of the pattern. An index past the last
            // one clears none, and the pattern itself has already been cleared by then.
            if (segmentIndex < 0) {
                for (int32_t i = 0; i < pattern->getChildCount(); ++i) {
                    clearLayerOnElement(pattern->getChild(i), layer, parameterId, false);
                }
            } else if (segmentIndex < pattern->getChildCount()) {
                clearLayerOnElement(pattern->getChild(segmentIndex), layer, parameterId, false);
            }
        }
        reapplyRestrictedRange();
    }
    if (!myCombination.isNull()) traceMissingUserSettings(myCombination.get());
}

bool CProcessor::saveParameterLayerTempToUser() {
    if (myCombination.isNull()) {
        trace(TCSI::TL_WARNING, "USP::CProcessor::saveParameterLayerTempToUser()   myCombination.isNull()");
        return false;
    }
    CElementPointer pointer(myCombination.get(), false);
    AElement* element = pointer.setIndices(-1, -1, -1);
    if (element == nullptr) return false;
    // Goes over each element that the pointer reaches, starting with the combination, so settings
    // made during sewing become user settings on all levels.
    for (; element != nullptr; element = pointer.next()) element->saveParameterLayerTempToUser();
    if (CParameterPtr has = getStateOutputParameter(SEW_PATTERN_HAS_USER_SETTINGS); !has.isNull()) {
        // The flag is changed on a clone because setStateOutputValue() compares with the live
        // parameter. Changed in place, old and new value would be equal and nobody would be told.
        CParameterPtr copy(has->clone());
        copy->setTempBool(myCombination->hasUserSettings());
        setStateOutputValue(copy, true, true);
    }
    return true;
}

// Takes the processor's own links back to their defaults: without TEMP and USER the DEFAULT layer
// shows again, and the original limits return. The observers are told directly, so even while
// notifications are switched off; the links' own observers are not.
void CProcessor::resetProcessorControlInputs() {
    for (auto& [id, operand] : myControlInputs) {
        if (operand.isNull() || operand->getParameter().isNull()) continue;
        CParameterPtr parameter = operand->getParameter();
        parameter->clearLayer(PARI::CParameter::TEMP);
        parameter->clearLayer(PARI::CParameter::USER);
        parameter->clearMinOverride();
        parameter->clearMaxOverride();
        for (Observer* o : myControlInputObservers) o->notifyChangeValue(id);
    }
}

// The counterpart for state outputs, with the same layers and limits cleared. Defaults changed by
// setDefaultValue() are not undone.
void CProcessor::resetProcessorStateOutputs() {
    for (auto& [id, operand] : myStateOutputs) {
        if (operand.isNull() || operand->getParameter().isNull()) continue;
        CParameterPtr parameter = operand->getParameter();
        parameter->clearLayer(PARI::CParameter::TEMP);
        parameter->clearLayer(PARI::CParameter::USER);
        parameter->clearMinOverride();
        parameter->clearMaxOverride();
        for (Observer* o : myStateOutputObservers) o->notifyChangeValue(id);
    }
}

// Tells the observers which links go out of reach, come into reach or change their value when the
// walk moves, and then publishes the new indices. With notifications switched off it returns at
// once, so the index outputs keep their old values as well. Nothing happens either when both
// positions are on the same element.
void CProcessor::switchPosition(const CElementPointer& from, const CElementPointer& to) {
    if (!myNotificationsEnabled) return;
    AElement* oldElement = from.getElement();
    AElement* newElement = to.getElement();
    if (oldElement == newElement) return;
    // Links on or above the common ancestor apply to both positions and are not told. From the
    // last stitch of segment 0 to the first of segment 1 in the same pattern, the ancestor is the
    // pattern, so each path holds a stitch and its segment.
    AElement* ancestor = from.getCommonAncestor(to);
    // The step to a sibling, neither with links of its own (the walk's step from stitch to stitch):
    // no scope is left or entered.
    auto unlinkedChild = [ancestor](const AElement* e) {
        return e != nullptr && e->getOwner() == ancestor && e->getControlInputs().empty() &&
               e->getStateOutputs().empty();
    };
    if (unlinkedChild(oldElement) && unlinkedChild(newElement)) {
        publishPosition();
        return;
    }
    // The member vectors keep their storage; a nested switch (from an
    // observer) works on vectors of its own.
    std::vector<AElement*> oldPath = std::move(myOldPath);
    std::vector<AElement*> newPath = std::move(myNewPath);
    oldPath.clear();
    newPath.clear();
    bool linked = false;
    // The paths run from the inside out. The lookup in linkOf relies on this order, and so does
    // the reversed loop for entering scopes.
    for (AElement* e = oldElement; e != nullptr && e != ancestor; e = e->getOwner()) {
        oldPath.push_back(e);
        linked = linked || !e->getControlInputs().empty() || !e->getStateOutputs().empty();
    }
    for (AElement* e = newElement; e != nullptr && e != ancestor; e = e->getOwner()) {
        newPath.push_back(e);
        linked = linked || !e->getControlInputs().empty() || !e->getStateOutputs().empty();
    }
    if (!linked) {
        // No scope is left or entered: between siblings without links of their own.
    } else if (myScopePerElement) {
        // This mode tells each link of each element without comparing: old scopes are left from
        // the inside out, so a stitch goes before its segment.
        for (AElement* e : oldPath) {
            for (const auto& link : e->getControlInputs()) {
                notifyControlInputScopeChanged(link.first);
                notifyControlInputScopeLeft(link.first);
            }
            for (const auto& link : e->getStateOutputs()) {
                notifyStateOutputScopeChanged(link.first);
                notifyStateOutputScopeLeft(link.first);
            }
        }
        // Entered in the opposite order, from the outside in, so a segment's scopes are open
        // before those of its stitch.
        for (auto it = newPath.rbegin(); it != newPath.rend(); ++it) {
            for (const auto& link : (*it)->getControlInputs()) {
                notifyControlInputScopeChanged(link.first);
                notifyControlInputScopeEntered(link.first);
            }
            for (const auto& link : (*it)->getStateOutputs()) {
                notifyStateOutputScopeChanged(link.first);
                notifyStateOutputScopeEntered(link.first);
            }
        }
    } else {
        PARI::CParamIdKeySet oldInputs;
        PARI::CParamIdKeySet newInputs;
        PARI::CParamIdKeySet oldOutputs;
        PARI::CParamIdKeySet newOutputs;
        // The other mode merges each path into sets of ids, so an id that several elements of a
        // path link is told once. An id on both paths is told only if its value differs: two
        // segments that both link it with the same value cause no message.
        for (AElement* e : oldPath) {
            keysOf(e->getControlInputs(), oldInputs);
            keysOf(e->getStateOutputs(), oldOutputs);
        }
        for (AElement* e : newPath) {
            keysOf(e->getControlInputs(), newInputs);
            keysOf(e->getStateOutputs(), newOutputs);
        }
        // The nearest element of a path that has the link.
        auto linkOf = [](const std::vector<AElement*>& path, int32_t id, bool input) {
            for (AElement* e : path) {
                AElement::COperandPtr operand = input ? e->getControlInput(id) : e->getStateOutput(id);
                if (!operand.isNull()) return operand;
            }
            return AElement::COperandPtr();
        };
        auto changed = [&](int32_t id, bool input) {
            AElement::COperandPtr a = linkOf(oldPath, id, input);
            AElement::COperandPtr b = linkOf(newPath, id, input);
            TQX_CHECK(!a.isNull() && !b.isNull() && !a->getParameter().isNull() && !b->getParameter().isNull());
            // The new value's type decides how the two are compared. If the new link has no value,
            // the 0 does not matter, because sameValue() returns false before it uses the type,
            // and the id counts as changed.
            const PARI::CVariant* value = b->getParameter()->getValue(PARI::CParameter::TEMP, true);
            const uint16_t type = value != nullptr ? value->getType() : 0;
            return !sameValue(a->getParameter(), b->getParameter(), type);
        };
        std::vector<int32_t> ids;
        (oldInputs & newInputs).toVector(ids);
        for (int32_t id : ids) {
            if (changed(id, true)) notifyControlInputScopeChanged(id);
        }
        (oldOutputs & newOutputs).toVector(ids);
        for (int32_t id : ids) {
            if (changed(id, false)) notifyStateOutputScopeChanged(id);
        }
        (oldInputs - newInputs).toVector(ids);
        // An input that the processor also links itself does not disappear when the element is
        // left: lookups fall back to the processor's own link. The observers therefore hear of a
        // change and not of an exit.
        for (int32_t id : ids) {
            if (myControlInputs.find(id) != myControlInputs.end()) {
                notifyControlInputScopeChanged(id);
            } else {
                notifyControlInputScopeLeft(id);
            }
        }
        (oldOutputs - newOutputs).toVector(ids);
        for (int32_t id : ids) notifyStateOutputScopeLeft(id);
        (newInputs - oldInputs).toVector(ids);
        for (int32_t id : ids) notifyControlInputScopeEntered(id);
        (newOutputs - oldOutputs).toVector(ids);
        for (int32_t id : ids) notifyStateOutputScopeEntered(id);
    }
    // Gives the storage back for the next switch. If a nested switch has put its own vectors there
    // in the meantime, they are replaced.
    myOldPath = std::move(oldPath);
    myNewPath = std::move(newPath);
    // Comes after the scope messages, so observers hear of the new scopes before the new indices.
    publishPosition();
}

// ---- The elements' notifier -----------------------------------------------

namespace {

// One index of 0 or more is enough to name a place. With all three at -1 the callers below use the
// walk's position instead.
bool positionGiven(int32_t pattern, int32_t segment, int32_t action) {
    return pattern >= 0 || segment >= 0 || action >= 0;
}

}  // namespace

void CProcessor::CParameterNotifierAdapter::changeRange(const CParameterPtr& parameter, bool tellObservers,
                                                        bool notifyLink, int32_t pattern, int32_t segment,
                                                        int32_t action) {
    // The last argument leaves force off, so elements may send the same range repeatedly without
    // causing messages. With a place given, a missing link there still falls back to the walk's.
    if (positionGiven(pattern, segment, action)) {
        itsProcessor->setControlInputRange(parameter, pattern, segment, action, tellObservers, notifyLink, false);
    } else {
        itsProcessor->setControlInputRange(parameter, tellObservers, notifyLink, false);
    }
}

bool CProcessor::CParameterNotifierAdapter::setControlLinkValue(const CParameterPtr& parameter, bool tellObservers,
                                                                bool notifyLink, int32_t pattern, int32_t segment,
                                                                int32_t action, int32_t kind) {
    // TEMP goes to the TEMP layer and each other kind to DEFAULT. With a place given, the
    // processor's method ignores tellObservers and notifyLink.
    const bool toTemp = kind == PARI::CParameter::TEMP;
    if (positionGiven(pattern, segment, action)) {
        return itsProcessor->setControlLinkValue(parameter, pattern, segment, action, tellObservers, notifyLink, false,
                                                 toTemp);
    }
    return itsProcessor->setControlLinkValue(parameter, tellObservers, notifyLink, false, toTemp);
}

void CProcessor::CParameterNotifierAdapter::changeParameter(const CParameterPtr& parameter, bool tellObservers,
                                                            bool notifyLink, int32_t pattern, int32_t segment,
                                                            int32_t action) {
    // State outputs are set only at the walk's own position, so a call that names a place breaks
    // the contract and trips the check.
    TQX_CHECK(!positionGiven(pattern, segment, action));
    itsProcessor->setStateOutputValue(parameter, tellObservers, notifyLink);
}

void CProcessor::CParameterNotifierAdapter::notifyValueChanged(int32_t parameterId) {
    itsProcessor->notifyStateOutputValueChanged(parameterId);
}

}  // namespace USP
