#include "uickelto2/cuisubapptest.h"

#include <atomic>

#include "pari/cparameter.h"
#include "pari/cvariant.h"
#include "uici/cuithingcontainer.h"
#include "uicutil/cuiactionexecutecmd.h"
#include "uicutil/cuivfmactiondelegator.h"
#include "uickelto2/cuiactioncalibratetouch.h"
#include "uickelto2/cuichangerunmode.h"
#include "peg/pegvertlist.h"
#include "uickelto2/root.h"
#include "uuii/iuuimgr.h"

namespace UICKelto2 {

namespace {
std::atomic<CUISubAppTest*> gInstance{nullptr};

struct DisplayRange {
    int32_t id;
    int32_t defaultValue;
    int32_t minimum;
    int32_t maximum;
};
constexpr DisplayRange kRanges[] = {{CUISubAppTest::kContrast, 38, 20, 70}, {CUISubAppTest::kBrightness, 80, 20, 100}};
}  // namespace

CUISubAppTest::CUISubAppTest(OMThread* thread) : IUISubApp(thread, "CUISubAppTest") {
    // While started, the test panel's list shows the published parameters, renewed every 500 ms.
    auto started = state("started");
    started.timeout(kRefreshMs);
    chart_.onTimeout(started)
        .action([](UICI::IUIReactive&) {
            Root* panel = Root::instance();
            if (panel != nullptr && panel->list()->isVisible()) panel->refreshList();
        })
        .to(started);
}

CUISubAppTest::~CUISubAppTest() {
    CUISubAppTest* self = this;
    gInstance.compare_exchange_strong(self, nullptr);
}

CUISubAppTest* CUISubAppTest::instance() { return gInstance.load(); }

PARI::CParameter* CUISubAppTest::displayParameter(int32_t id) {
    for (const DisplayRange& range : kRanges) {
        if (range.id != id) continue;
        return new PARI::CParameter(static_cast<uint16_t>(id), new PARI::CVariant(range.defaultValue),
                                    new PARI::CVariant(range.minimum), new PARI::CVariant(range.maximum));
    }
    return nullptr;
}

bool CUISubAppTest::create() {
    changeRunMode_ = new CUIChangeRunMode();
    container().add(changeRunMode_);
    calibrate_ = new CUIActionCalibrateTouch(nullptr);
    container().add(calibrate_);
    actionDelegator_ = new UICUtil::CUIVFMActionDelegator(nullptr);
    container().add(actionDelegator_);
    gInstance.store(this);
    return container().create();
}

void CUISubAppTest::initialize(UICI::CUIConfirmationTokenRef token) {
    UUII::IUUIMGR* owner = UUII::getUuiThreadOwner();
    peg::PegThing* window = owner != nullptr ? owner->getWindowManager()->applicationWindow() : nullptr;
    hasTestWindow_ = window != nullptr;
    if (window != nullptr && Root::instance() == nullptr) {
        auto* panel = new Root(0, 0);
        const peg::PegRectangle& area = window->realRect();
        panel->shift(area.left + (area.width() - Root::kWidth) / 2, area.top + (area.height() - Root::kHeight) / 2);
        window->add(panel, true);
    }
    IUISubApp::initialize(token);
}

bool CUISubAppTest::resolveRelations() {
    if (!IUISubApp::resolveRelations()) return false;
    return container().resolveRelations();
}

void CUISubAppTest::onInitialize(UICI::CUIConfirmationTokenRef token) {
    if (hasTestWindow_ && actionDelegator_ != nullptr)
        actionDelegator_->addAction(kTestCommandsFunction, new UICUtil::CUIActionExecuteCmd(kTestCommands));
    container().initialize(token);
    // Another owner of the display parameters (a stored group) answers for them itself.
    ownsDisplay_ = PARI::CMsgPARChangeParameter::getReceiverCount(kContrast) == 0 &&
                   PARI::CMsgPARChangeParameter::getReceiverCount(kBrightness) == 0;
    if (!ownsDisplay_) return;
    for (const DisplayRange& range : kRanges) {
        CMsgPARParameterChangedSender::send(MMU::CRcPtrConst<PARI::CParameter>(displayParameter(range.id)));
        CMsgPARChangeParameterReceiver::subscribe(range.id);
    }
}

void CUISubAppTest::onDeinitialize(UICI::CUIConfirmationTokenRef token) { container().deinitialize(token); }

void CUISubAppTest::onMsgPARChangeParameter(const PARI::CMsgPARChangeParameter& message) {
    const MMU::CRcPtrConst<PARI::CParameter> requested = message.getParameter();
    if (!PARI::parameterHasValue(requested, PARI::CParameter::TEMP, true)) return;
    PARI::CParameter* parameter = displayParameter(requested->getId());
    if (parameter == nullptr) return;
    MMU::CRcPtrConst<PARI::CParameter> published(parameter);
    parameter->setTempValue(PARI::CVariant::clone(requested->getValue(PARI::CParameter::TEMP, true)));
    CMsgPARParameterChangedSender::send(published);
}

}  // namespace UICKelto2
