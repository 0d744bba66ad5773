#include "kics/ckeyinputcontrol.h"

#include "kics/kicsevents.h"
#include "msbi/cmsgsimkeypressed.h"
#include "msbi/cmsgsimkeyreleased.h"

namespace KICS {

namespace {
constexpr uint32_t kKeyPressedType = 9;
constexpr uint32_t kKeyReleasedType = 10;
}  // namespace

CKeyInputControl::CKeyInputControl(OMThread* thread) : CMsgBusClient(thread) {
    using Chart = OMStatechartOf<MSBI::CMsgBusClient>;
    Chart::State listening(this, chart_.find("Listening"));
    listening.tag(Listening);
    auto uninitialized = chart_.leaf("uninitialized").tag(Uninitialized);
    auto terminated = chart_.finalState("terminated").tag(Terminated);
    chart_.on<evKICSPrepareTerminate>(listening)
        .action([](MSBI::CMsgBusClient& client) { client.unsubscribe(); })
        .to(uninitialized);
    chart_.on<evKICSTerminate>(uninitialized).to(terminated);
    setRootState(chart_.getRoot());
}

CKeyInputControl::~CKeyInputControl() {
    if (isSubscribed()) unsubscribe();
}

bool CKeyInputControl::startBehavior() {
    subscribe(1);
    enable(kKeyPressedType, true);
    enable(kKeyReleasedType, true);
    return CMsgBusClient::startBehavior();
}

void CKeyInputControl::onMsgSimKeyPressed(const MSBI::CMsgSimKeyPressed& message) {
    CMsgKICKeyStateChangedSender::send(message.getKey(), true);
}

void CKeyInputControl::onMsgSimKeyReleased(const MSBI::CMsgSimKeyReleased& message) {
    CMsgKICKeyStateChangedSender::send(message.getKey(), false);
}

}  // namespace KICS
