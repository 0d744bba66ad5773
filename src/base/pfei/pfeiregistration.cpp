#include "pfei/pfeiregistration.h"

#include "pfei/cmsgpfechangeitemvalue.h"
#include "pfei/cmsgpfeiteminitialized.h"
#include "pfei/cmsgpfeitemvaluechanged.h"
#include "pfei/cmsgpfesaveitemvalues.h"

namespace PFEI {

void registerCreators() {
    MSGI::registerMessageClasses<CMsgPFEItemInitialized, CMsgPFEItemValueChanged, CMsgPFEChangeItemValue,
                                 CMsgPFESaveItemValues>();
}

}  // namespace PFEI
