#include "miei/cmsgmieencodervaluechanged.h"

namespace MIEI {

uint32_t CMsgMIEEncoderValueChanged::CMsgMIEEncoderValueChangedSender::send(int32_t encoderCode, int32_t delta,
                                                                            int32_t ticksPerRotation) {
    if (getPoolFreeCount() < kReservedBlocks) return 0;
    return Sender::send(new CMsgMIEEncoderValueChanged(encoderCode, delta, ticksPerRotation));
}

void CMsgMIEEncoderValueChanged::CMsgMIEEncoderValueChangedReceiver::subscribeEncoderCode(int32_t encoderCode,
                                                                                          bool subscribe) {
    channel().subscribe(this, encoderCode, subscribe);
}

void CMsgMIEEncoderValueChanged::describeAttributes(SERI::ISerContext& context) {
    MSGI::addAttribute(context, "EncoderCode", encoderCode_);
    MSGI::addAttribute(context, "Delta", delta_);
    MSGI::addAttribute(context, "TicksPerRotation", ticksPerRotation_);
}

}  // namespace MIEI
