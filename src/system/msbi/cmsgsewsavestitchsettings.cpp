#include "msbi/cmsgsewsavestitchsettings.h"

#include "msbi/imsghandler.h"

namespace MSBI {

const char* CMsgSewSaveStitchSettings::getName() const { return "MsgSewSaveStitchSettings"; }

int32_t CMsgSewSaveStitchSettings::getType() const { return TYPE; }

void CMsgSewSaveStitchSettings::accept(IMsgHandler* handler) { handler->onMsgSewSaveStitchSettings(this); }

}  // namespace MSBI
