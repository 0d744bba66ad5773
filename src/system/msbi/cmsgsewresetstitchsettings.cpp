#include "msbi/cmsgsewresetstitchsettings.h"

#include "bti/itypedwriter.h"

namespace MSBI {

BTI::ITypedWriter& CMsgSewResetStitchSettings::streamFields(BTI::ITypedWriter& writer) const {
    static const char* const kNames[] = {"DEFAULT", "USER", "TEMP"};
    writer << "Layer: ";
    if (layer_ >= 0 && layer_ < 3) return writer << kNames[layer_];
    return writer << "invalid layer!";
}

}  // namespace MSBI
