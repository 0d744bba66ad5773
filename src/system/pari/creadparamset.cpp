#include "pari/creadparamset.h"

#include "fatal/assertionfailed.h"
#include "pari/recordpools.h"

namespace PARI {

void* CReadParamSet::operator new(std::size_t size) { return allocateFromPagedPool<CReadParamSet>(size); }

void CReadParamSet::operator delete(void* block) { freeToPagedPool<CReadParamSet>(block); }

CReadParamSet::CReadParamSet(const IParameterSet& other) {
    other.shareInto(*this);
    setObjectId(const_cast<IParameterSet&>(other).getObjectId());
}

CReadParamSet::CReadParamSet(const CReadParamSet& other) : CReadParamSet(static_cast<const IParameterSet&>(other)) {}

CReadParamSet& CReadParamSet::operator=(const IParameterSet& other) {
    if (&other != this) other.shareInto(*this);
    return *this;
}

CReadParamSet& CReadParamSet::operator=(const CReadParamSet& other) {
    return *this = static_cast<const IParameterSet&>(other);
}

void CReadParamSet::addParameter(const MMU::CRcPtr<CParameter>& parameter) {
    TQX_CHECK(!parameter.isNull());
    IParameterSet::addParameter(parameter.get());
}

IParameterSet& CReadParamSet::merge(IParameterSet& other, IParameterSet& replaced) {
    replaced.clear();
    intersection(other, replaced);
    CReadParamSet all;
    other.unite(*this, all);
    all.shareInto(*this);
    return replaced;
}

MMU::CRcPtrConst<CParameter> CReadParamSet::getNext(CIterator& it) const {
    return MMU::CRcPtrConst<CParameter>(IParameterSet::getNext(it));
}

MMU::CRcPtrConst<CParameter> CReadParamSet::getParameter(int32_t id) const {
    return MMU::CRcPtrConst<CParameter>(IParameterSet::getParameter(id));
}

void CReadParamSet::addParameterObject(const CParameter* parameter) {
    TQX_CHECK(parameter != nullptr);
    IParameterSet::addParameter(const_cast<CParameter*>(parameter));
}

void CReadParamSet::addParameterRef(const MMU::CRcPtrConst<CParameter>& parameter) {
    TQX_CHECK(!parameter.isNull());
    IParameterSet::addParameter(const_cast<CParameter*>(parameter.get()));
}

}  // namespace PARI
