#include "msbi/cmsgenterstitchregulatormode.h"

#include "bti/itypedwriter.h"
#include "symi/erunmodes.h"

namespace MSBI {

BTI::ITypedWriter& CMsgEnterStitchRegulatorMode::streamFields(BTI::ITypedWriter& writer) const {
    return writer << " SubMode: " << SYMI::getSubModeName(subMode_);
}

}  // namespace MSBI
