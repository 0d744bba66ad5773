#pragma once
// The read-only parameter set: shares the parameters it is given and hands out
// const parameters.
#include <cstddef>

#include "mmu/crcptrconst.h"
#include "pari/iparameterset.h"

namespace PARI {

class CReadParamSet : public IParameterSet {
public:
    CReadParamSet() = default;
    CReadParamSet(const IParameterSet& other);  // NOLINT: shares, copies the object id
    CReadParamSet(const CReadParamSet& other);
    CReadParamSet& operator=(const IParameterSet& other);
    CReadParamSet& operator=(const CReadParamSet& other);

    using IParameterSet::addParameter;
    // Adds the parameter itself; null is fatal.
    void addParameter(const MMU::CRcPtr<CParameter>& parameter) override;
    IParameterSet& merge(IParameterSet& other, IParameterSet& replaced) override;

    MMU::CRcPtrConst<CParameter> getNext(CIterator& it) const;
    MMU::CRcPtrConst<CParameter> getParameter(int32_t id) const;

    void addParameterObject(const CParameter* parameter);
    void addParameterRef(const MMU::CRcPtrConst<CParameter>& parameter);

    static void* operator new(std::size_t size);
    static void operator delete(void* block);
    static void* operator new(std::size_t, void* place) { return place; }
};

}  // namespace PARI
