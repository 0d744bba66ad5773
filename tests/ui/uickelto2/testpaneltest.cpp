// The developer's test panel: its pages, the parameter page's select, step and change, the list's
// texts of published parameters and the messages of its buttons.
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "ccvi/cmsgccvconditionitemviolated.h"
#include "msgi/imsgchannel.h"
#include "pari/cmsgparchangeparameter.h"
#include "pari/cmsgparparameterchanged.h"
#include "pari/cparaminfo.h"
#include "pari/cparameter.h"
#include "pari/cvariant.h"
#include "peg/pegnotebook.h"
#include "peg/pegprompt.h"
#include "peg/pegstring.h"
#include "peg/pegvertlist.h"
#include "support/threadrunner.h"
#include "support/uithreadtest.h"
#include "support/uikit.h"
#include "uickelto2/root.h"

namespace uickelto2_tests {

namespace {
using UICKelto2::Root;

// The catalogue index of the first parameter of the type, or of the name.
int32_t indexOfType(uint32_t type) {
    // Types are looked up by parameter id, so each index goes through its name to its id first.
    // The first match in catalogue order wins.
    for (int16_t i = 0; i < PARI::CParamInfo::getCount(); ++i)
        if (PARI::CParamInfo::getType(
                static_cast<uint16_t>(PARI::CParamInfo::getId(PARI::CParamInfo::getNameOfIndex(i)))) == type)
            return i;
    // No parameter has the type. A caller has to check for this before using the result as an
    // index.
    return -1;
}

int32_t idOfIndex(int32_t index) {
    return PARI::CParamInfo::getId(PARI::CParamInfo::getNameOfIndex(static_cast<int16_t>(index)));
}

// Records what the panel sends, in order of arrival. The tests create and delete it inside onUi,
// so subscribing and unsubscribing happen on the UI thread, and they read the vectors once the
// click has returned.
struct PanelRequests : PARI::CMsgPARChangeParameter::CMsgPARChangeParameterReceiver,
                       CCVI::CMsgCCVConditionItemViolated::CMsgCCVConditionItemViolatedReceiver {
    std::vector<std::string> changes;
    std::vector<int32_t> violated;
    explicit PanelRequests(std::initializer_list<int32_t> ids) {
        // Changes are subscribed to per parameter id, so an empty list subscribes to none of them.
        for (int32_t id : ids) CMsgPARChangeParameterReceiver::subscribe(id);
    }
    void onMsgPARChangeParameter(const PARI::CMsgPARChangeParameter& m) override {
        char text[32];
        // Rounding to two decimals lets the tests compare exact text although 1.01 has no exact
        // float value.
        std::snprintf(text, sizeof text, "%.2f",
                      m.getParameter()->getValue(PARI::CParameter::DEFAULT, false)->asFloat());
        changes.push_back(std::to_string(m.getParameter()->getId()) + "=" + text);
    }
    void onMsgCCVConditionItemViolated(const CCVI::CMsgCCVConditionItemViolated& m) override {
        violated.push_back(m.getConditionItem());
    }
};
}  // namespace

class TestPanel : public testsupport::UiThreadTest {
protected:
    void SetUp() override {
        MSGI::IMsgChannel::startDelivery();
        ui_ = threads_.thread("UI", 21);
        // The thread has to exist before the first onUi, which builds the panel on it and settles
        // it so that the first click meets a finished layout.
        onUi([&] {
            panel_ = new Root(0, 0);
            kit_.manager().add(panel_);
            kit_.settle();
        });
    }
    void TearDown() override {
        // The panel is destroyed while kit_ still exists, since the fixture's members go only
        // after TearDown.
        onUi([&] { peg::PegThing::destroy(panel_); });
    }
    // Settling in the same UI job as the click lets a test check the panel as soon as this
    // returns.
    void click(int32_t x, int32_t y) {
        onUi([&] {
            kit_.click(x, y);
            kit_.settle();
        });
    }
    void page(int32_t number) {
        // The tab's position is asked of the notebook, and 5 pixels in from its corner lands
        // inside it.
        const peg::PegRectangle tab = panel_->notebook()->tabRect(number);
        click(tab.left + 5, tab.top + 5);
    }
    // Shows the entry of the index at the top of the list and selects it.
    void selectEntry(int32_t index) {
        // Scrolling first brings the entry under the fixed point clicked next, so one position
        // serves for every index.
        onUi([&] { panel_->list()->scrollTo(index); });
        click(40, 38);
    }
    void announce(PARI::CParameter* parameter) {
        onUi([&] {
            PARI::CMsgPARParameterChanged::CMsgPARParameterChangedSender().send(
                MMU::CRcPtrConst<PARI::CParameter>(parameter));
        });
    }
    std::string value() const { return panel_->value()->text(); }

