#include "msbi/cmsgsewresetstitchsettings.h"

#include "bti/itypedwriter.h"
#include "msbi/imsghandler.h"

namespace MSBI {

CMsgSewResetStitchSettings::CMsgSewResetStitchSettings(int32_t layer, int32_t option)
    : layer_(layer), option_(option) {}

const char* CMsgSewResetStitchSettings::getName() const { return "MsgSewResetStitchSettings"; }

int32_t CMsgSewResetStitchSettings::getType() const { return TYPE; }

void CMsgSewResetStitchSettings::accept(IMsgHandler* handler) { handler->onMsgSewResetStitchSettings(this); }

BTI::ITypedWriter& CMsgSewResetStitchSettings::streamFields(BTI::ITypedWriter& writer) const {
    static const char* const kNames[] = {"DEFAULT", "USER", "TEMP"};
    writer << "Layer: ";
    if (layer_ >= 0 && layer_ < 3) return writer << kNames[layer_];
    return writer << "invalid layer!";
}

}  // namespace MSBI
