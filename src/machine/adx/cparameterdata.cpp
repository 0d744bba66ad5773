#include "adx/cparameterdata.h"

#include "adx/cmessage.h"
#include "pari/cparameter.h"
#include "pari/crwparamset.h"

namespace ADX {

CParameterData::CParameterData(const PARI::CRwParamSet& parameters) {
    entries_.reserve(static_cast<std::size_t>(parameters.getSize()));
    PARI::IParameterSet::CIterator it;
    parameters.begin(it);
    while (parameters.isValid(it)) {
        const PARI::CParameter* parameter = parameters.PARI::IParameterSet::getNext(it);
        if (parameter == nullptr) continue;
        CEntry entry;
        entry.id = parameter->getId();
        entry.min = CMessage::variantToText(parameter->getMinValue());
        entry.max = CMessage::variantToText(parameter->getMaxValue());
        entry.value = CMessage::variantToText(parameter->getValue(PARI::CParameter::TEMP, true));
        entries_.push_back(std::move(entry));
    }
}

void CParameterData::buildRecord(std::string& out) {
    const std::size_t fields = CMessage::beginRecord(out, "ParameterData");
    for (const CEntry& entry : entries_) {
        const std::size_t inner = CMessage::beginNestedField(out, "Parameter");
        std::string id;
        CMessage::appendUInt32(id, static_cast<uint32_t>(entry.id));
        CMessage::appendField(out, "Id", id);
        if (!entry.min.empty()) CMessage::appendField(out, "Min", entry.min);
        if (!entry.max.empty()) CMessage::appendField(out, "Max", entry.max);
        if (!entry.value.empty()) CMessage::appendField(out, "Value", entry.value);
        CMessage::patchLength(out, inner);
    }
    CMessage::patchLength(out, fields);
}

}  // namespace ADX
