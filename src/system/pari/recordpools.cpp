#include "pari/recordpools.h"

#include "mmu/cuntypedmempool.h"
#include "pari/clinknode.h"
#include "pari/cparameter.h"
#include "pari/cparameteradditionaldata.h"
#include "pari/cvariant.h"

namespace PARI {

// The pools live until the process ends: records may be released by static
// destructors of other packages.
MMU::CUntypedMemPool& variantPool() {
    static auto* pool = new MMU::CUntypedMemPool(CVariant::POOL_SIZE, sizeof(CVariant), "CVariant");
    return *pool;
}

MMU::CUntypedMemPool& parameterPool() {
    static auto* pool = new MMU::CUntypedMemPool(25000, sizeof(CParameter), "CParameter");
    return *pool;
}

MMU::CUntypedMemPool& additionalDataPool() {
    static auto* pool = new MMU::CUntypedMemPool(ADDITIONAL_DATA_POOL_SIZE, sizeof(CParameterAdditionalData),
                                                 "CParameterAdditionalData");
    return *pool;
}

MMU::CUntypedMemPool& linkNodePool() {
    static auto* pool = new MMU::CUntypedMemPool(500, sizeof(CLinkNode), "CLinkNode");
    return *pool;
}

namespace {
// Built during static set-up.
[[maybe_unused]] const bool kPoolsBuilt = (variantPool(), parameterPool(), additionalDataPool(), linkNodePool(), true);
}  // namespace

}  // namespace PARI
