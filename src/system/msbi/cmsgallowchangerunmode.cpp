#include "msbi/cmsgallowchangerunmode.h"

#include "bti/itypedwriter.h"

namespace MSBI {

BTI::ITypedWriter& CMsgAllowChangeRunMode::streamFields(BTI::ITypedWriter& writer) const {
    return writer << (allowed_ ? "Allowed" : "NOT Allowed");
}

}  // namespace MSBI
