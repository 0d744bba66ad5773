#pragma once
// The service run mode on the kit with the UI's pictures, and what the service screens' tests
// read of the widgets and the bus.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <iterator>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "msbi/cmsgenterservicemode.h"
#include "msbi/cmsghandler.h"
#include "msbi/cmsgsrccommand.h"
#include "pari/cmsgparchangeparameter.h"
#include "pari/cmsgparclearparameterlayer.h"
#include "pari/cmsgparparameterchanged.h"
#include "pari/cmsgparresetparametertofactory.h"
#include "pari/cmsgparsaveparametersettings.h"
#include "peg/pegthing.h"
#include "pictures.h"
#include "seri/cstringbufferreader.h"
#include "seri/cxmlenv2objstreamer.h"
#include "shellfixture.h"
#include "support/uikit.h"
#include "support/uiparameters.h"
#include "uickelto2/cuisubappservice.h"
#include "uickelto2/cuiwinservice.h"
#include "uicutil/cuimodelsymsubmode.h"
#include "uif/cuifcarddeck.h"
#include "uif/cuifcolor.h"
#include "uif/cuifpanel.h"
#include "uif/cuifsimpletextprovider.h"
#include "uif/cuifstreamedbitmapprovider.h"
#include "uif/cuiftextdescriptor.h"
#include "uif/cuifvisuallook.h"
#include "vfm/ckeycodemap.h"

