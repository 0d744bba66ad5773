/*
 * Builds and keeps two maps from parameter id to an operand link, one for control inputs and one
 * for state outputs. initialize fills them from the built-in tables and setDefaults from two
 * parameter sets; either call drops what was there before. Lookups hand out the stored link
 * itself, not a copy, so a change made through it is seen by others who look up the same id. The
 * instance is created and initialised on first request.
 */
#include "usp/cmachinedefaultfactory.h"

#include "pari/creadparamset.h"
#include "pari/cvariant.h"
#include "pari/paramids.h"
#include "usp/cmachinecontrollink.h"

namespace USP {

namespace {

CMachineDefaultFactory* machineFactoryInstance = nullptr;

enum class EType { BOOL, LONG, FLOAT };

// The numbers are floats whatever the type, and makeValue converts them. LONG limits such as 9999
// are small enough for a float to hold exactly.
struct SDefault {
    int32_t id;
    EType type;
    float value;
    float min;
    float max;
};

// Control inputs the machine supplies, with their default, min and max.
constexpr SDefault controlInputDefaults[] = {
    {PARI::SEW_MULTI_PATTERN_MOVE, EType::BOOL, 0, 0, 1},
    {PARI::SEW_TIE_UP_STITCHES, EType::LONG, 0, 0, 999},
    {PARI::SEW_PRESSER_FOOT_PRESSURE, EType::FLOAT, 0.5F, 0.0F, 1.0F},
    {PARI::SEW_PATTERN_NEEDS_FEED_DOG_INACTIVE, EType::BOOL, 0, 0, 1},
    {PARI::SEW_BACK_STEPPING, EType::BOOL, 0, 0, 1},
    {PARI::SEW_PERMANENT_REVERSE_Y, EType::BOOL, 0, 0, 1},
    {PARI::SEW_TEMPORARY_REVERSE_Y, EType::BOOL, 0, 0, 1},
    {PARI::SEW_X_AXIS_RESOLUTION, EType::FLOAT, 0.1F, 0.001F, 1.0F},
    {PARI::SEW_Y_AXIS_RESOLUTION, EType::FLOAT, 0.05F, 0.001F, 1.0F},
    {PARI::TQX_FADE_DISTANCE_TO_STOP, EType::LONG, 3, 0, 10},
    {PARI::SEW_COMBINATION_TEMPORARY_BREAK_AT_END, EType::LONG, 0, 0, 3},
    {PARI::SEW_PATTERN_TEMPORARY_BREAK_AT_END, EType::LONG, 0, 0, 3},
    {PARI::SEW_SEGMENT_TEMPORARY_BREAK_AT_END, EType::LONG, 0, 0, 3},
    {PARI::SEW_MODE_IS_COMBINATION, EType::BOOL, 0, 0, 1},
    {PARI::SEW_MIN_STEP_X, EType::FLOAT, 0.0F, 0.0F, 0.0F},
    {PARI::SEW_MAX_STEP_X, EType::FLOAT, 0.0F, -5.5F, 5.5F},
    {PARI::SEW_MIN_STEP_Y, EType::FLOAT, 0.0F, 0.0F, 0.0F},
    {PARI::SEW_MAX_STEP_Y, EType::FLOAT, 0.0F, -5.0F, 5.0F},
    {PARI::SEW_RESTRICTED_RANGE_X, EType::FLOAT, 0.0F, -4.5F, 4.5F},
    {PARI::SEW_MACHINE_RANGE_X, EType::FLOAT, 0.0F, -4.5F, 4.5F},
    {PARI::SEW_MACHINE_RANGE_FFX, EType::FLOAT, 0.0F, -1.08F, 1.08F},
    {PARI::SEW_MACHINE_RANGE_Y, EType::FLOAT, 0.0F, -5.0F, 5.0F},
    {PARI::SEW_SNAPSHOT_SEGMENT_LENGTH, EType::FLOAT, 10.0F, 0.0F, 100.0F},
};

// State outputs the machine supplies.
constexpr SDefault stateOutputDefaults[] = {
    {PARI::SEW_ELEMENT_COMBINATION_INDEX, EType::LONG, -1, -1, 9999},
    {PARI::SEW_ELEMENT_PATTERN_INDEX, EType::LONG, -1, -1, 9999},
    {PARI::SEW_ELEMENT_SEGMENT_INDEX, EType::LONG, -1, -1, 9999},
    {PARI::SEW_ELEMENT_ACTION_INDEX, EType::LONG, -1, -1, 9999},
    {PARI::SEW_ELONGATION_STYLE, EType::LONG, 2, 1, 2},
};

// Returns a new variant that goes straight into a CParameter. A value of 3 becomes the integer 3
// for LONG, and 1 becomes true for BOOL.
PARI::CVariant* makeValue(EType type, float value) {
    switch (type) {
        case EType::BOOL:
            return new PARI::CVariant(value != 0.0F);
        case EType::LONG:
            return new PARI::CVariant(static_cast<int32_t>(value));
        // FLOAT leaves the switch for the last return, which also gives the function a result on
        // every path.
        case EType::FLOAT:
            break;
    }
    return new PARI::CVariant(value);
}

// N is deduced from the array, so a new table row is picked up without a count to maintain.
template <size_t N>
void fillDefaults(CMachineDefaultFactory::CLinkMap& links, const SDefault (&table)[N]) {
    for (const SDefault& row : table) {
        IOperand::CParameterPtr parameter(
            new PARI::CParameter(static_cast<uint16_t>(row.id), makeValue(row.type, row.value),
                                 makeValue(row.type, row.min), makeValue(row.type, row.max)));
        // emplace keeps an existing entry, so the first row would win if an id were repeated.
        links.emplace(static_cast<uint32_t>(row.id), MMU::CRcPtr<IOperand>(new CMachineControlLink(parameter)));
    }
}

void fillDefaults(CMachineDefaultFactory::CLinkMap& links, const PARI::CReadParamSet& set) {
    PARI::IParameterSet::CIterator it;
    // getNext also advances the iterator, which is why the loop header has no increment.
    for (set.begin(it); set.isValid(it);) {
        MMU::CRcPtrConst<PARI::CParameter> parameter = set.getNext(it);
        // The set is const and stays the caller's; the link gets a clone, so changes made through
        // it do not reach the set.
        IOperand::CParameterPtr copy(parameter->clone());
        links.emplace(copy->getId(), MMU::CRcPtr<IOperand>(new CMachineControlLink(copy)));
    }
}

void defaultKeys(const CMachineDefaultFactory::CLinkMap& links, PARI::CParamIdKeySet& keys) {
    keys.clear();
    for (const auto& entry : links) keys.insert(static_cast<int32_t>(entry.first));
}

MMU::CRcPtr<IOperand> findDefault(const CMachineDefaultFactory::CLinkMap& links, int32_t parameterId) {
    auto it = links.find(static_cast<uint32_t>(parameterId));
    // An unknown id yields a null pointer and adds no entry, as operator[] would.
    return it != links.end() ? it->second : MMU::CRcPtr<IOperand>();
}

}  // namespace

void CMachineDefaultFactory::getControlInputKeys(PARI::CParamIdKeySet& keys) { defaultKeys(controlInputs_, keys); }

void CMachineDefaultFactory::getStateOutputKeys(PARI::CParamIdKeySet& keys) { defaultKeys(stateOutputs_, keys); }

MMU::CRcPtr<IOperand> CMachineDefaultFactory::getControlInput(int32_t parameterId) {
    return findDefault(controlInputs_, parameterId);
}

MMU::CRcPtr<IOperand> CMachineDefaultFactory::getStateOutput(int32_t parameterId) {
    return findDefault(stateOutputs_, parameterId);
}

void CMachineDefaultFactory::setDefaults(const PARI::CReadParamSet& controlInputs,
                                         const PARI::CReadParamSet& stateOutputs) {
    // Needed because fillDefaults uses emplace, which would leave old entries in place of the new
    // ones.
    controlInputs_.clear();
    stateOutputs_.clear();
    fillDefaults(controlInputs_, controlInputs);
    fillDefaults(stateOutputs_, stateOutputs);
}

void CMachineDefaultFactory::initialize() {
    controlInputs_.clear();
    stateOutputs_.clear();
    fillDefaults(controlInputs_, controlInputDefaults);
    fillDefaults(stateOutputs_, stateOutputDefaults);
}

void CMachineDefaultFactory::createInstance() {
    if (machineFactoryInstance != nullptr) return;
    machineFactoryInstance = new CMachineDefaultFactory();
    // Without this the first caller of getInstance would find both maps empty.
    machineFactoryInstance->initialize();
}

CMachineDefaultFactory* CMachineDefaultFactory::getInstance() {
    createInstance();
    return machineFactoryInstance;
}

void CMachineDefaultFactory::deleteInstance() {
    if (machineFactoryInstance == nullptr) return;
    machineFactoryInstance->controlInputs_.clear();
    machineFactoryInstance->stateOutputs_.clear();
    delete machineFactoryInstance;
    machineFactoryInstance = nullptr;
}

}  // namespace USP
