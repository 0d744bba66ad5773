// The observables list: records streamed into entries, the filter, the observableLines
// of reactive objects and scripts, and the bounded number text.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "msgi/cmsgtimer.h"
#include "msgi/imsgchannel.h"
#include "support/threadrunner.h"
#include "support/uithreadtest.h"
#include "tcsi/cobservablebool.h"
#include "tcsi/cobservablefloat.h"
#include "tcsi/cobservablelong.h"
#include "tcsi/ctracesource.h"
#include "uicutil/cuimodelobservables.h"
#include "uif/iuiftextprovider.h"

namespace uicutil_tests {

using UICUtil::CUIModelObservables;

namespace {

// maximum() is the index of the last entry, not a count. An empty list reports -1, so the loop
// body never runs and the result is empty.
std::vector<std::string> observableLines(CUIModelObservables& model) {
    std::vector<std::string> out;
    for (int i = 0; i <= static_cast<int>(model.maximum()); ++i)
        out.emplace_back(model.modelForValue(static_cast<float>(i))->textProvider()->text());
    return out;
}

// Matches a whole line anywhere in the list, so the unfiltered model may show further entries in
// any order.
bool hasLine(const std::vector<std::string>& list, const std::string& line) {
    for (const std::string& l : list)
        if (l == line) return true;
    return false;
}

class Observables : public testsupport::UiThreadTest {
protected:
    void SetUp() override {
        MSGI::CMsgTimer::initTimers();
        MSGI::IMsgChannel::startDelivery();  // the message timers tick only once delivery is open
        ui_ = threads_.thread("UI", 21);
    }
};

}  // namespace

TEST_F(Observables, RegisteredValuesBecomeLinesFromTheFirstDrawOn) {
    TCSI::CTraceSource source("OBT", TCSI::TL_ERROR);
    TCSI::CObservableLong position("TTA-Pos", source, 1234);
    TCSI::CObservableFloat speed("Speed (rpm)", source, 1.5f);
    TCSI::CObservableBool on("Motor on", source, true);
    CUIModelObservables* all = nullptr;
    CUIModelObservables* one = nullptr;
    onUi([&] {
        all = new CUIModelObservables(nullptr);
        one = new CUIModelObservables("TTA-Pos");
        all->retain();
        one->retain();
        EXPECT_EQ(all->maximum(), -1.0f);               // nothing before the first draw
        EXPECT_STREQ(one->textProvider()->text(), "");  // none of the name yet: an empty text
        all->prepareDraw(nullptr);
        one->prepareDraw(nullptr);
        EXPECT_TRUE(all->isRunning());
        EXPECT_EQ(all->value(), -1.0f);
    });
    const std::vector<std::string> shown = observableLines(*all);
    EXPECT_TRUE(hasLine(shown, "TTA-Pos: 1234"));
    EXPECT_TRUE(hasLine(shown, "Speed (rpm): 1.500000"));
    EXPECT_TRUE(hasLine(shown, "Motor on: 1"));
    EXPECT_EQ(observableLines(*one), std::vector<std::string>{"TTA-Pos: 1234"});
    EXPECT_STREQ(one->textProvider()->text(), "TTA-Pos: 1234");
    // Indexes on both sides of the only entry, 0, give null. Whoever walks the list has to stay
    // within 0 to maximum(), as observableLines() does, because it dereferences each result.
    EXPECT_EQ(one->modelForValue(-1), nullptr);
    EXPECT_EQ(one->modelForValue(1), nullptr);

    position.setValue(-7);
    // 100 steps make the second, so a step is 10 ms. The new value is looked for only after this
    // time has passed.
    threads_.advance(100);  // one second: renewed
    EXPECT_EQ(observableLines(*one), std::vector<std::string>{"TTA-Pos: -7"});
    onUi([&] {
        all->release();
        one->release();
    });
}

// Streams straight into the model without a draw, so the list holds just these records. The types
// that follow one another decide what a record is: number and two strings, two strings, or a name
// and a number.
TEST_F(Observables, StreamRulesForReactivesScriptsAndNumbers) {
    onUi([&] {
        auto* model = new CUIModelObservables(nullptr);
        model->retain();
        BTI::ITypedWriter& w = *model;
        // The line is the second string without its leading "class ". Neither the 7 nor the first
        // string is shown.
        w << uint32_t{7} << std::string("class APP::CMachine") << std::string("class APP::CMachine_Idle");
        w << uint32_t{7} << std::string("class APP::CLater") << std::string("not started");
        // Only the "startupscripts.zip|" prefix is dropped. The other archive's name stays in the
        // line.
        w << std::string("startupscripts.zip|boot.xml") << std::string("CCmdWait");
        w << std::string("scripts.zip|run.xml") << std::string("CCmdWait");
        // The 7 leaves no trace, and the 32-bit value is shown as signed: 3000000000 - 4294967296
        // = -1294967296.
        w << std::string("Count") << uint8_t{7} << uint32_t{3000000000u};
        w << std::string("Small") << uint16_t{65535};
        // As a float this is 1000000015047466219876688855040, which has 31 digits. The text keeps
        // the first 29 characters, so the last two digits and the fraction are lost.
        w << std::string("Huge") << 1e30f;
        // Raw bytes do not count as a value, so "Bytes" still waits for one and takes the string
        // "Negative". The -2 then has no name and adds no line.
        w << std::string("Bytes");
        w.writeRaw("abc", 3);
        w << std::string("Negative") << int16_t{-2};
        EXPECT_EQ(observableLines(*model),
                  (std::vector<std::string>{"APP::CMachine_Idle", "not started", "boot.xml: CCmdWait",
                                            "scripts.zip|run.xml: CCmdWait", "Count: -1294967296", "Small: 65535",
                                            "Huge: 10000000150474662198766888550",  // cut to the field
                                            "Bytes: Negative"}));
        model->release();
    });
}

}  // namespace uicutil_tests