namespace uickelto2_tests {

inline const std::string kServiceReferences = TQX_SOURCE_DIR "/tests/ui/uickelto2/ref";

inline uint32_t rgb(const UIF::CUIFColor& c) { return c.packed() & 0xFFFFFFu; }

inline const char* literalOf(UIF::CUIFTextDescriptor* text) {
    auto* simple = dynamic_cast<UIF::CUIFSimpleTextProvider*>(text != nullptr ? text->textProvider() : nullptr);
    return simple != nullptr ? simple->text() : "";
}

inline UIF::IUIFBitmapProvider* bitmapOf(const char* name) { return UIF::getStreamedBitmap(name); }

// The title of a card: the text of the panel within it that shows the title bar's blue (a
// card may hold its title in a container or on the page its deck shows).
inline std::string titleOf(UIF::CUIFWidget* card) {
    for (peg::PegThing* c = card->firstChild(); c != nullptr; c = c->nextSibling()) {
        auto* w = dynamic_cast<UIF::CUIFWidget*>(c);
        if (w == nullptr) continue;
        if (UIF::CUIFVisualAspect* a = w->findVisualAspect(0);
            dynamic_cast<UIF::CUIFPanel*>(w) != nullptr && a != nullptr && a->frameKind() == 2 &&
            a->fillColor().isSet() && rgb(a->fillColor()) == 0x6699FFu)
            return literalOf(a->text());
        if (std::string inner = titleOf(w); !inner.empty()) return inner;
    }
    return "";
}

// The parameter requests, save requests, layer clearings and factory resets the screens send, in
// their order.
struct ParameterRequests : PARI::CMsgPARChangeParameter::CMsgPARChangeParameterReceiver,
                           PARI::CMsgPARSaveParameterSettings::CMsgPARSaveParameterSettingsReceiver,
                           PARI::CMsgPARClearParameterLayer::CMsgPARClearParameterLayerReceiver,
                           PARI::CMsgPARResetParameterToFactory::CMsgPARResetParameterToFactoryReceiver {
    explicit ParameterRequests(const std::vector<int32_t>& ids) {
        for (int32_t id : ids) CMsgPARChangeParameterReceiver::subscribe(id);
    }
    void onMsgPARChangeParameter(const PARI::CMsgPARChangeParameter& m) override {
        const MMU::CRcPtrConst<PARI::CVariant> value = m.getParameter()->getValue(PARI::CParameter::TEMP, true);
        seen.push_back(
            "change " + std::to_string(m.getParameter()->getId()) + " " +
            (value->isString() ? "'" + value->asString() + "'" : std::to_string(static_cast<int>(value->asFloat()))));
    }
    void onMsgPARSaveParameterSettings(const PARI::CMsgPARSaveParameterSettings&) override { seen.push_back("save"); }
    void onMsgPARClearParameterLayer(const PARI::CMsgPARClearParameterLayer& m) override {
        seen.push_back("clear " + std::to_string(m.getLayer()));
    }
    void onMsgPARResetParameterToFactory(const PARI::CMsgPARResetParameterToFactory& m) override {
        seen.push_back("reset " + std::to_string(m.getAppScope()));
    }
    std::vector<std::string> seen;
};

// The sub-modes asked for (CMsgEnterServiceMode) and the service commands sent (CMsgSrcCommand),
// in their order, as the bus delivers them.
class ServiceRequests : public MSBI::CMsgHandler {
public:
    ServiceRequests() {
        enable(17, true);
        enable(7, true);
        subscribe(1);
    }
    ~ServiceRequests() override { unsubscribe(); }
    const char* getName() override { return "ServiceRequests"; }
    bool dispatchMsg(MSBI::IMsg* message) override {
        std::lock_guard<std::mutex> lock(mutex_);
        if (auto* mode = dynamic_cast<MSBI::CMsgEnterServiceMode*>(message)) subModes_.push_back(mode->getSubMode());
        if (auto* command = dynamic_cast<MSBI::CMsgSrcCommand*>(message)) commands_.push_back(command->getCommand());
        return true;
    }
    std::vector<int32_t> subModes() const {
        std::lock_guard<std::mutex> lock(mutex_);
        return subModes_;
    }
    std::vector<int32_t> commands() const {
        std::lock_guard<std::mutex> lock(mutex_);
        return commands_;
    }

private:
    mutable std::mutex mutex_;
    std::vector<int32_t> subModes_;
    std::vector<int32_t> commands_;
};

// The service run mode on the kit, with the UI's pictures.
class ServiceScreen : public ShellFixture {
protected:
    void SetUp() override {
        ShellFixture::SetUp();
        showPictures();
    }
    void TearDown() override {
        if (requests_ != nullptr) onUi([this] { delete requests_; });
        welcome("");
        ShellFixture::TearDown();
        VFM::CKeyCodeMap::destroyInstance();
    }
    UICKelto2::CUIWinService* window() { return app_->serviceApp()->serviceWindow(); }
    // The key-code map read from the file, before the screens are built (their key models take
    // their keys when made); the next test starts without it.
    static void installKeyMap(const char* file) {
        std::ifstream in(file);
        ASSERT_TRUE(in) << file;
        const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        VFM::CKeyCodeMap::destroyInstance();
        SERI::CStringBufferReader reader(text.data(), static_cast<int32_t>(text.size()));
        SERI::CXMLENV2ObjStreamer streamer(&reader, nullptr);
        streamer.streamComplexType(VFM::CKeyCodeMap::getInstance());
        ASSERT_NE(VFM::CKeyCodeMap::getInstance()->findEntry(2), nullptr) << file;
    }
    // The run mode entered and the service screen shown for the sub-mode, as the change ends.
    bool show(int32_t runMode, int32_t subMode) {
        if (!enter(runMode, subMode)) return false;
        threads_.runOn(ui_, [&] { app_->serviceApp()->showMainWindow(runMode, subMode); });
        threads_.drain();
        flush();
        return true;
    }
    // What the UI host does after each message, on the UI thread where the receivers draw too:
    // the widgets' invalid area drawn; then the bus has delivered what the screen sent.
    void flush() {
        threads_.runOn(ui_, [this] {
            kit_.settle();
            UIF::CUIFWidget::flushInvalidArea();
            kit_.settle();
        });
        threads_.drain();
    }
    // The kit's input and timer steps, on the UI thread.
    void click(int32_t x, int32_t y) {
        onUi([&] { kit_.click(x, y); });
    }
    void ticks(int32_t count) {
        onUi([&] { kit_.ticks(count); });
    }
    void onUi(testsupport::FunctionRef fn) {
        ShellFixture::onUi(fn);
        flush();
    }
    // The welcome text as the parameter owner announces it (senders live on a thread).
    void welcome(const char* text) { publish(259, new PARI::CVariant(text)); }
    // A parameter's value as its owner announces it.
    void publish(int32_t id, PARI::CVariant* value) {
        testsupport::publishAndSettle(threads_, ui_, kit_,
                                      testsupport::announcedParameter(static_cast<uint16_t>(id), value));
    }
    // The machine in the sub-mode, as the service sub-application learns it.
    void subMode(int32_t mode) {
        onUi([&] { app_->serviceApp()->subModeModel()->setSubMode(mode); });
    }
    // Card k of the menu deck selected, as its menu button does.
    void openMenu(int32_t k) {
        onUi(
            [&] { deck("menuDeck")->model()->setValue(deck("menuDeck")->model()->minimum() + static_cast<float>(k)); });
    }
    // A click in the middle of the named widget.
    void clickOn(const char* name) {
        UIF::CUIFWidget* w = window()->widgetNamed(name);
        ASSERT_NE(w, nullptr) << name;
        const peg::PegRectangle r = w->realRect();
        click((r.left + r.right) / 2, (r.top + r.bottom) / 2);
    }
    // A click 8 pixels above the bottom edge of the named widget, clear of a label in its middle.
    void press(const char* name) {
        UIF::CUIFWidget* w = window()->widgetNamed(name);
        ASSERT_NE(w, nullptr) << name;
        const peg::PegRectangle r = w->realRect();
        click((r.left + r.right) / 2, r.bottom - 8);
    }
    bool shows(const char* name) {
        UIF::CUIFWidget* w = window()->widgetNamed(name);
        return w != nullptr && w->presentationModel() != nullptr && w->presentationModel()->isVisible();
    }
    // A recorder of the parameter requests of the ids, living on the UI thread (where the
    // requests are sent) until the test ends.
    ParameterRequests& parameterRequests(std::initializer_list<int32_t> ids) {
        const std::vector<int32_t> list(ids);
        onUi([&] { requests_ = new ParameterRequests(list); });
        return *requests_;
    }
    bool matches(const char* reference) {
        return testsupport::matchesReference(kServiceReferences, reference, kit_.screen(), {0, 0, 799, 479});
    }
    UIF::CUIFCardDeck* deck(const char* name) { return dynamic_cast<UIF::CUIFCardDeck*>(window()->widgetNamed(name)); }
    UIF::CUIFWidget* shownCard(const char* name) {
        UIF::CUIFCardDeck* d = deck(name);
        return d != nullptr && d->currentCard() != nullptr ? d->currentCard()->widget() : nullptr;
    }
    int32_t children() {
        int32_t n = 0;
        for (peg::PegThing* c = kit_.manager().firstChild(); c != nullptr; c = c->nextSibling()) ++n;
        return n;
    }
    testsupport::UiKit kit_;
    ParameterRequests* requests_ = nullptr;
};

}  // namespace uickelto2_tests
