// The sewing screen's value models and indicators: tapering style, balance, length-control
// buttons, the recommended presser foot, needle and plate changes and the start position, each
// fed by parameter announcements and answering by change requests.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "msgi/imsgchannel.h"
#include "pari/cmsgparchangeparameter.h"
#include "pari/cmsgparparameterchanged.h"
#include "pari/cparameter.h"
#include "pari/cvariant.h"
#include "support/messagechannels.h"
#include "support/threadrunner.h"
#include "support/uithreadtest.h"
#include "uici/cuiparameters.h"
#include "uicsew/cuicsewdisplaysettings.h"
#include "uicsew/cuicsewmodelbalanceffyffxufy.h"
#include "uicsew/cuicsewmodellengthcontrolmode.h"
#include "uicsew/cuicsewmodelpositionatcombibegin.h"
#include "uicsew/cuicsewmodelrecommendedpresserfootalert.h"
#include "uicsew/cuicsewmodelsecurityselected.h"
#include "uicsew/cuicsewmodeltaperingstyles.h"
#include "uif/cuifmodelcb.h"
#include "uif/iuiftextprovider.h"
#include "ussi/cmsgussset.h"

namespace uicsew_indicator_tests {

namespace {

using Parameter = MMU::CRcPtrConst<PARI::CParameter>;

// Announces a parameter whose DEFAULT layer holds the value (null: none).
void announce(int32_t id, PARI::CVariant* value, PARI::CVariant* min = nullptr, PARI::CVariant* max = nullptr) {
    // The id must fit in 16 bits, since it is narrowed here. Callers pass freshly allocated
    // variants and never delete them. A null minimum or maximum leaves the parameter without that
    // bound.
    PARI::CMsgPARParameterChanged::CMsgPARParameterChangedSender().send(
        Parameter(new PARI::CParameter(static_cast<uint16_t>(id), value, min, max)));
}

// Announces DEFAULT with a TEMP value on top.
void announceOverDefault(int32_t id, PARI::CVariant* stored, PARI::CVariant* temp) {
    // Kept as a plain pointer first because the TEMP value has to be set before the parameter is
    // wrapped in the const Parameter. A null stored value gives a parameter with TEMP but no
    // default to compare with.
    auto* parameter = new PARI::CParameter(static_cast<uint16_t>(id), stored);
    parameter->setTempValue(temp);
    PARI::CMsgPARParameterChanged::CMsgPARParameterChangedSender().send(Parameter(parameter));
}

// Bool and float are asked for first and whatever remains is printed as an integer, so false gives
// "false", 45.0f gives "45.0" and 3 gives "3". The variant is dereferenced unchecked, so a
// recorded request must carry a value.
std::string text(const PARI::CVariant* v) {
    if (v->isBool()) return v->asBool() ? "true" : "false";
    if (v->isFloat()) {
        char buffer[32];
        // One decimal place is part of the expected strings: -1.0f must come out as "-1.0", as in
        // "302=-1.0".
        std::snprintf(buffer, sizeof buffer, "%.1f", v->asFloat());
        return buffer;
    }
    return std::to_string(v->asLong());
}

// The change requests of the ids given, as "id=value".
struct Requests : PARI::CMsgPARChangeParameter::CMsgPARChangeParameterReceiver {
    // Requests for ids left out of this list are not subscribed to, so a test has to name each id
    // it wants to check.
    explicit Requests(std::initializer_list<int32_t> ids) {
        for (int32_t id : ids) subscribe(id);
    }
    // Entries are appended in order of arrival, so comparing the whole vector also checks the
    // order and that nothing extra was requested.
    void onMsgPARChangeParameter(const PARI::CMsgPARChangeParameter& m) override {
        seen.push_back(std::to_string(m.getKey()) + "=" +
                       text(m.getParameter()->getValue(PARI::CParameter::TEMP, true)));
    }
    std::vector<std::string> seen;
};

// The tests hand models a plain pointer to this counter, so it has to be removed as observer
// before it goes out of scope.
struct Notes : UIF::CUIFModelCB {
    int count = 0;
    void modelChanged() override { ++count; }
};

class SewIndicators : public testsupport::UiThreadTest {
protected:
    // The display settings are static and would carry over from one test to the next, so they are
    // reset here and again in TearDown.
    void SetUp() override {
        MSGI::IMsgChannel::startDelivery();
        UICSew::CUICSewDisplaySettings::reset();
        ui_ = threads_.thread("WinThread", 21);
    }
    void TearDown() override { UICSew::CUICSewDisplaySettings::reset(); }
};

TEST_F(SewIndicators, TaperingStylesRequestTheirPairAndFollowTheAnnouncedOnes) {
    using M = UICSew::CUICSewModelTaperingStyles;
    // These live outside the lambdas because several onUi steps share them. They are created, used
    // and deleted inside onUi.
    Requests* requests = nullptr;
    UICI::CUIParameters* cache = nullptr;
    M* model = nullptr;
    Notes notes;
    onUi([&] {
        requests = new Requests({M::kCenterLinePosition, M::kAngle});
        cache = new UICI::CUIParameters;
        model = M::instance(cache);
        model->retain();
        // While an instance is alive its cache argument is not needed: null yields the same
        // object.
        EXPECT_EQ(model, M::instance(nullptr));
        model->addObserver(&notes);
    });
    // The steps build on each other: whether a value is new depends on the style the previous step
    // left.
    struct Step {
        float set;
        std::vector<std::string> requested;
        int notified;
    };
    // 2.7 is taken as style 2 and requests its pair 1.0 and 45.0; the following 2.0 is then no
    // change, so it neither requests nor notifies. Style 4 has no pair to request but still
    // notifies. No announcement answers the requests here, so the single notification comes from
    // setValue itself.
    for (const Step& s :
         {Step{2.7f, {"302=1.0", "303=45.0"}, 1}, Step{2.0f, {}, 0}, Step{3.0f, {"302=-1.0", "303=60.0"}, 1},
          Step{0.0f, {"302=0.0", "303=45.0"}, 1}, Step{4.0f, {}, 1}}) {
        SCOPED_TRACE(s.set);
        notes.count = 0;
        onUi([&] {
            requests->seen.clear();
            model->setValue(s.set);
        });
        EXPECT_EQ(s.requested, requests->seen);
        EXPECT_EQ(s.notified, notes.count);
    }
    // Style 4 stays whatever is announced, until a described style is set again.
    notes.count = 0;
    // The pair 1.0 and 45.0 would otherwise read as style 2. Both announcements notify although
    // the value stays 4, hence the count of two below.
    onUi([] {
        announce(M::kCenterLinePosition, new PARI::CVariant(1.0f));
        announce(M::kAngle, new PARI::CVariant(45.0f));
    });
    EXPECT_EQ(4, model->value());
    EXPECT_EQ(2, notes.count);
    // Leaves style 4, so that the announcements below decide the style again.
    onUi([&] { model->setValue(3); });
    struct Announced {
        float centerLine;
        float angle;
        int style;
    };
    // Values need not be exact: 0.4 with 45.5 still reads as 0 with 45, style 0. The last two
    // pairs, 2.0 with 45 and 0.0 with 30, fit none of the styles 0 to 2 and end at 3 like the
    // proper pair -1.0 with 60. The style is checked only after both halves are announced.
    for (const Announced& a : {Announced{0.4f, 45.5f, 0}, Announced{-1.0f, 45.0f, 1}, Announced{1.0f, 45.0f, 2},
                               Announced{-1.0f, 60.0f, 3}, Announced{2.0f, 45.0f, 3}, Announced{0.0f, 30.0f, 3}}) {
        SCOPED_TRACE(a.angle);
        onUi([&] {
            announce(M::kCenterLinePosition, new PARI::CVariant(a.centerLine));
            announce(M::kAngle, new PARI::CVariant(a.angle));
        });
        EXPECT_EQ(a.style, model->value());
    }
    onUi([&] {
        // Must come before the release, after which the model pointer may no longer be used.
        model->removeObserver(&notes);
        model->release();
        // The last release ended the instance (at style 3): a new one starts at style 0. Its
        // address says nothing, the allocator may hand out the freed block again.
        EXPECT_EQ(0, M::instance(cache)->value());
        // Nobody retained this new instance, so no release would end it. It has to go before the
        // cache it was created with is deleted.
        M::instance(cache)->destroyIfUnreferenced();
        delete cache;
        delete requests;
    });
}

TEST_F(SewIndicators, BalanceCountsOnlyValuesApartFromTheirDefaultLayer) {
    using M = UICSew::CUICSewModelBalanceFFYFFXUFY;
    // The value is 1 when a balance parameter differs from its default and 0 otherwise; visibility
    // is expected separately, because it does not depend on a difference.
    struct Case {
        const char* what;
        std::function<void()> announce;
        float value;
        bool visible;
    };
    // With default 0.0 and TEMP 0.5 the value is 1. With 0.5 in both layers it is 0, yet the model
    // is visible, since an announced parameter is enough for that. Without a default there is
    // nothing to differ from, so the value stays 0. The last row shows that a value of 0.0 counts
    // too when its default is 1.0.
    const Case cases[] = {
        {"nothing", [] {}, 0, false},
        {"temp apart", [] { announceOverDefault(M::kBalanceX, new PARI::CVariant(0.0f), new PARI::CVariant(0.5f)); }, 1,
         true},
        {"user apart",
         [] {
             // Built by hand because announceOverDefault fills only TEMP; here the difference sits
             // in the user value and must count the same.
             auto* p = new PARI::CParameter(M::kBalanceX, new PARI::CVariant(0.0f));
             p->setUserFloat(0.5f);
             PARI::CMsgPARParameterChanged::CMsgPARParameterChangedSender().send(Parameter(p));
         },
         1, true},
        {"equal", [] { announceOverDefault(M::kBalanceY, new PARI::CVariant(0.5f), new PARI::CVariant(0.5f)); }, 0,
         true},
        {"no default", [] { announceOverDefault(M::kBalanceUpperY, nullptr, new PARI::CVariant(0.5f)); }, 0, true},
        {"upper apart",
         [] { announceOverDefault(M::kBalanceUpperY, new PARI::CVariant(1.0f), new PARI::CVariant(0.0f)); }, 1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        testsupport::resetMessageChannels();
        onUi([&] {
            UICI::CUIParameters cache;
            auto* model = new M(&cache);
            model->retain();
            // Announced after the model exists, so the result has to arrive as a change and not
            // through the constructor.
            c.announce();
            EXPECT_EQ(c.value, model->value());
            EXPECT_EQ(c.value != 0, model->isActive());
            EXPECT_EQ(c.visible, model->isVisible());
            EXPECT_TRUE(model->isEnabled());
            // Given up before the cache, a local of this lambda, is destroyed.
            model->release();
        });
    }
}

TEST_F(SewIndicators, LengthControlButtonsFollowTheModeAndRequestTheirSwitch) {
    using M = UICSew::CUICSewModelLengthControlMode;
    // Per mode: which of the buttons 0..6 are active, enabled and selected (as digits).
    struct Case {
        // Position i in each string belongs to button i, so "0001011" means buttons 3, 5 and 6.
        int mode;  // -1: no value
        bool combination;
        const char* active;
        const char* enabled;
        const char* selected;
    };
    // Modes 1 and 7 give the same picture, and an unlisted mode such as 9 leaves only button 6
    // active. Without a mode nothing is enabled. Mode 3 selects button 5 with or without a
    // combination, but the combination disables all buttons and turns button 6 off.
    for (const Case& c :
         {Case{2, false, "0001011", "1110001", "0000000"}, Case{3, false, "0000111", "1110001", "0000010"},
          Case{1, false, "0100001", "1110001", "0000000"}, Case{7, false, "0100001", "1110001", "0000000"},
          Case{4, false, "0010001", "1110001", "0000000"}, Case{6, false, "1000001", "1110001", "0000000"},
          Case{9, false, "0000001", "1110001", "0000000"}, Case{-1, false, "0000001", "0000000", "0000000"},
          Case{3, true, "0000110", "0000000", "0000010"}}) {
        SCOPED_TRACE(std::to_string(c.mode) + (c.combination ? " combination" : ""));
        // Values announced before a cache exists still reach it, as this test relies on below, so
        // those of the previous case have to be cleared first.
        testsupport::resetMessageChannels();
        onUi([&] {
            announce(M::kManualIsActive, new PARI::CVariant(false));
            announce(M::kMmCounterIsActive, new PARI::CVariant(true));
            // Mode -1 is not announced at all, which is different from announcing an unknown
            // number.
            if (c.mode >= 0) announce(M::kLengthControlMode, new PARI::CVariant(int32_t{c.mode}));
            announce(M::kModeIsCombination, new PARI::CVariant(c.combination));
            std::string active, enabled, selected;
            UICI::CUIParameters cache;
            for (int32_t i = 0; i <= 6; ++i) {
                // Each button is its own model over the shared cache, destroyed at the end of the
                // pass and so before the cache.
                M model(&cache, i);
                active += model.isActive() ? '1' : '0';
                enabled += model.isEnabled() ? '1' : '0';
                selected += model.isSelected() ? '1' : '0';
                EXPECT_EQ(model.isActive() ? 1 : 0, model.value());
            }
            EXPECT_EQ(c.active, active);
            EXPECT_EQ(c.enabled, enabled);
            EXPECT_EQ(c.selected, selected);
        });
    }

    // Pressing: what each button requests with the counters as given.
    struct Press {
        int index;
        std::function<void()> announce;
        std::vector<std::string> requested;
    };
    // Button 0 requests 314=false when the mm counter is announced, otherwise it flips 122: true
    // from nothing, false when kLmsIsActive is true. For button 1 the announced mm counter decides
    // even with the value false. Button 5 flips 123, while 3 and 4 request a fixed true and false.
    // Button 6 requests nothing, so its expected list is empty.
    const Press presses[] = {
        {0, [] { announce(M::kMmCounterIsActive, new PARI::CVariant(true)); }, {"314=false"}},
        {0, [] {}, {"122=true"}},
        {0, [] { announce(M::kLmsIsActive, new PARI::CVariant(true)); }, {"122=false"}},
        {1, [] { announce(M::kMmCounterIsActive, new PARI::CVariant(false)); }, {"314=false"}},
        {1, [] {}, {"122=false"}},
        {2, [] {}, {"61=true"}},
        {3, [] {}, {"123=true"}},
        {4, [] {}, {"123=false"}},
        {5, [] { announce(M::kStitchCounterIsActive, new PARI::CVariant(true)); }, {"123=false"}},
        {5, [] {}, {"123=true"}},
        {6, [] {}, {}},
    };
    for (const Press& p : presses) {
        SCOPED_TRACE(p.index);
        testsupport::resetMessageChannels();
        Requests* requests = nullptr;
        onUi([&] {
            // Subscribed before the press, otherwise the request would be missed.
            requests =
                new Requests({M::kManualIsActive, M::kLmsIsActive, M::kStitchCounterIsActive, M::kMmCounterIsActive});
            p.announce();
        });
        onUi([&] {
            UICI::CUIParameters cache;
            M model(&cache, p.index);
            // The argument is 1 for each press, even where false is requested: the direction comes
            // from the announced counters, not from the value passed in.
            model.setValue(1);
        });
        EXPECT_EQ(p.requested, requests->seen);
        onUi([&] { delete requests; });
    }
}

TEST_F(SewIndicators, TheAttachedFootIsMatchedAgainstTheRecommendationAndItsAlternatives) {
    using M = UICSew::CUICSewModelRecommendedPresserFootAlert;
    // Nine characters longer than the text that is shown, so cutting and matching can be told
    // apart: the whole name against itself gives fit 0, against its first 51 characters fit 2.
    const std::string longName(60, 'x');
    const std::string cut = longName.substr(0, 51);
    struct Case {
        const char* name;  // null: no value
        const char* recommendation;
        const char* alternatives;
        bool regulator;
        // 0 means a match or nothing to object to, 1 a match among the alternatives only, 2 no
        // match.
        int fit;
        std::string shown;
    };
    // A trailing C is ignored on either side, so "20C" fits "20" and "20" fits "20C". "FAMILY_7"
    // is shown and matched as "1C", and "5N" as "5". Blanks around the commas of the alternatives
    // do not matter: "5" is found in "3, 5C ,20". A missing recommendation gives 0, but a missing
    // foot name against "20" gives 2. With the regulator flag set, "9" against "20" gives 0 and an
    // empty text.
    const Case cases[] = {
        {"20C", "20", nullptr, false, 0, "20C"},
        {"20", "20C", nullptr, false, 0, "20"},
        {"FAMILY_7", "1C", nullptr, false, 0, "1C"},
        {"FAMILY_7", "1", nullptr, false, 0, "1C"},
        {"5N", "5", nullptr, false, 0, "5"},
        {"5C", "20", "3, 5C ,20", false, 1, "5C"},
        {"5", "20", "3, 5C ,20", false, 1, "5"},
        {"9", "20", "3, 5C ,20", false, 2, "9"},
        {"9", "20", nullptr, false, 2, "9"},
        {"9", nullptr, nullptr, false, 0, "9"},
        {nullptr, "20", nullptr, false, 2, ""},
        {"9", "20", nullptr, true, 0, ""},
        // A long name is shown cut to the buffer and matched whole.
        {longName.c_str(), longName.c_str(), nullptr, false, 0, cut},
        {longName.c_str(), cut.c_str(), nullptr, false, 2, cut},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name != nullptr ? c.name : "(none)");
        testsupport::resetMessageChannels();
        onUi([&] {
            // Null fields are not announced, so the model sees a missing parameter and not an
            // empty string.
            if (c.name != nullptr) announce(M::kFootName, new PARI::CVariant(c.name));
            if (c.recommendation != nullptr) announce(M::kRecommendation, new PARI::CVariant(c.recommendation));
            if (c.alternatives != nullptr) announce(M::kAlternatives, new PARI::CVariant(c.alternatives));
            announce(M::kRegulatorFootInstalled, new PARI::CVariant(c.regulator));
            UICI::CUIParameters cache;
            // Created after the announcements, so the fit must be worked out from the cache at
            // creation. The release at the end lets the next case start with a new instance and
            // its own cache.
            M* model = M::instance(&cache);
            model->retain();
            EXPECT_EQ(c.fit, model->fit());
            // The two flags split the fit: selected for 2, active for 1, neither for 0.
            EXPECT_EQ(c.fit == 2, model->isSelected());
            EXPECT_EQ(c.fit == 1, model->isActive());
            EXPECT_EQ(c.shown, model->textProvider()->text());
            model->release();
        });
    }
    // An announcement recomputes and notifies.
    testsupport::resetMessageChannels();
    Notes notes;
    M* model = nullptr;
    UICI::CUIParameters* cache = nullptr;
    onUi([&] {
        cache = new UICI::CUIParameters;
        model = M::instance(cache);
        model->retain();
        model->addObserver(&notes);
        // The observer is already attached, so this one announcement accounts for the single
        // notification. With no recommendation, foot "3" has fit 0.
        announce(M::kFootName, new PARI::CVariant("3"));
    });
    EXPECT_EQ(1, notes.count);
    EXPECT_STREQ("3", model->footName());
    EXPECT_EQ(0, model->fit());
    onUi([&] {
        model->removeObserver(&notes);
        model->release();
        delete cache;
    });
}

TEST_F(SewIndicators, ANeedleOrPlateApartFromItsDefaultIsMarked) {
    using M = UICSew::CUICSewModelSecuritySelected;
    struct Case {
        const char* what;
        std::function<void()> announce;
        bool active;
    };
    // Widths and names follow one rule: TEMP has to differ from an existing default. Plate 9.0
    // over 5.5 marks, 5.5 over 5.5 does not, and needle 2.0 without a default does not either.
    // Names are compared as text, "straight" against "std".
    const Case cases[] = {
        {"none", [] {}, false},
        {"plate wider",
         [] { announceOverDefault(M::kStitchPlateWidth, new PARI::CVariant(5.5f), new PARI::CVariant(9.0f)); }, true},
        {"plate equal",
         [] { announceOverDefault(M::kStitchPlateWidth, new PARI::CVariant(5.5f), new PARI::CVariant(5.5f)); }, false},
        {"needle without default", [] { announceOverDefault(M::kNeedleWidth, nullptr, new PARI::CVariant(2.0f)); },
         false},
        {"needle other",
         [] { announceOverDefault(M::kNeedleWidth, new PARI::CVariant(0.0f), new PARI::CVariant(2.0f)); }, true},
        {"plate name",
         [] { announceOverDefault(M::kStitchPlateName, new PARI::CVariant("std"), new PARI::CVariant("straight")); },
         true},
        {"needle name equal",
         [] { announceOverDefault(M::kNeedleName, new PARI::CVariant("80"), new PARI::CVariant("80")); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        testsupport::resetMessageChannels();
        onUi([&] {
            UICI::CUIParameters cache;
            auto* model = new M(&cache);
            model->retain();
            c.announce();
            EXPECT_EQ(c.active, model->isActive());
            model->release();
        });
    }
}

TEST_F(SewIndicators, TheStartPositionFollowsTheElementIndicesAndIsSilentUnderTheSecurity) {
    using M = UICSew::CUICSewModelPositionAtCombiBegin;
    struct Case {
        bool variant;
        float combination, pattern, segment, segmentMax, action, actionMax, scale;
        bool active;
    };
    // Rows one and four differ only in the product switch, which makes segment 3 of maximum 0 and
    // action 7 of maximum 2 count as the start. Rows two and three show action 1 accepted and
    // action 2 not. Pattern 2 is ignored without a combination, whereas within one pattern 1 is
    // enough to leave the start. In the last row segment 1 of 3 does so although the action is 0.
    for (const Case& c : {Case{true, 0, 0, 3, 0, 7, 2, 0, true}, Case{true, 0, 0, 0, 0, 1, 4, 0.5f, true},
                          Case{true, 0, 0, 0, 0, 2, 4, 0.5f, false}, Case{false, 0, 0, 3, 0, 7, 2, 0, false},
                          Case{false, 0, 2, 0, 3, 1, 4, 1, true}, Case{false, 1, 0, 0, 3, 1, 4, 1, true},
                          Case{false, 1, 1, 0, 3, 1, 4, 1, false}, Case{false, 1, 0, 1, 3, 0, 4, 1, false}}) {
        SCOPED_TRACE(::testing::Message()
                     << c.variant << " " << c.combination << " " << c.pattern << " " << c.segment << " " << c.action);
        // Static state, so each row sets it explicitly, before the model is created.
        UICSew::CUICSewDisplaySettings::setProductSwitch(c.variant);
        onUi([&] {
            UICI::CUIParameters cache;
            // Feeds the cache directly instead of sending a message. The maximum travels with the
            // value because the expected result is given for index and maximum together.
            auto publish = [&](int32_t id, float value, float maximum) {
                cache.onParameterChanged(
                    Parameter(new PARI::CParameter(static_cast<uint16_t>(id), new PARI::CVariant(value),
                                                   new PARI::CVariant(0.0f), new PARI::CVariant(maximum))));
            };
            M* model = M::instance(&cache);
            model->retain();
            EXPECT_EQ(model, M::instance(nullptr));
            publish(M::kModeIsCombination, c.combination, 1);
            publish(M::kPatternIndex, c.pattern, 5);
            publish(M::kSegmentIndex, c.segment, c.segmentMax);
            publish(M::kActionIndex, c.action, c.actionMax);
            publish(M::kScaleX, c.scale, 1);
            EXPECT_EQ(c.active, model->isActive());
            model->release();
        });
    }

    // Keeps the rest independent of what the last row of the table left behind.
    UICSew::CUICSewDisplaySettings::setProductSwitch(false);
    onUi([&] {
        UICI::CUIParameters cache;
        Notes notes;
        M* model = M::instance(&cache);
        model->retain();
        model->addObserver(&notes);
        // All indices at 0 without bounds are the start position. Each of the five announcements
        // notifies, whether or not the result changes.
        for (int32_t id : {M::kModeIsCombination, M::kPatternIndex, M::kSegmentIndex, M::kActionIndex, M::kScaleX})
            cache.onParameterChanged(
                Parameter(new PARI::CParameter(static_cast<uint16_t>(id), new PARI::CVariant(0.0f))));
        EXPECT_TRUE(model->isActive());
        EXPECT_EQ(5, notes.count);
        // The handler is called directly. Setting it notifies once and makes the model inactive
        // although the indices are still 0.
        model->onMsgUSSSet(USSI::CMsgUSSSet(true));
        EXPECT_EQ(6, notes.count);
        EXPECT_FALSE(model->isActive());
        // Moves off the start while the model is silenced: no notification, so the count stays at
        // 6.
        cache.onParameterChanged(Parameter(new PARI::CParameter(M::kSegmentIndex, new PARI::CVariant(1.0f))));
        EXPECT_EQ(6, notes.count);
        // Clearing it notifies once more. The model stays inactive because segment 1, which
        // arrived during the silence, was not lost.
        model->onMsgUSSSet(USSI::CMsgUSSSet(false));
        EXPECT_EQ(7, notes.count);
        EXPECT_FALSE(model->isActive());
        model->removeObserver(&notes);
        model->release();
    });
}

}  // namespace

}  // namespace uicsew_indicator_tests
