#include "mies/cmanualincrementencoder.h"

#include "mies/miesevents.h"
#include "msbi/cmsgsimencodervaluechanged.h"

namespace MIES {

namespace {
constexpr uint32_t kEncoderValueChangedType = 11;
}

CManualIncrementEncoder::CManualIncrementEncoder(OMThread* thread, uint16_t encoderCode)
    : CMsgBusClient(thread), encoderCode_(encoderCode) {
    using Chart = OMStatechartOf<MSBI::CMsgBusClient>;
    Chart::State listening(this, chart_.find("Listening"));
    listening.tag(Listening);
    auto uninitialized = chart_.leaf("uninitialized").tag(Uninitialized);
    auto terminated = chart_.finalState("terminated").tag(Terminated);
    chart_.on<evMIESPrepareTerminate>(listening)
        .action([](MSBI::CMsgBusClient& client) { client.unsubscribe(); })
        .to(uninitialized);
    chart_.on<evMIESTerminate>(uninitialized).to(terminated);
    setRootState(chart_.getRoot());
}

CManualIncrementEncoder::~CManualIncrementEncoder() {
    if (isSubscribed()) unsubscribe();
}

bool CManualIncrementEncoder::startBehavior() {
    subscribe(1);
    enable(kEncoderValueChangedType, true);
    return CMsgBusClient::startBehavior();
}

void CManualIncrementEncoder::onMsgSimEncoderValueChanged(const MSBI::CMsgSimEncoderValueChanged& message) {
    if (message.getEncoder() != encoderCode_) return;
    CMsgMIEEncoderValueChangedSender::send(encoderCode_, message.getValue(), kTicksPerRotation);
}

}  // namespace MIES
