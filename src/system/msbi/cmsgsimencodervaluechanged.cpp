#include "msbi/cmsgsimencodervaluechanged.h"

#include "msbi/imsghandler.h"

namespace MSBI {

CMsgSimEncoderValueChanged::CMsgSimEncoderValueChanged(uint16_t encoder, int32_t value)
    : encoder_(encoder), value_(value) {}

const char* CMsgSimEncoderValueChanged::getName() const { return "MsgSimEncoderValueChanged"; }

int32_t CMsgSimEncoderValueChanged::getType() const { return TYPE; }

void CMsgSimEncoderValueChanged::accept(IMsgHandler* handler) { handler->onMsgSimEncoderValueChanged(this); }

}  // namespace MSBI
