#include "pari/cparametersetvaluestreamer.h"

#include "pari/cparameter.h"
#include "pari/cparametereepromarchive.h"
#include "pari/cparaminfo.h"
#include "pari/iparameterset.h"
#include "pari/paritrace.h"
#include "seri/attributes.h"
#include "seri/iinputstreamer.h"
#include "seri/ioutputstreamer.h"
#include "seri/isercontext.h"
#include "fatal/assertionfailed.h"

namespace PARI {

namespace {

int32_t countOf(IParameterSet* set, int32_t layer) {
    TQX_CHECK(set != nullptr);
    return set->countValues(layer);
}
}  // namespace

CParameterSetValueStreamer::CParameterSetValueStreamer(const std::string& name, IParameterSet* set, int32_t layer)
    : SERI::ICollectionAttribute(name, countOf(set, layer)), layer_(layer), parameterSet_(set) {}

void CParameterSetValueStreamer::setParameterSet(IParameterSet* set) {
    setSize(countOf(set, layer_));
    parameterSet_ = set;
}

void CParameterSetValueStreamer::describeElement(SERI::IStreamer& streamer) {
    SERI::ISerContext* context = streamer.getContext();
    if (context != nullptr) {
        SERI::addAttribute(*context, "Id", currentId_);
        CVariant::CStreamer valueStreamer(&currentValue_);
        SERI::addComplexAttribute(*context, "Value", &valueStreamer);
    }
    streamer.endObject();
}

SERI::IOutputStreamer& CParameterSetValueStreamer::write(SERI::IOutputStreamer& streamer) {
    CParameterEEPromArchive& archive = CParameterEEPromArchive::getInstance();
    const int32_t size = getSize();
    int32_t visited = 0;
    int32_t written = 0;
    bool mirrored = false;
    IParameterSet::CIterator it;
    parameterSet_->begin(it);
    while (visited < size && parameterSet_->isValid(it)) {
        CParameter* p = parameterSet_->getNext(it);
        CVariant* value = p->getValue(layer_, false);
        if (value == nullptr) continue;
        ++visited;
        const uint32_t flags = CParamInfo::getFlags(p->getId());
        if ((flags & (PARAM_FLAG_SAVED | PARAM_FLAG_EEPROM)) != 0) {
            currentId_ = static_cast<int16_t>(p->getId());
            currentValue_ = value;
            describeElement(streamer);
            ++written;
        }
        if (layer_ == CParameter::USER && (flags & PARAM_FLAG_EEPROM) != 0) {
            archive.setValue(p->getId(), CVariantPtr(p->getValue(CParameter::TEMP, true)));
            mirrored = true;
        }
    }
    for (; written < size; ++written) {
        currentId_ = -1;
        currentValue_ = nullptr;
        describeElement(streamer);
    }
    currentValue_ = nullptr;
    if (mirrored) archive.synchronizeEEProm();
    return streamer;
}

SERI::IInputStreamer& CParameterSetValueStreamer::read(SERI::IInputStreamer& streamer) {
    const int32_t size = getSize();
    for (int32_t i = 0; i < size && streamer.isGood(); ++i) {
        currentValue_ = nullptr;
        currentId_ = -1;
        describeElement(streamer);
        if (!streamer.isGood()) break;
        if (currentId_ == -1) continue;  // a filler
        if (!CParamInfo::isTableId(currentId_)) {
            trace(TCSI::TL_ERROR, "Value of unknown parameter id " + std::to_string(currentId_) + " skipped");
            continue;
        }
        if (layer_ == CParameter::USER || layer_ == CParameter::TEMP) {
            CParameter* p = parameterSet_->getParameter(currentId_);
            if (p == nullptr) continue;
            if (layer_ == CParameter::USER) {
                p->setUserValue(currentValue_.get());
            } else {
                p->setTempValue(currentValue_.get());
            }
        } else {
            MMU::CRcPtr<CParameter> p(new CParameter(static_cast<uint16_t>(currentId_), currentValue_.get()));
            parameterSet_->addParameter(p);
        }
    }
    currentValue_ = nullptr;
    if (layer_ == CParameter::USER) {
        CParameterEEPromArchive& archive = CParameterEEPromArchive::getInstance();
        IParameterSet::CIterator it;
        parameterSet_->begin(it);
        while (parameterSet_->isValid(it)) {
            CParameter* p = parameterSet_->getNext(it);
            if ((CParamInfo::getFlags(p->getId()) & PARAM_FLAG_EEPROM) == 0) continue;
            CVariantPtr archived = archive.getValue(p->getId());
            if (!archived.isNull()) p->setUserValue(CVariant::clone(archived.get()));
        }
    }
    return streamer;
}

}  // namespace PARI
