// Parameter adapters: the display text of every kind of parameter, the change
// requests they send, their looks, and the cache that makes, feeds and forgets them.
#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "mmu/crcptrconst.h"
#include "msgi/imsgchannel.h"
#include "pari/cmsgparchangeparameter.h"
#include "pari/cmsgparclearparameterlayer.h"
#include "pari/cmsgparparameterchanged.h"
#include "pari/cmsgparsaveparametersettings.h"
#include "pari/cparameter.h"
#include "pari/cvariant.h"
#include "support/threadrunner.h"
#include "support/uithreadtest.h"
#include "uici/cuiparamadapter.h"
#include "uici/cuiparamannouncements.h"
#include "uici/cuiparameters.h"
#include "uif/cuifmodelcb.h"

namespace uici_tests {

using MMU::CRcPtrConst;
using PARI::CParameter;
using PARI::CVariant;
using UICI::CUIParamAdapter;
using UICI::CUIParamAnnouncements;
using UICI::CUIParameters;

namespace {

// A parameter with a TEMP value (none for null) and optional default and limits.
CRcPtrConst<CParameter> param(int32_t id, CVariant* value, CVariant* def = nullptr, CVariant* min = nullptr,
                              CVariant* max = nullptr) {
    // The number is narrowed to 16 bits here, so it must lie within 0 to 65535. Default and limits
    // may stay null, which is how the tests make parameters without a range or without anything to
    // compare against.
    auto* p = new CParameter(static_cast<uint16_t>(id), def, min, max);
    // A null value sets no TEMP value at all, unlike an empty `new CVariant()`, which is set and
    // has its own row in the text test.
    if (value) p->setTempValue(value);
    return CRcPtrConst<CParameter>(p);
}

// The tests check results straight after this call, so it relies on receivers set synchronous
// beforehand. The number's last announcement also stays readable: an adapter made later starts
// from it.
void publish(const CRcPtrConst<CParameter>& parameter) {
    PARI::CMsgPARParameterChanged::CMsgPARParameterChangedSender().send(parameter);
}

// The change requests of the subscribed numbers, as they arrive.
class Requests : public PARI::CMsgPARChangeParameter::CMsgPARChangeParameterReceiver {
public:
    // Synchronous delivery is set before subscribing, so a request is already in got when setValue
    // returns. Without it the checks right after setValue would read an old or empty list.
    explicit Requests(const std::vector<int32_t>& numbers) {
        setSynchronous(true);
        for (int32_t n : numbers) subscribe(n);
    }
    void onMsgPARChangeParameter(const PARI::CMsgPARChangeParameter& message) override {
        got.push_back(message.getParameter());
    }
    // Needs at least one request: back() on an empty vector is undefined. Callers first assert
    // that the count grew, or have just sent a request that must arrive.
    const CVariant& last() const { return *got.back()->getValue(CParameter::TEMP, true); }
    std::vector<CRcPtrConst<CParameter>> got;
};

// Counts the notifications of one adapter. It lives on the test's stack, so it must be removed as
// an observer before it goes out of scope.
struct Redraws : UIF::CUIFModelCB {
    int count = 0;
    void modelChanged() override { ++count; }
};

// A standalone adapter (no cache) holding one parameter.
class Held {
public:
    // The adapter is retained before it is fed, and the destructor gives that one hold back. With
    // no cache behind it, it learns of a parameter only through onParameterChanged, which the
    // tests call by hand.
    explicit Held(const CRcPtrConst<CParameter>& parameter) : adapter_(new CUIParamAdapter(parameter->getId())) {
        adapter_->retain();
        adapter_->onParameterChanged(parameter);
    }
    // Leaves the adapter without any parameter, to show what it answers before the first
    // announcement.
    explicit Held(int32_t number) : adapter_(new CUIParamAdapter(number)) { adapter_->retain(); }
    ~Held() { adapter_->release(); }
    CUIParamAdapter* operator->() const { return adapter_; }
    // Copies the text, so the result stays valid after the adapter formats again or is released.
    std::string text() const { return adapter_->textProvider()->text(); }

private:
    CUIParamAdapter* adapter_;
};

class ParamAdapters : public testsupport::UiThreadTest {
protected:
    void SetUp() override {
        MSGI::IMsgChannel::startDelivery();
        ui_ = threads_.thread("UI", 21);
    }

