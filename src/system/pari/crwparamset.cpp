#include "pari/crwparamset.h"

#include "pari/cparaminfo.h"
#include "pari/creadparamset.h"
#include "pari/cvariant.h"
#include "pari/recordpools.h"
#include "fatal/assertionfailed.h"

namespace PARI {

namespace {

// The effective TEMP-level value of a source parameter; none is fatal.
CVariant* effectiveTemp(const CParameter* parameter) {
    CVariant* value = parameter->getValue(CParameter::TEMP, true);
    TQX_CHECK(value != nullptr);
    return value;
}
}  // namespace

void* CRwParamSet::operator new(std::size_t size) { return allocateFromPagedPool<CRwParamSet>(size); }

void CRwParamSet::operator delete(void* block) { freeToPagedPool<CRwParamSet>(block); }

CRwParamSet::CRwParamSet(const IParameterSet& other) { other.copyTo(*this); }

CRwParamSet::CRwParamSet(const CRwParamSet& other) : IParameterSet() { other.copyTo(*this); }

void CRwParamSet::addParameter(const MMU::CRcPtr<CParameter>& parameter) {
    TQX_CHECK(!parameter.isNull());
    IParameterSet::addParameter(CParameter::clone(parameter.get()));
}

IParameterSet& CRwParamSet::merge(IParameterSet& other, IParameterSet& replaced) {
    replaced.clear();
    intersection(other, replaced);
    CReadParamSet all;
    other.unite(*this, all);
    all.copyTo(*this);
    return replaced;
}

MMU::CRcPtr<CParameter> CRwParamSet::getNext(CIterator& it) const {
    return MMU::CRcPtr<CParameter>(IParameterSet::getNext(it));
}

MMU::CRcPtr<CParameter> CRwParamSet::getParameter(int32_t id) const {
    return MMU::CRcPtr<CParameter>(IParameterSet::getParameter(id));
}

MMU::CRcPtr<CParameter> CRwParamSet::getParameterCopy(int32_t id) const {
    CParameter* p = IParameterSet::getParameter(id);
    return MMU::CRcPtr<CParameter>(p != nullptr ? CParameter::clone(p) : nullptr);
}

void CRwParamSet::addParameterObject(CParameter* parameter) {
    TQX_CHECK(parameter != nullptr);
    IParameterSet::addParameter(parameter);
}

void CRwParamSet::addParameterRef(const MMU::CRcPtr<CParameter>& parameter) {
    TQX_CHECK(!parameter.isNull());
    IParameterSet::addParameter(parameter.get());
}

MMU::CRcPtrConst<CParameter> CRwParamSet::setTempValueFrom(const CParameter* source) {
    TQX_CHECK(source != nullptr);
    CParameter* target = IParameterSet::getParameter(source->getId());
    if (target == nullptr) return MMU::CRcPtrConst<CParameter>();
    target->setTempValue(CVariant::clone(effectiveTemp(source)));
    return MMU::CRcPtrConst<CParameter>(target);
}

MMU::CRcPtrConst<CParameter> CRwParamSet::setTempValueFrom(const MMU::CRcPtr<CParameter>& source) {
    return setTempValueFrom(source.get());
}

MMU::CRcPtrConst<CParameter> CRwParamSet::setTempValueFrom(const MMU::CRcPtrConst<CParameter>& source) {
    TQX_CHECK(!source.isNull());
    return setTempValueFrom(source.get());
}

void CRwParamSet::setTempValuesFrom(const CReadParamSet& source, CReadParamSet& changed) {
    CIterator it;
    source.begin(it);
    while (source.isValid(it)) {
        MMU::CRcPtrConst<CParameter> p = source.getNext(it);
        if (p.isNull()) continue;
        MMU::CRcPtrConst<CParameter> result = setTempValueFrom(p);
        if (!result.isNull()) changed.addParameterRef(result);
    }
}

void CRwParamSet::setUserValueFrom(const CParameter* source) {
    TQX_CHECK(source != nullptr);
    CParameter* target = IParameterSet::getParameter(source->getId());
    if (target == nullptr) return;
    target->setUserValue(CVariant::clone(effectiveTemp(source)));
}

void CRwParamSet::setUserValueFrom(const MMU::CRcPtr<CParameter>& source) { setUserValueFrom(source.get()); }

void CRwParamSet::setUserValueFrom(const MMU::CRcPtrConst<CParameter>& source) {
    TQX_CHECK(!source.isNull());
    setUserValueFrom(source.get());
}

void CRwParamSet::setUserValuesFrom(const CReadParamSet& source) {
    CIterator it;
    source.begin(it);
    while (source.isValid(it)) {
        MMU::CRcPtrConst<CParameter> p = source.getNext(it);
        if (!p.isNull()) setUserValueFrom(p);
    }
}

MMU::CRcPtrConst<CParameter> CRwParamSet::addToValue(const MMU::CRcPtrConst<CParameter>& increment) {
    TQX_CHECK(!increment.isNull());
    CParameter* target = IParameterSet::getParameter(increment->getId());
    if (target == nullptr) return MMU::CRcPtrConst<CParameter>();
    CVariant* current = effectiveTemp(target);
    CVariant* step = effectiveTemp(increment.get());
    if (current->isNumeric() && step->isNumeric()) {
        CVariantPtr operand(step);
        target->setTempValue(current->add(operand));
    }
    return MMU::CRcPtrConst<CParameter>(target);
}

void CRwParamSet::clearLayerOfId(int32_t layer, IParameterSet& changed, int32_t id) {
    CIterator it;
    begin(it);
    while (isValid(it)) {
        CParameter* p = IParameterSet::getNext(it);
        if ((id == -1 || id == p->getId()) && p->clearLayer(layer)) changed.addParameter(MMU::CRcPtr<CParameter>(p));
    }
}

void CRwParamSet::clearLayerByFlags(int32_t layer, IParameterSet& changed, uint32_t mask) {
    CIterator it;
    begin(it);
    while (isValid(it)) {
        CParameter* p = IParameterSet::getNext(it);
        if ((CParamInfo::getFlags(p->getId()) & mask) != 0 && p->clearLayer(layer))
            changed.addParameter(MMU::CRcPtr<CParameter>(p));
    }
}

void CRwParamSet::clearLayerAll(int32_t layer) {
    CIterator it;
    begin(it);
    while (isValid(it)) IParameterSet::getNext(it)->clearLayer(layer);
}

void CRwParamSet::commitTempToUser(IParameterSet& changed) {
    CIterator it;
    begin(it);
    while (isValid(it)) {
        CParameter* p = IParameterSet::getNext(it);
        if (!p->isLayerSet(CParameter::TEMP)) continue;
        p->setUserValue(CVariant::clone(p->getValue(CParameter::TEMP, true)));
        changed.addParameter(MMU::CRcPtr<CParameter>(p));
    }
}

}  // namespace PARI
