#pragma once
// The fixed-size block pools of the package's pooled records, made on first use
// (the service table must be installed by then).
namespace MMU {
class CUntypedMemPool;
}

namespace PARI {

MMU::CUntypedMemPool& variantPool();
MMU::CUntypedMemPool& parameterPool();
MMU::CUntypedMemPool& additionalDataPool();
MMU::CUntypedMemPool& linkNodePool();

}  // namespace PARI
