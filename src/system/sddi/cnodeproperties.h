#pragma once
// The properties handed with create and change requests: a read parameter set
// with a 16-bit count of its own, deleted with its last reference.
#include <atomic>
#include <cstddef>
#include <cstdint>

#include "mmu/crcptr.h"
#include "pari/creadparamset.h"

namespace SDDI {

class CNodeProperties : public PARI::CReadParamSet {
public:
    CNodeProperties() = default;
    explicit CNodeProperties(const PARI::IParameterSet& other) : PARI::CReadParamSet(other) {}
    explicit CNodeProperties(const PARI::CReadParamSet& other) : PARI::CReadParamSet(other) {}
    CNodeProperties& operator=(const PARI::IParameterSet& other) {
        PARI::CReadParamSet::operator=(other);
        return *this;
    }

    void addProperty(const MMU::CRcPtr<PARI::CParameter>& parameter) { addParameter(parameter); }
    MMU::CRcPtrConst<PARI::CParameter> getProperty(int32_t id) const { return getParameter(id); }

    // Not from the parameter sets' pool, whose blocks have that class's size.
    static void* operator new(std::size_t size) { return ::operator new(size); }
    static void operator delete(void* block) { ::operator delete(block); }

    void addRef() const;
    void release() const;

private:
    mutable std::atomic<uint32_t> count_{0};
};

using PropertiesPtr = MMU::CRcPtr<CNodeProperties>;

}  // namespace SDDI