    // The maximum is static and shared by all adapters, so it is reset here, or a limit set in one
    // test would still cap the range in the next.
    void TearDown() override { CUIParamAdapter::setScaleXMaximum(std::nullopt); }
};

// The argument type picks the variant type: f makes a float, l a whole number and s a string. The
// type matters, since the adapter formats and compares by it.
CVariant* f(float v) { return new CVariant(v); }
CVariant* l(int32_t v) { return new CVariant(v); }
CVariant* s(const char* v) { return new CVariant(v); }

}  // namespace

TEST_F(ParamAdapters, TextByTypeAndNumber) {
    onUi([&] {
        // A null def or max means the parameter has none. There is no column for the minimum,
        // which the loop passes as null.
        struct Row {
            int32_t number;
            CVariant* value;
            CVariant* def;
            CVariant* max;
            const char* text;
        };
        // Worked rows: 12 shows hundredths as whole numbers, 0.125 * 100 = 12.5, so 13. 14 shows
        // tenfold, 0.35 giving 3.5. 117 goes to the nearest half, 2.3 to 2.5. 304 cuts 7.9 to 7.
        // 468 splits 125 into 2 * 60 + 5, shown as 2:5 without a leading zero. 334 and 338 are
        // turned by 180 and wrapped at 360: 350 + 180 - 360 = 170. 350 and 217 drop a final N,
        // which 525 keeps. 213 stays empty when its maximum is 1.
        const std::vector<Row> rows = {
            {54, new CVariant(true), nullptr, nullptr, "1"},
            {1, l(250), nullptr, nullptr, "250"},
            {22, l(3), nullptr, nullptr, "3"},
            {22, l(0), l(0), nullptr, ""},   // repeat count of its default
            {23, l(0), l(1), nullptr, "x"},  // differs from its default
            {213, l(5), nullptr, l(1), ""},
            {213, l(5), nullptr, l(9), "5"},
            {337, l(8), nullptr, nullptr, "<8"},
            {337, l(9), nullptr, nullptr, "9"},
            {382, l(1500), nullptr, nullptr, "1.5"},
            {468, l(125), nullptr, nullptr, "2:5"},
            {473, l(60), nullptr, nullptr, "1:0"},
            {12, f(0.07f), nullptr, nullptr, "7"},
            {13, f(0.125f), nullptr, nullptr, "13"},  // halves away from zero
            {316, f(-0.125f), nullptr, nullptr, "-13"},
            {14, f(0.3f), nullptr, nullptr, "3.0"},
            {14, f(0.35f), nullptr, nullptr, "3.5"},
            {131, f(0.325f), nullptr, nullptr, "3.25"},
            {16, f(-0.2f), nullptr, nullptr, "-2.0"},
            {117, f(2.3f), nullptr, nullptr, "2.5"},
            {128, f(2.34f), nullptr, nullptr, "2.3"},
            {175, f(3.0f), nullptr, nullptr, "3"},
            {175, f(3.5f), nullptr, nullptr, "3.50"},
            {300, f(1.5f), nullptr, nullptr, "1.5000"},
            {304, f(7.9f), nullptr, nullptr, "7"},
            {334, f(0.0f), nullptr, nullptr, "180.0"},
            {338, f(350.0f), nullptr, nullptr, "170.0"},
            {500, f(0.1234f), nullptr, nullptr, "0.123"},
            {215, f(1.5f), nullptr, nullptr, "1.50"},
            {350, s("5AN"), nullptr, nullptr, "5A"},
            {217, s("N"), nullptr, nullptr, ""},
            {525, s("5AN"), nullptr, nullptr, "5AN"},
            {350, s("a presser foot of a long name"), nullptr, nullptr, "a presser foot of a long name"},
            {215, new CVariant(std::vector<double>{1.0, 2.0}), nullptr, nullptr, ""},
            {215, new CVariant(), nullptr, nullptr, ""},
        };
        for (const Row& row : rows) {
            // Each row gets a new adapter, so no text formatted for an earlier row can be carried
            // over.
            Held adapter(param(row.number, row.value, row.def, nullptr, row.max));
            EXPECT_EQ(adapter.text(), row.text) << "number " << row.number;
        }
        Held empty(14);
        EXPECT_EQ(empty.text(), "");
        // The buffer starts filled, so an empty string afterwards proves that formatText wrote the
        // terminator itself even though it reports length 0.
        char buffer[4] = "abc";
        EXPECT_EQ(empty->formatText(buffer, 4), 0);
        EXPECT_STREQ(buffer, "");
    });
}

TEST_F(ParamAdapters, TheTextIsFormattedAgainOnlyAfterAChangeAndNeverRunsPastTheBuffer) {
    onUi([&] {
        Held adapter(param(350, s("5AN")));
        UIF::IUIFTextProvider* text = adapter->textProvider();
        // The provider stays the same object for the adapter's life, so the pointer taken once
        // must show later values too.
        EXPECT_EQ(text, adapter->textProvider());
        EXPECT_STREQ(text->text(), "5A");

        const std::string longName(40, 'L');
        adapter->onParameterChanged(param(350, s(longName.c_str())));
        EXPECT_EQ(std::string(text->text()), longName);
        // The buffer has grown to fit: 40 characters plus the terminator make 41. The cast holds
        // because the adapter hands out its own CValueTextProvider.
        EXPECT_EQ(static_cast<CUIParamAdapter::CValueTextProvider*>(text)->capacity(), 41);

        // A number too long for the first 20 characters is shown whole as well.
        Held huge(param(215, f(1e20f)));
        // Only the first four digits are compared, because a float cannot hold 1e20 exactly and
        // the later digits show the nearest value it can. The whole part alone has 21 digits, more
        // than the first 20 characters.
        EXPECT_EQ(std::string(huge.text()).substr(0, 4), "1000");
        EXPECT_GT(std::string(huge.text()).size(), 20u);

        // Values beyond every integer and NaN, in each of the number formats, are shown as text;
        // the sanitizer build ends at a conversion that leaves the integer range.
        for (const float value : {1e30f, -1e30f, std::numeric_limits<float>::quiet_NaN()}) {
            for (const int32_t number : {12, 14, 131, 117, 128, 175, 300, 304, 334, 338, 382, 468, 500, 215}) {
                Held far(param(number, f(value)));
                // Only a non-empty text is required here, not a certain wording. The number and
                // value in the message tell which of the 42 combinations failed.
                EXPECT_FALSE(far.text().empty()) << number << " " << value;
            }
        }
    });
}

TEST_F(ParamAdapters, RangesLooksAndTheirFallbacks) {
    onUi([&] {
        // Fallbacks without a parameter: value 0 in a range of 0 to 1, and neither enabled,
        // visible nor active.
        Held none(215);
        EXPECT_EQ(none->value(), 0.0f);
        EXPECT_EQ(none->minimum(), 0.0f);
        EXPECT_EQ(none->maximum(), 1.0f);
        EXPECT_FALSE(none->isEnabled());
        EXPECT_FALSE(none->isVisible());
        EXPECT_FALSE(none->isActive());

        // One point of range: drawn selected, not enabled; setMaximum changes nothing.
        Held point(param(1, l(5), l(5), l(5), l(5)));
        EXPECT_TRUE(point->isSelected());
        EXPECT_FALSE(point->isEnabled());
        point->setMaximum(100.0f);
        EXPECT_EQ(point->maximum(), 5.0f);

        // No limits are given, so the range comes from the list in the value itself: -2 at its low
        // end and 7.5 at its high end.
        Held vector(param(100, new CVariant(std::vector<double>{-2.0, 0.0, 7.5})));
        EXPECT_EQ(vector->minimum(), -2.0f);
        EXPECT_EQ(vector->maximum(), 7.5f);

        // The published limits 0 and 359 are not used for this number. The range is fixed at -361
        // to 361, which leaves room to go past a full turn either way before the request is
        // wrapped.
        Held angle(param(334, f(10.0f), nullptr, f(0.0f), f(359.0f)));
        EXPECT_EQ(angle->minimum(), -361.0f);
        EXPECT_EQ(angle->maximum(), 361.0f);

        // The minimum reads 0 although 0.5 was published, while the maximum 4 is kept. The shared
        // limit of 1 then lowers it on an adapter that already exists, so it is looked up when
        // maximum() is called.
        Held scale(param(215, f(1.0f), f(1.0f), f(0.5f), f(4.0f)));
        EXPECT_EQ(scale->minimum(), 0.0f);
        EXPECT_EQ(scale->maximum(), 4.0f);
        CUIParamAdapter::setScaleXMaximum(1.0f);
        EXPECT_EQ(scale->maximum(), 1.0f);

        Held footPressure(param(316, f(-0.5f)));
        EXPECT_TRUE(footPressure->isSelected());

        // Tensions count as changed from a quarter step on; beep types when not 0.
        EXPECT_FALSE(Held(param(14, f(0.30f), f(0.31f)))->isActive());
        // The limit lies at 0.025 in the stored value, 0.25 as shown. The pair above differs by
        // 0.01 and stays unchanged; this one differs by 0.03 and counts.
        EXPECT_TRUE(Held(param(14, f(0.30f), f(0.33f)))->isActive());
        // Equal to its default of 2 and still active, while 0 against a default of 2 is not: for
        // this number the default plays no part.
        EXPECT_TRUE(Held(param(85, l(2), l(2)))->isActive());
        EXPECT_FALSE(Held(param(85, l(0), l(2)))->isActive());
        // Active or not depends on the value alone here, as neither of these two parameters has a
        // default.
        EXPECT_TRUE(Held(param(313, f(9.0f)))->isActive());
        EXPECT_FALSE(Held(param(313, f(13.5f)))->isActive());
        EXPECT_TRUE(Held(param(54, new CVariant(true), new CVariant(true)))->isActive());
        EXPECT_TRUE(Held(param(525, s("B"), s("A")))->isActive());
        EXPECT_FALSE(Held(param(525, s("A"), s("A")))->isActive());
        EXPECT_TRUE(Held(param(1, l(7), l(5)))->isActive());

        // The presser foot's pressure: 5 either side of the default while nobody takes requests for it.
        EXPECT_FALSE(Held(param(160, l(54), l(50)))->isActive());
        {
            // 54 is 4 away from the default 50, inside the band of 5. Once a receiver takes
            // requests for 160, the same difference counts as a change.
            Requests owner({160});
            EXPECT_TRUE(Held(param(160, l(54), l(50)))->isActive());
        }

        // Visibility: the foot's up flag always, the cut on trim only with the auto tie on.
        EXPECT_TRUE(Held(54)->isVisible());
        // This adapter is never fed number 512. isVisible looks up the current 512 when asked, so
        // the answer turns without a new onParameterChanged. The first check needs 512 not to have
        // been announced as false before.
        Held cut(param(393, new CVariant(true)));
        EXPECT_TRUE(cut->isVisible());
        publish(param(512, new CVariant(false)));
        EXPECT_FALSE(cut->isVisible());
    });
}

TEST_F(ParamAdapters, ChangeRequestsAreRoundedWrappedClampedAndTypedByNumber) {
    onUi([&] {
        Requests requests({1, 14, 54, 214, 334, 338});
        CUIParameters cache;
        cache.setSynchronous(true);
        // Gives number 1 the limits 100 and 1000 that its rows below are clamped to.
        publish(param(1, l(500), l(500), l(100), l(1000)));

        // The expected value is a float for every type, since the request is compared through
        // asFloat: a true flag reads as 1.
        struct Row {
            int32_t number;
            float in;
            uint16_t type;
            float out;
        };
        // How the values arise: 0.3126 / 0.025 = 12.5, just above the half, so 13 steps or 0.325.
        // 214 moves in steps of 0.2, turning at 0.3. Angles wrap by 360: -10 becomes 350 and 370
        // becomes 10. Number 1 is cut to whole numbers and clamped, so 2.7 ends at 100, 777.9 at
        // 777 and 5000 at 1000. For 54 a value above 0 is true and a negative one false.
        const std::vector<Row> rows = {
            {14, 0.3126f, CVariant::TYPE_FLOAT, 0.325f}, {214, 0.29f, CVariant::TYPE_FLOAT, 0.2f},
            {214, 0.31f, CVariant::TYPE_FLOAT, 0.4f},    {334, -10.0f, CVariant::TYPE_FLOAT, 350.0f},
            {338, 370.0f, CVariant::TYPE_FLOAT, 10.0f},  {1, 2.7f, CVariant::TYPE_LONG, 100.0f},  // clamped
            {1, 777.9f, CVariant::TYPE_LONG, 777.0f},    {1, 5000.0f, CVariant::TYPE_LONG, 1000.0f},
            {54, 0.5f, CVariant::TYPE_BOOL, 1.0f},       {54, -1.0f, CVariant::TYPE_BOOL, 0.0f},
        };
        for (const Row& row : rows) {
            CUIParamAdapter* adapter = cache.adapter(row.number);
            // Retained for the length of the row, because the cache forgets an adapter at its last
            // release. Rows that repeat a number therefore start with a new adapter.
            adapter->retain();
            const size_t before = requests.got.size();
            adapter->setValue(row.in);
            // Exactly one request per setValue. This must be an ASSERT, since the next lines read
            // the last request and would otherwise look at that of an earlier row or at none.
            ASSERT_EQ(requests.got.size(), before + 1) << "number " << row.number;
            EXPECT_EQ(requests.last().getType(), row.type) << "number " << row.number;
            // The tolerance is needed because steps such as 13 * 0.025 have no exact binary form.
            EXPECT_NEAR(requests.last().asFloat(), row.out, 1e-5) << "number " << row.number;
            adapter->release();
        }

        // Without a bound published the request goes out as it is, cut toward zero.
        Requests other({2});
        CUIParamAdapter* unbound = cache.adapter(2);
        unbound->retain();
        // The 0 to 1 that minimum() and maximum() fall back to is no bound for requests: -2.7 goes
        // out as -2, neither raised to 0 nor rounded to -3.
        unbound->setValue(-2.7f);
        EXPECT_EQ(other.last().asLong(), -2);

        // The adapter shows what comes back, not what it asked for.
        CUIParamAdapter* tension = cache.adapter(14);
        tension->retain();
        tension->setValue(0.3126f);
        // setValue only asks. The value stays 0 until an owner announces the number, a part the
        // test plays by publishing the request's own parameter.
        EXPECT_EQ(tension->value(), 0.0f);
        publish(requests.got.back());
        EXPECT_STREQ(tension->textProvider()->text(), "3.25");
        CUIParamAdapter* angle = cache.adapter(334);
        angle->retain();
        angle->setValue(-10.0f);
        publish(requests.got.back());
        // Two conversions in a row: the request wraps -10 to 350, and the text turns that by 180
        // to 170.
        EXPECT_STREQ(angle->textProvider()->text(), "170.0");
        // The holds are given back while the cache still exists, so that each release goes through
        // it.
        angle->release();
        tension->release();
        unbound->release();
    });
}

TEST_F(ParamAdapters, TheCacheMakesOneAdapterPerNumberFeedsItAndForgetsItAfterItsLastHolder) {
    onUi([&] {
        // Announced before the cache exists, so the value 500 below can only come from the lookup
        // made when the adapter is created.
        publish(param(1, l(500), l(500), l(100), l(1000)));
        auto cache = std::make_unique<CUIParameters>();
        cache->setSynchronous(true);
        CUIParamAdapter* adapter = cache->adapter(1);
        EXPECT_EQ(cache->adapter(1), adapter);
        // One receiver although the adapter was asked for twice: the second call finds the first
        // adapter and subscribes nothing more.
        EXPECT_EQ(PARI::CMsgPARParameterChanged::getReceiverCount(1), 1u);
        EXPECT_EQ(adapter->value(), 500.0f);  // the number's current parameter
        adapter->retain();
        Redraws redraws;
        adapter->addObserver(&redraws);

        // A new parameter object with equal contents causes no redraw, so the adapter compares
        // what it reports, not the pointers.
        publish(param(1, l(500), l(500), l(100), l(1000)));  // nothing it reports changed
        EXPECT_EQ(redraws.count, 0);
        publish(param(1, l(600), l(500), l(100), l(1000)));
        EXPECT_EQ(redraws.count, 1);
        EXPECT_EQ(adapter->value(), 600.0f);
        // The value stays 600, but a changed limit alters the range that is drawn and so has to
        // notify as well.
        publish(param(1, l(600), l(500), l(100), l(2000)));  // a new maximum
        EXPECT_EQ(redraws.count, 2);
        publish(param(2, l(1)));  // another number
        EXPECT_EQ(redraws.count, 2);

        // The observer goes first: the release below is the last one, after which the adapter must
        // not be used.
        adapter->removeObserver(&redraws);
        adapter->release();
        EXPECT_EQ(cache->size(), 0u);
        // Forgetting the adapter also ends the subscription, so a number nobody shows costs no
        // delivery.
        EXPECT_EQ(PARI::CMsgPARParameterChanged::getReceiverCount(1), 0u);

        // An adapter that outlives its cache keeps what it showed and sends nothing.
        Requests requests({1});
        CUIParamAdapter* orphan = cache->adapter(1);
        orphan->retain();
        // Ends the cache while one adapter is still held. It must cut the adapter's link to
        // itself, which owner() then shows as null.
        cache.reset();
        EXPECT_EQ(orphan->owner(), nullptr);
        EXPECT_EQ(orphan->value(), 600.0f);
        // 700 lies within the published 100 to 2000 and a receiver for number 1 is listening, so
        // an empty list can only mean that nothing was sent.
        orphan->setValue(700.0f);
        EXPECT_TRUE(requests.got.empty());
        orphan->release();
    });
}

TEST_F(ParamAdapters, TheAnnouncementAdapterPassesOnTheAnnouncementThePlainAdapterDrops) {
    onUi([&] {
        publish(param(1, l(500)));
        CUIParameters cache;
        cache.setSynchronous(true);
        CUIParamAdapter* plain = cache.adapter(1);
        // A second adapter for the same number, kept apart from the plain one and found again by
        // later calls. Both are fed through one subscription, hence the receiver count of 1 below.
        CUIParamAdapter* every = cache.announcementAdapter(1);
        EXPECT_NE(every, plain);
        EXPECT_EQ(cache.announcementAdapter(1), every);
        EXPECT_EQ(every->value(), 500.0f);
        EXPECT_EQ(PARI::CMsgPARParameterChanged::getReceiverCount(1), 1u);
        Redraws plainRedraws;
        Redraws everyRedraws;
        plain->retain();
        plain->addObserver(&plainRedraws);
        every->retain();
        every->addObserver(&everyRedraws);

        // Equal to what both adapters hold: the plain one stays silent, the other still notifies.
        // An observer that must react to a repeated announcement needs the latter.
        publish(param(1, l(500)));  // unchanged
        EXPECT_EQ(plainRedraws.count, 0);
        EXPECT_EQ(everyRedraws.count, 1);
        publish(param(1, l(600)));
        EXPECT_EQ(plainRedraws.count, 1);
        EXPECT_EQ(everyRedraws.count, 2);
        EXPECT_EQ(every->value(), 600.0f);

        // The number stays subscribed while either adapter is held.
        plain->removeObserver(&plainRedraws);
        plain->release();
        EXPECT_EQ(cache.size(), 1u);
        EXPECT_EQ(PARI::CMsgPARParameterChanged::getReceiverCount(1), 1u);
        // The value is still 600, so this third notification comes from the announcement alone,
        // after the plain adapter has gone.
        publish(param(1, l(600)));
        EXPECT_EQ(everyRedraws.count, 3);
        every->removeObserver(&everyRedraws);
        every->release();
        EXPECT_EQ(cache.size(), 0u);
        EXPECT_EQ(PARI::CMsgPARParameterChanged::getReceiverCount(1), 0u);
    });
}

TEST_F(ParamAdapters, AnnouncementsHandEveryAnnouncementOfTheFollowedNumbersToTheirHandler) {
    onUi([&] {
        CUIParameters cache;
        cache.setSynchronous(true);
        std::vector<std::pair<int32_t, int32_t>> got;  // number, value
        // Dereferences the TEMP value without a check, so each parameter published for a followed
        // number must have one. It writes to got by reference, which is why got is declared before
        // the objects that call it.
        const auto record = [&](const CRcPtrConst<CParameter>& p) {
            got.emplace_back(p->getId(), p->getValue(CParameter::TEMP, true)->asLong());
        };
        {
            // Lives in a block of its own, so that its end, and the release of what it follows,
            // can be checked while the cache still exists.
            CUIParamAnnouncements announcements(&cache, record);
            announcements.follow(1);
            // Following twice counts once. Were it counted twice, the two announcements of number
            // 1 would be recorded four times.
            announcements.follow(1);
            announcements.follow(2);
            EXPECT_TRUE(got.empty());  // from the next announcement on
            publish(param(1, l(5)));
            publish(param(1, l(5)));
            publish(param(2, l(7)));
            publish(param(3, l(9)));
            EXPECT_EQ(got, (std::vector<std::pair<int32_t, int32_t>>{{1, 5}, {1, 5}, {2, 7}}));
            // One leave undoes both calls of follow. Only number 2 remains, which gives the cache
            // size of 1 below.
            announcements.leave(1);
            EXPECT_FALSE(announcements.follows(1));
            publish(param(1, l(6)));
            EXPECT_EQ(got.size(), 3u);
            EXPECT_EQ(cache.size(), 1u);
        }
        EXPECT_EQ(cache.size(), 0u);
        EXPECT_EQ(PARI::CMsgPARParameterChanged::getReceiverCount(2), 0u);

        // Without a cache it follows through one of its own.
        got.clear();
        CUIParamAnnouncements own(nullptr, record);
        // Its own cache has to be made synchronous too, before the first announcement, or got
        // would still be empty when it is checked.
        own.parameters().setSynchronous(true);
        own.follow(4);
        publish(param(4, l(1)));
        publish(param(4, l(1)));
        EXPECT_EQ(got.size(), 2u);
    });
}

TEST_F(ParamAdapters, TheCachesSettingsActionsAskTheOwnersToSaveAndToClearTheirTempLayer) {
    onUi([&] {
        struct Owners : PARI::CMsgPARSaveParameterSettings::CMsgPARSaveParameterSettingsReceiver,
                        PARI::CMsgPARClearParameterLayer::CMsgPARClearParameterLayerReceiver {
            Owners() {
                // Both bases have a setSynchronous, so each call must name its base, and both need
                // it for the counts to be ready right after perform.
                PARI::CMsgPARSaveParameterSettings::CMsgPARSaveParameterSettingsReceiver::setSynchronous(true);
                PARI::CMsgPARClearParameterLayer::CMsgPARClearParameterLayerReceiver::setSynchronous(true);
            }
            int saved = 0;
            std::vector<int32_t> cleared;
            void onMsgPARSaveParameterSettings(const PARI::CMsgPARSaveParameterSettings&) override { ++saved; }
            void onMsgPARClearParameterLayer(const PARI::CMsgPARClearParameterLayer& m) override {
                cleared.push_back(m.getLayer());
            }
        } owners;
        CUIParameters cache;
        UICI::IUIAction* save = cache.saveSettingsAction();
        EXPECT_EQ(save, cache.saveSettingsAction());
        // The single reference is the cache's own. The getter adds none, so a caller that wants to
        // keep the action longer has to retain it.
        EXPECT_EQ(save->refCount(), 1);
        save->perform(nullptr);
        cache.clearSettingsAction()->perform(nullptr);
        EXPECT_EQ(owners.saved, 1);
        // Compares the whole list, so it checks both the layer, 2, and that only one message was
        // sent.
        EXPECT_EQ(owners.cleared, std::vector<int32_t>{2});
    });
}

TEST_F(ParamAdapters, ChangedLooksThatDependOnOtherNumbersNeedAnOwner) {
    onUi([&] {
        CUIParameters cache;
        cache.setSynchronous(true);
        // The other numbers are announced before the adapters are made, as the looks of 337 and
        // 167 also take other numbers into account.
        publish(param(337, l(20)));
        publish(param(122, new CVariant(false)));
        publish(param(167, f(10.0f), f(5.0f)));
        CUIParamAdapter* fill = cache.adapter(337);
        fill->retain();
        CUIParamAdapter* cutting = cache.adapter(167);
        cutting->retain();
        EXPECT_TRUE(fill->isActive());
        EXPECT_TRUE(cutting->isActive());
        publish(param(89, new CVariant(false)));  // the lower thread monitor is off
        // Nothing was announced for 337 itself. The look follows number 89 as soon as that
        // changes, and a stored result would be out of date here.
        EXPECT_FALSE(fill->isActive());
        EXPECT_TRUE(Held(param(337, l(20)))->isActive());  // without an owner the others do not count
        // The missing owner works in both directions: 337 stays active although 89 is off, while
        // 167, active in the cache with the same value and default, is not active here.
        EXPECT_FALSE(Held(param(167, f(10.0f), f(5.0f)))->isActive());
        cutting->release();
        fill->release();
    });
}

// A plain TEST without the fixture, so it starts no UI thread. GoogleTest runs suites whose names
// end in DeathTest before the others, which keeps the child process clear of threads from other
// tests. The second argument is a pattern that the error output must contain.
TEST(ParamAdaptersDeathTest, ATextProviderWithoutAnAdapterIsFatal) {
    EXPECT_DEATH(CUIParamAdapter::CValueTextProvider(nullptr), "cuiparamadapter");
}

}  // namespace uici_tests
