// The condition item servers and the sewing-tool objects.
#include "ccv/ccccvsewingtoolhandler.h"
#include "ccv/ccvcommonconditionserver.h"
#include "ccv/ccvneedleloader.h"
#include "ccv/ccvstitchplateloader.h"
#include "ccv/ccvthreadlesshandler.h"
#include "ccv/cembroiderytoolsserver.h"
#include "ccv/cneedlezserver.h"
#include "ccv/cparamserver.h"
#include "ccv/ctestconditionserver.h"
#include "ccvfixture.h"
#include "umsi/cmsgumsdrivestate.h"
#include "umsi/cmsgumspositionwindowreached.h"

namespace ccv_tests {

namespace ccvtest {

namespace {
// Like range(), gives a new object that publish() passes on to a parameter.
CVariant* text(const char* value) { return new CVariant(value); }
CVariant* range(std::vector<double> values) { return new CVariant(values); }
}  // namespace

class Servers : public CcvTest {
protected:
    void SetUp() override {
        CcvTest::SetUp();
        // Must precede the making of a server, because the servers announce their first item state
        // as soon as they are made and the tests expect that line.
        onPeer([](Peer& p) { p.watchItems(); });
    }
    // Made and destroyed on the CCV thread.
    template <class T, class... Args>
    void make(std::unique_ptr<T>& object, Args... args) {
        // The arguments are kept by value in make() and used by reference on the other thread; the
        // drain then lets the first announcements reach the peer.
        threads.runOn(ccv, [&] { object = std::make_unique<T>(args...); });
        threads.drain();
    }
    template <class T>
    void destroy(std::unique_ptr<T>& object) {
        threads.runOn(ccv, [&] { object.reset(); });
        threads.drain();
    }
};

TEST_F(Servers, ThePresserFootViolationComesOnlyWhenTheFootStaysUp600Ms) {
    publish(54, new CVariant(false));  // TQX_PRESSER_FOOT_IS_UP
    std::unique_ptr<CCV::CParamServer> lowered;
    std::unique_ptr<CCV::CParamServer> raised;
    // As the results show, the arguments are the parameter, the value that fulfils the item, the
    // item and the delay of a violation in ms. With the foot down, item 23 holds and item 24,
    // which wants true, does not.
    make(lowered, 54, false, 23, 600u);
    make(raised, 54, true, 24, 0u);
    EXPECT_EQ(peer->take(), (Lines{"item 23 ok", "item 24 violated"}));

    publish(54, new CVariant(true));
    // 300 ms up is too short for item 23. The 400 ms after the foot is down again bring the total
    // to 700 ms, so a delay still running from the first rise would have shown itself.
    advance(30);
    publish(54, new CVariant(false));
    advance(40);
    EXPECT_EQ(peer->take(), (Lines{"item 24 ok", "item 24 violated"}));

    publish(54, new CVariant(true));
    // 590 ms: item 24 has followed at once, item 23 still waits.
    advance(59);
    EXPECT_EQ(peer->take(), (Lines{"item 24 ok"}));
    // Now 610 ms have passed, beyond the limit of 600.
    advance(2);
    EXPECT_EQ(peer->take(), (Lines{"item 23 violated"}));
    destroy(lowered);
    destroy(raised);
}

TEST_F(Servers, AViolationAnnouncementAsksTheOwnerForTheExpectedValue) {
    std::unique_ptr<CCV::CParamServer> server;
    make(server, 440, true, 65, 0u);  // ThreadlessStitchingActivated, never published: violated
    // Kept as a plain pointer because it is used over several onPeer calls; it is made and deleted
    // on the peer's thread.
    CMsgCCVConditionItemViolated::CMsgCCVConditionItemViolatedSender* sender = nullptr;
    onPeer([&](Peer&) { sender = new CMsgCCVConditionItemViolated::CMsgCCVConditionItemViolatedSender(); });
    onPeer([&](Peer&) { sender->send(65); });  // no owner takes requests: nothing
    // The peer becomes the owner of parameter 440 here, so the same announcement that brought
    // nothing before now leads to a request.
    onPeer([](Peer& p) { p.PARI::CMsgPARChangeParameter::CMsgPARChangeParameterReceiver::subscribe(440); });
    // The server stands for item 65, so 66 leaves nothing but the peer's own echo in the log.
    onPeer([&](Peer&) { sender->send(66); });  // another item
    onPeer([&](Peer&) { sender->send(65); });
    // The peer hears its own announcements too.
    EXPECT_EQ(peer->take(),
              (Lines{"item 65 violated", "violated 65", "violated 66", "violated 65", "request 440=true"}));
    onPeer([&](Peer&) { delete sender; });
    destroy(server);
}

TEST_F(Servers, TheSewingFootTestAndTheEmbroideryToolClearances) {
    std::unique_ptr<CCV::CTestConditionServer> foot;
    // Item 16 holds while parameter 350 is the text "93"; with no value yet it starts violated.
    make(foot, 350, 16, std::string("93"));
    publish(350, text("93"));
    publish(350, text("A"));
    // The item is violated already by "A", so this value adds no further line.
    publish(350, new CVariant(int32_t{5}));  // not a text
    EXPECT_EQ(peer->take(), (Lines{"item 16 violated", "item 16 ok", "item 16 violated"}));
    destroy(foot);

    std::unique_ptr<CCV::CCVCommonConditionServer> all;
    make(all);
    EXPECT_EQ(all->getServerCount(), 17u);
    // Drops the states announced while the servers were made.
    peer->take();
    // From here to the needle, each fitted tool gets the same name as its recommendation: foot
    // "B", plate "P", needle "N".
    publish(350, text("B"));
    publish(217, text("B"));  // foot recommendation
    publish(223, text("P"));  // plate recommendation
    publish(525, text("P"));
    publish(220, text("N"));  // needle recommendation
    publish(534, text("N"));
    peer->take();
    publish(567, new CVariant(int32_t{3}));  // cutting: only the cut clearance
    EXPECT_EQ(peer->take(), (Lines{"item 58 ok"}));
    // A fitted foot found among the alternatives once blanks are trimmed.
    publish(350, text("X"));
    // Split at the commas and trimmed, the list is A, X and C. X is in it, so item 57 comes up ok
    // although the recommended foot is still "B".
    publish(218, text(" A , X ,C"));
    publish(567, new CVariant(int32_t{21}));
    EXPECT_EQ(peer->take(), (Lines{"item 58 violated confirm", "item 57 ok"}));
    // Paint without a foot recommendation: violated, to be confirmed.
    onPeer([](Peer& p) { p.parameter.send(CRcPtrConst<CParameter>(new CParameter(217))); });
    // Parameter 217 was just published without a value, which counts as a missing recommendation
    // and not as a match.
    publish(567, new CVariant(int32_t{5}));
    EXPECT_EQ(peer->take(), (Lines{"item 60 violated confirm"}));
    destroy(all);
}

TEST_F(Servers, TheNeedleTopItemFollowsTheWindowOnlyWhileTheDriveStands) {
    std::unique_ptr<CCV::CNeedleZServer> server;
    make(server, true);
    UMSI::CMsgUMSPositionWindowReached::CMsgUMSPositionWindowReachedSender* window = nullptr;
    UMSI::CMsgUMSDriveState::CMsgUMSDriveStateSender* drive = nullptr;
    onPeer([&](Peer&) {
        window = new UMSI::CMsgUMSPositionWindowReached::CMsgUMSPositionWindowReachedSender();
        drive = new UMSI::CMsgUMSDriveState::CMsgUMSDriveStateSender();
    });
    onPeer([&](Peer&) { window->send("CCV_NeedleTop", false, 1, 0); });
    // With drive state 1 the window message that follows is passed over: the log holds a single
    // violated line and no ok.
    onPeer([&](Peer&) { drive->send(1); });
    onPeer([&](Peer&) { window->send("CCV_NeedleTop", true, 1, 0); });
    EXPECT_EQ(peer->take(), (Lines{"item 21 violated"}));
    // In state 0 the same window message is accepted and item 21 turns ok.
    onPeer([&](Peer&) { drive->send(0); });
    onPeer([&](Peer&) { window->send("CCV_NeedleTop", true, 1, 0); });
    EXPECT_EQ(peer->take(), (Lines{"item 21 ok"}));
    onPeer([&](Peer&) {
        delete window;
        delete drive;
    });
    destroy(server);
}

// needleBarRange is static and works on plain numbers, so no fixture or threads are needed.
TEST(SewingRanges, NeedleBarRangesOfThePenetrationAndNeedleRanges) {
    struct Case {
        std::vector<double> penetration, needle;
        bool punch;
        std::vector<double> bar;
    };
    // The bar range is the penetration range less the needle's own: -2.5 + 0.2 = -2.3 and 3.0 -
    // 0.2 = 2.8. In the fourth row this gives 1.2 to 0.8, which is no range, so the result is
    // empty. Four values are two stretches: -2 to -1.5 fits into -3 to -1, but -2 to -0.5 reaches
    // past -1 and leaves the last row empty.
    const Case cases[] = {
        {{-2.5, 3.0}, {-0.2, 0.2}, false, {-2.3, 2.8}},
        {{-2.5, 3.0}, {-0.2, 0.2}, true, {0, 0}},
        {{1.0, 1.0}, {0, 0}, false, {1.0, 1.0}},
        {{1.0, 1.0}, {-0.2, 0.2}, false, {}},
        {{-3, -1, 1, 3}, {-2, -1.5, 1.5, 2}, false, {0, 0}},  // points in the stretches with the bar at 0
        {{-3, -1, 1, 3}, {-2, -0.5, 0.5, 2}, false, {}},
    };
    for (const Case& c : cases) {
        const std::vector<double> bar = CCV::CCCVSewingToolHandler::needleBarRange(c.penetration, c.needle, c.punch);
        // Equal sizes are needed before the loop indexes both vectors.
        ASSERT_EQ(bar.size(), c.bar.size());
        // Sums such as -2.5 + 0.2 are not exact in binary, hence the tolerance.
        for (size_t i = 0; i < bar.size(); ++i) EXPECT_NEAR(bar[i], c.bar[i], 1e-12);
    }
}

TEST_F(Servers, TheSewingToolHandlerPublishesTheRangesAndTheToolItem) {
    std::unique_ptr<CCV::CCCVSewingToolHandler> handler;
    make(handler);
    publish(349, range({-4.5, 4.5}));  // plate
    publish(330, range({-0.2, 0.2}));  // needle: no foot range yet, nothing
    EXPECT_EQ(peer->take(), Lines{});
    // The last missing range sets off the calculation. Parameter 360 is what plate and foot both
    // allow, here the foot's -2.5 to 3.0 inside the plate's -4.5 to 4.5, and 373 is the bar range
    // made from it and the needle.
    publish(359, range({-2.5, 3.0}));  // foot
    EXPECT_EQ(published(360), (std::vector<double>{-2.5, 3.0}));
    EXPECT_NEAR(published(373)[0], -2.3, 1e-12);
    EXPECT_EQ(peer->take(), (Lines{"item 1 ok"}));
    // The foot "45" punches: the bar stays at 0.
    publish(350, text("45"));
    publish(514, range({-1, 1}));
    EXPECT_EQ(published(373), (std::vector<double>{0, 0}));
    EXPECT_EQ(published(515), (std::vector<double>{-1, 1}));

    // A needle range of one value counts as none, traced; the bar range then has no value.
    testsupport::TraceCapture capture;
    // The earlier bar range must not linger: 373 is published anew without a value, which
    // published() reports as -999, and item 1 falls.
    publish(330, range({0.1}));
    EXPECT_TRUE(capture.contains("CCV/Error"));
    EXPECT_EQ(published(373), (std::vector<double>{-999}));
    EXPECT_EQ(peer->take(), (Lines{"item 1 violated"}));
    // A foot name that is no text is no name.
    publish(350, new CVariant(int32_t{45}));
    // The number 45 does not punch as the text "45" did, so the bar range is back at -2.3 and not
    // at 0.
    publish(330, range({-0.2, 0.2}));
    EXPECT_NEAR(published(373)[0], -2.3, 1e-12);
    destroy(handler);
}

TEST_F(Servers, ThreadlessStitchingFollowsTheToolsAndTheMode) {
    std::unique_ptr<CCV::CCVThreadlessHandler> handler;
    make(handler);
    // Subscribed after the handler is made, so the expected list starts with the first mode
    // change.
    onPeer([](Peer& p) { p.PARI::CMsgPARChangeParameter::CMsgPARChangeParameterReceiver::subscribe(440); });
    enterMode(0);  // entering with threaded tools switches it off
    publish(534, text("PUNCH"));
    enterMode(0, 1);  // a change of sub-mode only switches it on
    publish(534, text("Standard"));
    enterMode(1);
    publish(567, new CVariant(int32_t{20}));
    publish(567, new CVariant(int32_t{21}));
    // One request per step, also when the wanted value stays the same: mode 0 false, PUNCH true,
    // the sub-mode true, Standard false, mode 1 false, 20 false. The value 21 asks for true
    // although the needle is still "Standard".
    EXPECT_EQ(peer->take(), (Lines{"request 440=false", "request 440=true", "request 440=true", "request 440=false",
                                   "request 440=false", "request 440=false", "request 440=true"}));
    destroy(handler);
}

TEST_F(Servers, TheToolLoadersLoadAndPublishTheFittedToolsSet) {
    // The key is the prefix TQX_NEEDLE_ and the name of the fitted needle. The set gives parameter
    // 330 a Def value alone, and published() still finds it.
    store.texts["TQX_NEEDLE_Standard"] =
        "<root><TQX_NEEDLE_Standard ID=\"1\" VERSION=\"0\"><ParameterSet ID=\"0\" VERSION=\"0\"><Content>"
        "<Element v=\"Parameter\"><ID>330 </ID><Def><e>0.000000e+000 </e><e>0.000000e+000 </e></Def></Element>"
        "</Content></ParameterSet></TQX_NEEDLE_Standard></root>";
    std::unique_ptr<CCV::CCVNeedleLoader> needle;
    std::unique_ptr<CCV::CCVStitchplateLoader> plate;
    make(needle);
    make(plate);
    testsupport::TraceCapture capture;
    publish(534, text("Standard"));
    EXPECT_EQ(published(330), (std::vector<double>{0, 0}));
    // No text exists for this plate, so the load fails and is traced.
    publish(525, text("Wide"));
    EXPECT_TRUE(capture.contains("CCV/Error/Default> Failed to load Stitchplate-Params: TQX_STP_Wide"));
    publish(534, text("Thin"));
    EXPECT_TRUE(capture.contains("CCV/Error/Default> Failed to load Needle-Params: TQX_NEEDLE_Thin"));
    EXPECT_EQ(published(330), (std::vector<double>{0, 0}));  // the earlier values stay
    // One attempt per published tool, in order, the failed ones included; neither loader reacts to
    // the other's parameter.
    EXPECT_EQ(store.loads, (std::vector<std::string>{"TQX_NEEDLE_Standard", "TQX_STP_Wide", "TQX_NEEDLE_Thin"}));
    destroy(needle);
    destroy(plate);
}

}  // namespace ccvtest

}  // namespace ccv_tests
