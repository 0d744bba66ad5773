#include "msbi/cmsgenterservicemode.h"

#include "bti/itypedwriter.h"
#include "symi/erunmodes.h"

namespace MSBI {

BTI::ITypedWriter& CMsgEnterServiceMode::streamFields(BTI::ITypedWriter& writer) const {
    return writer << " SubMode: " << SYMI::getSubModeName(subMode_);
}

}  // namespace MSBI
