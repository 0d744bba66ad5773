#include "usp/cmachinedefaultfactory.h"

#include "pari/creadparamset.h"
#include "pari/cvariant.h"
#include "usp/cmachinecontrollink.h"

namespace USP {

namespace {

CMachineDefaultFactory* machineFactoryInstance = nullptr;

enum class EType { BOOL, LONG, FLOAT };

struct SDefault {
    int32_t id;
    EType type;
    float value;
    float min;
    float max;
};

// Control inputs the machine supplies, with their default, min and max.
constexpr SDefault controlInputDefaults[] = {
    {385, EType::BOOL, 0, 0, 1},               // SEW_MULTI_PATTERN_MOVE
    {381, EType::LONG, 0, 0, 999},             // SEW_TIE_UP_STITCHES
    {316, EType::FLOAT, 0.5F, 0.0F, 1.0F},     // SEW_PRESSER_FOOT_PRESSURE
    {329, EType::BOOL, 0, 0, 1},               // SEW_PATTERN_NEEDS_FEED_DOG_INACTIVE
    {319, EType::BOOL, 0, 0, 1},               // SEW_BACK_STEPPING
    {226, EType::BOOL, 0, 0, 1},               // SEW_PERMANENT_REVERSE_Y
    {262, EType::BOOL, 0, 0, 1},               // SEW_TEMPORARY_REVERSE_Y
    {72, EType::FLOAT, 0.1F, 0.001F, 1.0F},    // SEW_X_AXIS_RESOLUTION
    {73, EType::FLOAT, 0.05F, 0.001F, 1.0F},   // SEW_Y_AXIS_RESOLUTION
    {99, EType::LONG, 3, 0, 10},               // TQX_FADE_DISTANCE_TO_STOP
    {106, EType::LONG, 0, 0, 3},               // SEW_COMBINATION_TEMPORARY_BREAK_AT_END
    {107, EType::LONG, 0, 0, 3},               // SEW_PATTERN_TEMPORARY_BREAK_AT_END
    {105, EType::LONG, 0, 0, 3},               // SEW_SEGMENT_TEMPORARY_BREAK_AT_END
    {81, EType::BOOL, 0, 0, 1},                // SEW_MODE_IS_COMBINATION
    {199, EType::FLOAT, 0.0F, 0.0F, 0.0F},     // SEW_MIN_STEP_X
    {163, EType::FLOAT, 0.0F, -5.5F, 5.5F},    // SEW_MAX_STEP_X
    {200, EType::FLOAT, 0.0F, 0.0F, 0.0F},     // SEW_MIN_STEP_Y
    {164, EType::FLOAT, 0.0F, -5.0F, 5.0F},    // SEW_MAX_STEP_Y
    {162, EType::FLOAT, 0.0F, -4.5F, 4.5F},    // SEW_RESTRICTED_RANGE_X
    {196, EType::FLOAT, 0.0F, -4.5F, 4.5F},    // SEW_MACHINE_RANGE_X
    {339, EType::FLOAT, 0.0F, -1.08F, 1.08F},  // SEW_MACHINE_RANGE_FFX
    {294, EType::FLOAT, 0.0F, -5.0F, 5.0F},    // SEW_MACHINE_RANGE_Y
    {251, EType::FLOAT, 10.0F, 0.0F, 100.0F},  // SEW_SNAPSHOT_SEGMENT_LENGTH
};

// State outputs the machine supplies.
constexpr SDefault stateOutputDefaults[] = {
    {68, EType::LONG, -1, -1, 9999},  // SEW_ELEMENT_COMBINATION_INDEX
    {69, EType::LONG, -1, -1, 9999},  // SEW_ELEMENT_PATTERN_INDEX
    {70, EType::LONG, -1, -1, 9999},  // SEW_ELEMENT_SEGMENT_INDEX
    {71, EType::LONG, -1, -1, 9999},  // SEW_ELEMENT_ACTION_INDEX
    {182, EType::LONG, 2, 1, 2},      // SEW_ELONGATION_STYLE
};

PARI::CVariant* makeValue(EType type, float value) {
    switch (type) {
        case EType::BOOL:
            return new PARI::CVariant(value != 0.0F);
        case EType::LONG:
            return new PARI::CVariant(static_cast<int32_t>(value));
        case EType::FLOAT:
            break;
    }
    return new PARI::CVariant(value);
}

template <size_t N>
void fillDefaults(CMachineDefaultFactory::CLinkMap& links, const SDefault (&table)[N]) {
    for (const SDefault& row : table) {
        IOperand::CParameterPtr parameter(
            new PARI::CParameter(static_cast<uint16_t>(row.id), makeValue(row.type, row.value),
                                 makeValue(row.type, row.min), makeValue(row.type, row.max)));
        links.emplace(static_cast<uint32_t>(row.id), MMU::CRcPtr<IOperand>(new CMachineControlLink(parameter)));
    }
}

void fillDefaults(CMachineDefaultFactory::CLinkMap& links, const PARI::CReadParamSet& set) {
    PARI::IParameterSet::CIterator it;
    for (set.begin(it); set.isValid(it);) {
        MMU::CRcPtrConst<PARI::CParameter> parameter = set.getNext(it);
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