    testsupport::UiKit kit_;
    Root* panel_ = nullptr;
};

TEST_F(TestPanel, FourPagesAndAnEntryPerParameter) {
    peg::PegNotebook* notebook = panel_->notebook();
    ASSERT_EQ(notebook->pageCount(), 4);
    const std::vector<std::string> tabs{"Modes", "Parameter", "Embroidery", "Sewing"};
    for (int32_t i = 0; i < 4; ++i) EXPECT_EQ(notebook->tabText(i), tabs[static_cast<size_t>(i)]);
    EXPECT_EQ(panel_->list()->entries().size(), size_t{PARI::CParamInfo::getCount()});
    EXPECT_EQ(Root::instance(), panel_);
    page(1);
    EXPECT_EQ(notebook->currentPage(), 1);
    EXPECT_STREQ(panel_->selection()->text(), "Select Parameter");
}

TEST_F(TestPanel, StepsWorkOnlyOnASelectedEntryAndKeepBoolsWithin0And1) {
    page(1);
    // The parameter page has to be open for these fixed positions to hit its buttons.
    click(208, 216);  // "--" with nothing selected
    click(243, 216);  // "+"
    EXPECT_EQ(value(), "");
    const int32_t flag = indexOfType(PARI::CVariant::TYPE_BOOL);
    // A result of -1 must stop the test here, before it is used as a catalogue index.
    ASSERT_GE(flag, 0);
    selectEntry(flag);
    EXPECT_STREQ(panel_->selection()->text(), PARI::CParamInfo::getNameOfIndex(static_cast<int16_t>(flag)));
    EXPECT_EQ(value(), "0");  // never published
    struct Step {
        int32_t x;
        const char* shown;
    };
    // From 0, a step down stays at 0, a step up gives 1, a second one stays at 1, and a step down
    // returns to 0. Both limits are thus tried as well as both directions.
    for (const Step& s : {Step{208, "0"}, Step{243, "1"}, Step{243, "1"}, Step{208, "0"}}) {
        click(s.x, 216);
        // The position in the failure message tells which of the two buttons went wrong.
        EXPECT_EQ(value(), s.shown) << s.x;
    }
}

TEST_F(TestPanel, AFloatShowsTwoDecimalsStepsByAHundredthAndChangeSendsIt) {
    const int32_t index = indexOfType(PARI::CVariant::TYPE_FLOAT);
    ASSERT_GE(index, 0);
    const int32_t id = idOfIndex(index);
    PanelRequests* requests = nullptr;
    // The receiver must be subscribed before "Change!" is clicked, or the request would go
    // unrecorded.
    onUi([&] { requests = new PanelRequests({id}); });
    auto* published = new PARI::CParameter(static_cast<uint16_t>(id), new PARI::CVariant(1.0f));
    published->setTempValue(new PARI::CVariant(1.0f));
    // Announced before the entry is selected, so that the page has a value to show: 1.00, then
    // 1.01 after one step.
    announce(published);
    page(1);
    selectEntry(index);
    EXPECT_EQ(value(), "1.00");
    click(243, 216);
    EXPECT_EQ(value(), "1.01");
    click(288, 216);  // "Change!"
    // Comparing the whole vector also proves that the step alone sent no request.
    EXPECT_EQ(requests->changes, std::vector<std::string>{std::to_string(id) + "=1.01"});
    onUi([&] { delete requests; });
}

TEST_F(TestPanel, TheListShowsPublishedParametersAndKeepsTheOthersNames) {
    const int32_t longIndex = indexOfType(PARI::CVariant::TYPE_LONG);
    const int32_t flagIndex = indexOfType(PARI::CVariant::TYPE_BOOL);
    const int32_t id = idOfIndex(longIndex);
    // The four numbers differ so that a mix-up shows in the text: the temporary value 5 comes
    // first, then the value 3, then the limits 1 and 9 with one decimal.
    auto* published = new PARI::CParameter(static_cast<uint16_t>(id), new PARI::CVariant(3), new PARI::CVariant(1),
                                           new PARI::CVariant(9));
    published->setTempValue(new PARI::CVariant(5));
    announce(published);
    // The list is refreshed after the announcement so that its texts take in the published values.
    onUi([&] { panel_->refreshList(); });
    const std::vector<peg::PegThing*> entries = panel_->list()->entries();
    const std::string name = PARI::CParamInfo::getNameOfIndex(static_cast<int16_t>(longIndex));
    EXPECT_EQ(static_cast<peg::PegPrompt*>(entries[static_cast<size_t>(longIndex)])->text(),
              name + " --> 5.00, 3.00 [1.0,9.0]");
    // The bool parameter was not announced in this test, so its entry is the bare name without an
    // arrow or values.
    EXPECT_STREQ(static_cast<peg::PegPrompt*>(entries[static_cast<size_t>(flagIndex)])->text(),
                 PARI::CParamInfo::getNameOfIndex(static_cast<int16_t>(flagIndex)));
}

TEST_F(TestPanel, TheSewingPageAnnouncesEveryConditionItemInOrder) {
    PanelRequests* requests = nullptr;
    onUi([&] { requests = new PanelRequests({}); });
    page(3);
    click(100, 46);
    // Stops the test on a wrong count, as front() and back() must not be called on an empty
    // vector.
    ASSERT_EQ(requests->violated.size(), size_t{Root::kLastConditionItem});
    EXPECT_EQ(requests->violated.front(), 1);
    EXPECT_EQ(requests->violated.back(), Root::kLastConditionItem);
    onUi([&] { delete requests; });
}

}  // namespace uickelto2_tests
