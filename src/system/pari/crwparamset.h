#pragma once
// The read/write parameter set: adds clones and hands out writable parameters.
#include <cstddef>

#include "mmu/crcptrconst.h"
#include "pari/iparameterset.h"

namespace PARI {

class CReadParamSet;

class CRwParamSet : public IParameterSet {
public:
    CRwParamSet() = default;
    CRwParamSet(const IParameterSet& other);  // NOLINT: clones, the object id is not copied
    CRwParamSet(const CRwParamSet& other);
    CRwParamSet& operator=(const IParameterSet& other) {
        assignFrom(other);
        return *this;
    }
    CRwParamSet& operator=(const CRwParamSet& other) {
        assignFrom(other);
        return *this;
    }

    using IParameterSet::addParameter;
    // Adds a clone; null is fatal.
    void addParameter(const MMU::CRcPtr<CParameter>& parameter) override;
    IParameterSet& merge(IParameterSet& other, IParameterSet& replaced) override;

    virtual MMU::CRcPtr<CParameter> getNext(CIterator& it) const;
    virtual MMU::CRcPtr<CParameter> getParameter(int32_t id) const;
    virtual MMU::CRcPtr<CParameter> getParameterCopy(int32_t id) const;

    // Add the parameter itself; null is fatal.
    void addParameterObject(CParameter* parameter);
    void addParameterRef(const MMU::CRcPtr<CParameter>& parameter);

    MMU::CRcPtrConst<CParameter> setTempValueFrom(const CParameter* source);
    MMU::CRcPtrConst<CParameter> setTempValueFrom(const MMU::CRcPtr<CParameter>& source);
    MMU::CRcPtrConst<CParameter> setTempValueFrom(const MMU::CRcPtrConst<CParameter>& source);
    void setTempValuesFrom(const CReadParamSet& source, CReadParamSet& changed);
    void setUserValueFrom(const CParameter* source);
    void setUserValueFrom(const MMU::CRcPtr<CParameter>& source);
    void setUserValueFrom(const MMU::CRcPtrConst<CParameter>& source);
    void setUserValuesFrom(const CReadParamSet& source);
    MMU::CRcPtrConst<CParameter> addToValue(const MMU::CRcPtrConst<CParameter>& increment);

    void clearLayerOfId(int32_t layer, IParameterSet& changed, int32_t id);
    void clearLayerByFlags(int32_t layer, IParameterSet& changed, uint32_t mask);
    void clearLayerAll(int32_t layer);
    void commitTempToUser(IParameterSet& changed);

    static void* operator new(std::size_t size);
    static void operator delete(void* block);
    static void* operator new(std::size_t, void* place) { return place; }
};

}  // namespace PARI
