/*
 * Edits the sewing combination by sending named commands to the element tree editor, after first
 * selecting the element they act on. Inserting reads a stitch into the packer, adapts a copy of
 * each pattern and adds the allowed ones; removing works on pattern indexes. Both refresh the
 * combination's own properties after changing the tree. To make the change take effect, the edited
 * combination is loaded into the stitch manager, the processor is rewound and the user callback
 * notified, in that order.
 */
#include "usp/cswccombinationsupplier.h"

#include "exmi/ctqx_datanotfound.h"
#include "exmi/iexmmgr.h"
#include "fatal/assertionfailed.h"
#include "pari/cvariant.h"
#include "pari/paramids.h"
#include "plai/ipersistencemgr.h"
#include "sddi/cdevicecatalogreader.h"
#include "usp/cargument.h"
#include "usp/cargumentmap.h"
#include "usp/celementtreeeditor.h"
#include "usp/celementtreepacker.h"
#include "usp/cprocessor.h"
#include "usp/cpropertystream.h"
#include "usp/cuspmanager.h"
#include "usp/istitchmanager.h"
#include "usp/uspparamids.h"
#include "usp/usptrace.h"
#include "uspi/iuniversalsewingprocessorusercb.h"

namespace USP {

namespace {

using ArgumentPtr = MMU::CRcPtr<CArgument>;
using ParameterPtr = CSwcCombinationSupplier::ParameterPtr;

constexpr uint16_t kRepeatCount = PARI::SEW_COMBINATION_REPEAT_COUNT;
constexpr uint16_t kMirrorHorizontal = PARI::SEW_COMBINATION_MIRROR_HORIZONTAL;
constexpr uint16_t kElementPatternIndex = PARI::SEW_ELEMENT_PATTERN_INDEX;
constexpr uint16_t kAllowedInCombination = PARI::SEW_PATTERN_IS_ALLOWED_IN_COMBINATION_MODE;
// The largest int32_t. It becomes both value and upper limit of the maximum speed made for a
// pattern when neither the pattern nor the combination has one.
constexpr int32_t kMaxSpeedLimit = 2147483647;
constexpr uint16_t kCombinationNumber = PARI::SEW_COMBINATION_NUMBER;

bool supplierHasValue(const ParameterPtr& parameter) {
    return !parameter.isNull() && !parameter->isValueNull(PARI::CParameter::TEMP, true);
}

// Call only after supplierHasValue() has returned true, as the parameter and its TEMP value are
// both dereferenced unchecked.
double supplierValue(const ParameterPtr& parameter) {
    return parameter->getValue(PARI::CParameter::TEMP, true)->asDouble();
}

// A null value gives a parameter that carries just its id, which is enough to name a property for
// removal or to tell the user callback that it has no value.
ParameterPtr newParameter(uint16_t id, PARI::CVariant* value, PARI::CVariant* lower, PARI::CVariant* upper) {
    auto* parameter = new PARI::CParameter(id, value, lower, upper);
    TQX_CHECK(parameter != nullptr);
    return ParameterPtr(parameter);
}

// A copy of the parameter with the value in the layer.
ParameterPtr copyWith(const ParameterPtr& parameter, PARI::CVariant* value, int32_t layer) {
    ParameterPtr copy(parameter->clone());
    // Any layer other than DEFAULT ends up in TEMP.
    if (layer == PARI::CParameter::DEFAULT) {
        copy->setDefaultValue(value);
    } else {
        copy->setTempValue(value);
    }
    return copy;
}

// Settings a stitch brings along that a pattern of a combination carries itself.
void preparePatternForCombination(AElement& pattern, int32_t combinationNumber) {
    // A pattern that already has a number keeps it. Otherwise a combination number of 42 is taken
    // over, while 0 or -1 gives a number parameter without a value.
    if (!supplierHasValue(pattern.getProperty(SEW_PATTERN_NUMBER))) {
        pattern.setProperty(
            combinationNumber > 0
                ? newParameter(SEW_PATTERN_NUMBER, new PARI::CVariant(combinationNumber), nullptr, nullptr)
                : newParameter(SEW_PATTERN_NUMBER, nullptr, nullptr, nullptr));
    }
    const ParameterPtr tension = pattern.getProperty(SEW_THREAD_TENSION);
    // The tension's DEFAULT value is saved, not the current TEMP one, and only while no backup
    // exists, so a repeated call keeps the first backup. Limits are copied as new float values,
    // and a missing limit stays missing.
    if (!tension.isNull() && pattern.getProperty(SEW_THREAD_TENSION_BACKUP).isNull() && supplierHasValue(tension)) {
        auto limit = [](const PARI::CVariant* value) {
            return value == nullptr ? nullptr : new PARI::CVariant(static_cast<float>(value->asDouble()));
        };
        pattern.setProperty(newParameter(
            SEW_THREAD_TENSION_BACKUP,
            new PARI::CVariant(static_cast<float>(tension->getValue(PARI::CParameter::DEFAULT, true)->asDouble())),
            limit(tension->getMinValue()), limit(tension->getMaxValue())));
    }
}

// The first segment's offset and scales become the defaults of the pattern's own.
void takeSegmentDefaults(AElement& pattern) {
    const std::pair<int32_t, int32_t> pairs[] = {{SEW_SEGMENT_OFFSET_X, SEW_PATTERN_OFFSET_X},
                                                 {SEW_SEGMENT_SCALE_X, SEW_PATTERN_SCALE_X},
                                                 {SEW_SEGMENT_SCALE_Y, SEW_PATTERN_SCALE_Y}};
    for (const auto& [segmentId, patternId] : pairs) {
        ParameterPtr fromSegment;
        // The search stops at the first segment that has the property at all; if that one holds no
        // value, later segments are not tried and the pattern keeps its own default.
        for (int32_t i = 0; i < pattern.getChildCount() && fromSegment.isNull(); ++i) {
            if (AElement* segment = pattern.getChild(i)) fromSegment = segment->getProperty(segmentId);
        }
        const ParameterPtr own = pattern.getProperty(patternId);
        if (!supplierHasValue(fromSegment) || !fromSegment->isLayerSet(PARI::CParameter::DEFAULT) ||
            !supplierHasValue(own)) {
            continue;
        }
        const float value = static_cast<float>(fromSegment->getValue(PARI::CParameter::DEFAULT, true)->asDouble());
        // Only the DEFAULT layer is overwritten: a segment scale of 1.5 becomes the pattern's
        // default scale 1.5. The old property is removed before the changed copy is set.
        ParameterPtr copy = copyWith(own, new PARI::CVariant(value), PARI::CParameter::DEFAULT);
        pattern.removeProperty(patternId);
        pattern.setProperty(copy);
    }
}

// A stitch inserted into a combination does not stop at its end.
void clearBreakAtEnd(AElement& element) {
    const ParameterPtr breakAtEnd = element.getProperty(SEW_BREAK_AT_END);
    if (!supplierHasValue(breakAtEnd)) return;
    element.removeProperty(SEW_BREAK_AT_END);
    // The zero goes into TEMP, so the stitch's own default is not overwritten.
    element.setProperty(copyWith(breakAtEnd, new PARI::CVariant(0), PARI::CParameter::TEMP));
}

bool apply(const char* name, CArgumentMap& arguments) {
    return CUspManager::instance()->getElementTreeEditor()->applyCommand(name, arguments, false);
}

}  // namespace

// getEmptyCombination() clears the editor's tree, so constructing a supplier discards the patterns
// being edited whenever either member starts out null. The qualified call fits the language rule
// that overrides of a derived class cannot run during base construction.
CSwcCombinationSupplier::CSwcCombinationSupplier(IStitchManager* stitchManager) : itsIStitchManager(stitchManager) {
    TQX_CHECK(stitchManager != nullptr);
    if (myCombination.isNull()) myCombination = CSwcCombinationSupplier::getEmptyCombination();
    if (myLoadedCombination.isNull()) myLoadedCombination = CSwcCombinationSupplier::getEmptyCombination();
}

// May return to the caller: without an exception manager the text is only traced and the exception
// deleted here. Callers therefore need their own return after it.
void CSwcCombinationSupplier::raise(const char* text) {
    auto* exception = new EXMI::CTQX_DataNotFound(text, 1, 0);
    if (EXMI::IExmMGR* exceptions = EXMI::IExmMGR::instance()) {
        exceptions->throwException(exception);
    } else {
        trace(TCSI::TL_ERROR, text);
        delete exception;
    }
}

// Sets the editor's current selection, which the commands that follow act on because they carry no
// element indexes themselves. An index of -1 leaves that level open: (2, -1, -1) selects pattern
// 2, and (-1, -1, -1) the combination itself.
void CSwcCombinationSupplier::selectIndexedElement(int32_t pattern, int32_t segment, int32_t action) {
    CArgumentMap arguments;
    arguments.add(ArgumentPtr(new CArgument("PatternIndex", pattern)));
    arguments.add(ArgumentPtr(new CArgument("SegmentIndex", segment)));
    arguments.add(ArgumentPtr(new CArgument("ActionIndex", action)));
    if (!apply("select indexed element", arguments)) {
        trace(TCSI::TL_INFO, " USP ----> getElementTreeEditor()->applyCommand   failed");
    }
}

void CSwcCombinationSupplier::removeElement(int32_t pattern, int32_t segment, int32_t action) {
    selectIndexedElement(pattern, segment, action);
    CArgumentMap arguments;
    if (!apply("remove element", arguments)) {
        trace(TCSI::TL_INFO,
              " USP ----> getElementTreeEditor()->applyCommand( \"remove element\", Args, false ) failed");
    }
}

// The selection must come first, as the command's arguments name only the property. With all three
// indexes -1 the property lands on the combination.
void CSwcCombinationSupplier::addProperty(const ParameterPtr& property, int32_t pattern, int32_t segment,
                                          int32_t action) {
    selectIndexedElement(pattern, segment, action);
    CArgumentMap arguments;
    arguments.add(ArgumentPtr(new CArgument("SelectedProperty", property)));
    apply("add property", arguments);
}

void CSwcCombinationSupplier::removeProperty(const ParameterPtr& property, int32_t pattern, int32_t segment,
                                             int32_t action) {
    selectIndexedElement(pattern, segment, action);
    CArgumentMap arguments;
    arguments.add(ArgumentPtr(new CArgument("SelectedProperty", property)));
    apply("remove property", arguments);
}

void CSwcCombinationSupplier::insertPattern(ElementPtr element, int32_t position) {
    // Selecting the combination makes the new element one of its patterns; the position is then an
    // index among them, 0 being the front.
    selectIndexedElement(-1, -1, -1);
    CArgumentMap arguments;
    arguments.add(ArgumentPtr(new CArgument("NewElement", element)));
    arguments.add(ArgumentPtr(new CArgument("Position", position)));
    apply("add element", arguments);
    refreshCombinationProperties();
}

void CSwcCombinationSupplier::resetTree() {
    CArgumentMap arguments;
    if (!apply("reset", arguments)) {
        trace(TCSI::TL_INFO, " USP ----> getElementTreeEditor()->applyCommand( \"reset\", Args, false ) failed");
    }
}

void CSwcCombinationSupplier::removePatternsUpTo(int32_t last) {
    // Runs from the highest index down, because a removal moves the later patterns forward. With
    // last 2 it removes 2, 1 and 0; a last of -1 removes nothing.
    for (int32_t i = last; i >= 0; --i) removeElement(i, -1, -1);
}

// Leaves a combination without patterns but with its own properties reset: repeat count 0 in the
// range 0 to 9, no horizontal mirroring, and an orientation angle of 0 within 0 to 360.
void CSwcCombinationSupplier::clearCombination() {
    ElementPtr combination = CUspManager::instance()->getElementTreeEditor()->getCombination();
    if (!combination.isNull()) {
        for (int32_t n = combination->getChildCount(); n > 0; --n) removeElement(n - 1, -1, -1);
    } else {
        // Without a combination there are no children to count, so the tree is reset first and the
        // pattern at index 0 is then removed.
        resetTree();
        removeElement(0, -1, -1);
    }
    addProperty(newParameter(kRepeatCount, new PARI::CVariant(0), new PARI::CVariant(0), new PARI::CVariant(9)), -1, -1,
                -1);
    addProperty(
        newParameter(kMirrorHorizontal, new PARI::CVariant(false), new PARI::CVariant(false), new PARI::CVariant(true)),
        -1, -1, -1);
    addProperty(newParameter(SEW_COMBINATION_ORIENTATION_ANGLE, new PARI::CVariant(0.0F), new PARI::CVariant(0.0F),
                             new PARI::CVariant(360.0F)),
                -1, -1, -1);
}

// Not a plain getter: the patterns in the editor are gone after this call.
CSwcCombinationSupplier::ElementPtr CSwcCombinationSupplier::getEmptyCombination() {
    trace(TCSI::TL_INFO, "CSwcCombiModeCombinationSupplier::getEmptyCombination()");
    clearCombination();
    return CUspManager::instance()->getElementTreeEditor()->getCombination();
}

void CSwcCombinationSupplier::getCombinationTitle(std::string& title) {
    ElementPtr combination = getCombination();
    if (!combination.isNull()) combination->getTitle(title);
}

uint16_t CSwcCombinationSupplier::getCombinationObjectId() {
    ElementPtr combination = getCombination();
    return combination.isNull() ? 0 : combination->getObjectId();
}

// The result is null in every case; callers get the effect of clearing the layer, not a pattern.
CSwcCombinationSupplier::ElementPtr CSwcCombinationSupplier::clearParameterLayerForCurrentPattern(int32_t layer,
                                                                                                  int32_t parameterId) {
    clearParameterLayer(layer, true, parameterId);
    return ElementPtr();
}

bool CSwcCombinationSupplier::copyPattern(const ElementPtr& combination, ElementPtr& pattern, int32_t index) {
    TQX_CHECK(!combination.isNull());
    // An index outside the children leaves pattern as it was passed in. The result only tells
    // whether pattern is non-null, so pass a null pointer when it has to report that a copy was
    // made.
    AElement* source = index >= 0 && index < combination->getChildCount() ? combination->getChild(index) : nullptr;
    if (source != nullptr) pattern = source->makeDeepCopy();
    return !pattern.isNull();
}

// Returning false for an index without a pattern is what ends the insertion loop in
// loadAndInsertPattern().
bool CSwcCombinationSupplier::copyPackedPattern(IElementTreePacker* packer, ElementPtr& pattern, int32_t index) {
    TQX_CHECK(packer != nullptr);
    pattern = packer->getPatternCopy(index);
    return !pattern.isNull();
}

// Negates the TEMP X offset of the pattern and of each of its segments, so 3.5 becomes -3.5.
// Elements without an offset value are passed over. A second call would turn the offsets back.
void CSwcCombinationSupplier::mirrorPatternOffsets(AElement* pattern) {
    auto mirror = [](AElement* element, int32_t id) {
        ParameterPtr offset = element->getProperty(id);
        if (!supplierHasValue(offset)) return;
        offset->setTempFloat(static_cast<float>(-supplierValue(offset)));
        element->setProperty(offset);
    };
    mirror(pattern, SEW_PATTERN_OFFSET_X);
    for (int32_t i = 0; i < pattern->getChildCount(); ++i) {
        if (AElement* segment = pattern->getChild(i)) mirror(segment, SEW_SEGMENT_OFFSET_X);
    }
}

void CSwcCombinationSupplier::loadAndInsertPattern(const ReaderPtr& reader, int32_t patternIndex, UserCB* user,
                                                   std::list<ParameterPtr>* keptParameters) {
    trace(TCSI::TL_INFO, " ******************* CSwcCombinationSupplier::loadAndInsertPattern()");
    // patternIndex names the pattern to insert behind. In an empty combination it is forced to -1,
    // so the first insertion goes to position 0.
    if (isCombinationEmpty()) patternIndex = -1;
    CElementTreePacker* packer = CUspManager::instance()->getElementTreePacker();
    TQX_CHECK(packer != nullptr);
    if (reader.isNull() || !reader->readObject(*packer)) {
        raise("Selected Stitch not found");
        return;
    }
    // Settings stored under the stitch's object id are laid over the packer's TEMP layer. This has
    // to happen before patterns are copied out, or the copies would lack them. Without a store or
    // a stored object the stitch stays as read.
    if (PLAI::IPersistenceMGR* store = PLAI::IPersistenceMGR::getInstance()) {
        CPropertyStream settings;
        settings.setObjectId(packer->getObjectId());
        if (store->loadObject(settings)) settings.applyLayer(*packer, PARI::CParameter::TEMP);
    }
    ElementPtr combination = getEditedCombination();
    // Without a user callback nothing is inserted, though the stitch has already been read into
    // the packer.
    if (user != nullptr && !combination.isNull()) {
        const ParameterPtr mirrorFlag = combination->getProperty(kMirrorHorizontal);
        const bool mirror = supplierHasValue(mirrorFlag) && supplierValue(mirrorFlag) != 0.0;
        ParameterPtr maxSpeed = combination->getProperty(SEW_MAX_SPEED);
        // Stays -1 when the packed combination has no number, which preparePatternForCombination()
        // turns into a number parameter without a value.
        int32_t combinationNumber = -1;
        if (ElementPtr packed = packer->getCombination(); !packed.isNull()) {
            const ParameterPtr number = packed->getProperty(kCombinationNumber);
            if (supplierHasValue(number)) combinationNumber = static_cast<int32_t>(supplierValue(number));
        }
        ElementPtr pattern;
        for (int32_t i = 0; copyPackedPattern(packer, pattern, i); ++i) {
            preparePatternForCombination(*pattern, combinationNumber);
            if (!pattern->hasProperty(SEW_MAX_SPEED)) {
                // The default limit is made at most once and then reused for the remaining
                // patterns. Each pattern gets its own clone, so changing one does not alter the
                // others.
                if (!supplierHasValue(maxSpeed)) {
                    maxSpeed = newParameter(SEW_MAX_SPEED, new PARI::CVariant(kMaxSpeedLimit), new PARI::CVariant(100),
                                            new PARI::CVariant(kMaxSpeedLimit));
                }
                pattern->setProperty(ParameterPtr(maxSpeed->clone()));
            }
            takeSegmentDefaults(*pattern);
            const ParameterPtr allowed = pattern->getProperty(kAllowedInCombination);
            // A missing permission counts as not allowed. Skipping leaves patternIndex alone, so
            // the next accepted pattern closes up without a gap.
            if (!supplierHasValue(allowed) || supplierValue(allowed) == 0.0) continue;
            if (mirror) mirrorPatternOffsets(pattern.get());
            clearBreakAtEnd(*pattern);
            for (int32_t k = 0; k < pattern->getChildCount(); ++k) {
                if (AElement* segment = pattern->getChild(k)) clearBreakAtEnd(*segment);
            }
            // Missing properties are filled in before the kept parameters are applied, so that a
            // kept value replaces a filled-in one and not the other way round.
            pattern->addMissingProperties();
            if (keptParameters != nullptr) {
                for (const ParameterPtr& kept : *keptParameters) {
                    if (!supplierHasValue(kept)) continue;
                    // Kept parameters override what the stitch brought along; those without a
                    // value are ignored, leaving the stitch's own setting.
                    pattern->removeProperty(kept->getId());
                    pattern->setProperty(ParameterPtr(kept->clone()));
                }
            }
            // With patternIndex 1 and two accepted patterns, they go to positions 2 and 3 and
            // patternIndex ends at 3, the last one inserted.
            insertPattern(pattern, patternIndex + 1);
            ++patternIndex;
        }
    }
    // Fetched again after the insertions. The processor is rewound only after the new combination
    // is loaded, so that patternIndex refers to the new patterns, and the user is notified last.
    // This also runs when every pattern was skipped.
    combination = getEditedCombination();
    if (user != nullptr && !combination.isNull()) {
        itsIStitchManager->loadNewCombination(combination, user, patternIndex);
        CUspManager::instance()->getProcessor()->rewind(patternIndex, 0, -1);
        user->forceNotification();
    }
}

// Changes the tree alone: unlike removePatternFromCombination() it neither refreshes the
// combination's properties nor reloads the processor, and it does not check the index against the
// pattern count.
bool CSwcCombinationSupplier::removePattern(int32_t patternIndex) {
    if (isCombinationEmpty()) {
        trace(TCSI::TL_INFO, " <<removePatternFromCombination>> failed - the combination is already empty !!!");
        return false;
    }
    removeElement(patternIndex, -1, -1);
    return true;
}

// Removes one pattern, or all of them for a negative index, and keeps patternIndex on a pattern
// that still exists for the rewind at the end. Returns false for an empty combination, an unknown
// highest index or an index above it; by the last two the processor has already been rewound.
bool CSwcCombinationSupplier::removePatternFromCombination(int32_t patternIndex, UserCB* user, bool deferReload) {
    if (isCombinationEmpty()) {
        trace(TCSI::TL_INFO, " <<removePatternFromCombination>> failed - the combination is already empty !!!");
        return false;
    }
    CProcessor* processor = CUspManager::instance()->getProcessor();
    processor->rewind(-1, -1, -1);
    // The highest pattern index: the upper limit of the processor's pattern
    // index output, or the edited combination's last pattern without one.
    int32_t maxPatternIdx = -1;
    const ParameterPtr index = processor->getStateOutputParameter(kElementPatternIndex);
    if (!index.isNull() && index->getMaxValue() != nullptr) {
        maxPatternIdx = static_cast<int32_t>(index->getMaxValue()->asDouble());
    } else {
        ElementPtr edited = getEditedCombination();
        if (edited.isNull()) {
            trace(TCSI::TL_WARNING, "  kein ControlLink für  PARI::SEW_ELEMENT_PATTERN_INDEX  vorhanden!!!");
            return false;
        }
        maxPatternIdx = edited->getChildCount() - 1;
    }
    // A negative index, or index 0 when it is the only pattern, empties the combination.
    // maxPatternIdx is set to 0 rather than -1 so that the reload condition below still holds.
    if (patternIndex < 0 || (patternIndex == 0 && maxPatternIdx == 0)) {
        removePatternsUpTo(maxPatternIdx);
        maxPatternIdx = 0;
    } else if (patternIndex < maxPatternIdx) {
        // The following pattern moves into the gap, so patternIndex stays: removing 1 of 0 to 2
        // leaves the former pattern 2 at index 1.
        removeElement(patternIndex, -1, -1);
        --maxPatternIdx;
    } else if (patternIndex == maxPatternIdx) {
        // Nothing follows the last pattern, so the index moves to its predecessor: removing 2 of 0
        // to 2 ends with both values at 1.
        removeElement(patternIndex, -1, -1);
        --patternIndex;
        --maxPatternIdx;
    } else {
        trace(TCSI::TL_WARNING,
              "CSwcCombinationSupplier::removePatternFromCombination( aPatternIdx = " + std::to_string(patternIndex) +
                  " )   maxPatternIdx = " + std::to_string(maxPatternIdx) +
                  " -->  SWC - Selection was out of range !!!");
        return false;
    }
    refreshCombinationProperties();
    ElementPtr combination = getEditedCombination();
    // With deferReload the tree is already changed, but the stitch manager, processor and user
    // callback are left for the caller to bring up to date.
    if (user != nullptr && !combination.isNull() && maxPatternIdx >= 0 && !deferReload) {
        // Only a request to remove everything arrives here with a negative index; the rewind then
        // uses pattern 0.
        if (patternIndex < 0) patternIndex = 0;
        itsIStitchManager->loadNewCombination(combination, user, -1);
        processor->rewind(patternIndex, 0, -1);
        user->forceNotification();
    }
    return true;
}

// Brings the combination's own state in line with its pattern count after an insertion or removal.
// Without patterns, starting is disabled and the orientation angle withdrawn; with patterns, an
// angle is supplied if there is none.
void CSwcCombinationSupplier::refreshCombinationProperties() {
    ElementPtr combination = getEditedCombination();
    if (combination.isNull()) return;
    const int32_t n = combination->getChildCount();
    UserCB* user = itsIStitchManager->getItsIUniversalSewingProcessorUserCB();
    // The repeat count's link value goes back through the processor's control
    // links, which it does not offer yet.
    if (n == 0 && user != nullptr) user->disableStart();
    if (n > 0) {
        // An angle that already has a value is kept, so inserting another pattern does not turn
        // the combination back to 0.
        if (!supplierHasValue(combination->getProperty(SEW_COMBINATION_ORIENTATION_ANGLE))) {
            addProperty(newParameter(SEW_COMBINATION_ORIENTATION_ANGLE, new PARI::CVariant(0.0F),
                                     new PARI::CVariant(0.0F), new PARI::CVariant(360.0F)),
                        -1, -1, -1);
        }
    } else {
        removeProperty(newParameter(SEW_COMBINATION_ORIENTATION_ANGLE, nullptr, nullptr, nullptr), -1, -1, -1);
        if (user != nullptr) {
            // The parameter is sent without a value, telling the user callback that the angle no
            // longer applies.
            user->sendParameterChanged(newParameter(SEW_COMBINATION_ORIENTATION_ANGLE, nullptr, nullptr, nullptr));
        }
    }
}

void CSwcCombinationSupplier::commitTemporarySettings() {
    // Takes the processor's combination, whereas the editing methods above work on the edited one.
    ElementPtr combination = CUspManager::instance()->getProcessor()->getCombination();
    prepareCombinationForStore(combination);
    // Copying every element's TEMP values into its USER layer is the
    // processor's layer work, which it does not offer yet.
}

}  // namespace USP
