// The simulation frame built on the headless display: its picture with an empty machine screen,
// and what its controls send when clicked.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "ebyi/cmsgebydetecthoop.h"
#include "framecontrols.h"
#include "kici/cmsgkicactivateled.h"
#include "pari/cmsgparchangeparameter.h"
#include "pari/cparameter.h"
#include "pari/cvariant.h"
#include "pdci/cmsgpdcpointingstatechanged.h"
#include "peg/pegkit.h"
#include "peg/pegpresentationmanager.h"
#include "support/servicetable.h"
#include "support/uikit.h"
#include "ui/uickelto2/pictures.h"
#include "ui/uicsim/simfixture.h"
#include "platform/slowdown.h"
#include "uicsim/csimfabricobserver.h"
#include "uicsim/cuisimkey.h"
#include "uicsim/cuisimpresserfootlifter.h"
#include "uicsim/cuisimmodelcontexthelp.h"
#include "uicsim/cuisimulation.h"
#include "uicsimkelto2/cuiwinsimulation.h"
#include "uif/cuifhtmlpanel.h"
#include "uif/cuifbitmapdescriptor.h"
#include "uif/cuifpanel.h"
#include "uif/cuifstripedbitmapprovider.h"
#include "uif/cuifvisuallook.h"
#include "uif/cuifwidget.h"

namespace uicsimkelto2_tests {

using Lines = std::vector<std::string>;
using UICSimKelto2::CUIWinSimulation;

const std::string kFrameReferences = TQX_SOURCE_DIR "/tests/ui/uicsimkelto2/ref";

class SimFrameTest : public uicsim_tests::SimFixture {
protected:
    void SetUp() override {
        SimFixture::SetUp();
        listen({"FootControlSensor", "StartStopUnitSensor", "EmbroideryModule", "UpperFeedYSwitch",
                "AttachedPresserFootType", "SCKeySenseActive", "FabricPositionX", "FabricPositionY"});
        onUi([&] {
            kit_ = std::make_unique<testsupport::UiKit>(CUIWinSimulation::kWidth, CUIWinSimulation::kHeight);
            kit_->queue().idleHook = [] {
                UIF::CUIFWidget::flushInvalidArea();
                return false;
            };
            UIF::CUIFWidget::flushInvalidArea();
            simulation_ = new UICSim::CUISimulation();
            simulation_->create();
            window_ = new CUIWinSimulation(simulation_);
        });
    }
    void TearDown() override {
        onUi([&] {
            if (UIF::CUIFPanel* root = window_->rootPanel()) {
                kit_->manager().remove(root);
                delete root;
            }
            delete window_;
            delete simulation_;
            kit_.reset();
        });
        UICSim::CSimFabricObserver::setShowMeasurement(true);
        UICSim::CSimFabricObserver::setBlackOnWhite(true);
        SimFixture::TearDown();
    }
    void build() {
        onUi([&] {
            window_->buildWindow();
            kit_->settle();
        });
        takeLog();  // the sewing surface's show action and the like
    }
    void click(int32_t x, int32_t y) {
        onUi([&] { kit_->click(x, y); });
    }
    // A click in the middle of the frame's control of that name.
    void click(const char* name) {
        const FrameControls::Control* c = FrameControls::control(name);
        ASSERT_NE(c, nullptr) << name;
        click(c->x + c->width / 2, c->y + c->height / 2);
    }
    std::vector<peg::PegColour> pixels() {
        std::vector<peg::PegColour> all;
        onUi([&] {
            kit_->settle();
            for (int32_t y = 0; y < CUIWinSimulation::kHeight; ++y)
                all.insert(all.end(), kit_->screen().scanLines()[y],
                           kit_->screen().scanLines()[y] + CUIWinSimulation::kWidth);
        });
        return all;
    }

    std::unique_ptr<testsupport::UiKit> kit_;
    UICSim::CUISimulation* simulation_ = nullptr;
    CUIWinSimulation* window_ = nullptr;
};

TEST_F(SimFrameTest, TheFrameWithAnEmptyMachineScreen) {
    int32_t width = 0, height = 0;
    window_->screenSize(width, height);
    EXPECT_EQ(width, 1124);
    EXPECT_EQ(height, 735);
    EXPECT_EQ(window_->getTitle(), nullptr);
    EXPECT_EQ(window_->rootWindow(), peg::getPresentationManager());
    build();
    ASSERT_NE(window_->screenPanel(), nullptr);
    EXPECT_EQ(window_->rootWindow(), window_->screenPanel());
    EXPECT_EQ(window_->applicationWindow(), nullptr);
    EXPECT_EQ(window_->screenPanel()->realRect(), peg::PegRectangle::sized(136, 6, 800, 480));
    onUi([&] { kit_->settle(); });
    EXPECT_TRUE(testsupport::matchesReference(kFrameReferences, "sim-frame", kit_->screen(), {0, 0, 1123, 734}));
}

// The background's gradient leaves most of its rows distinct end to end; its strips share them.
TEST_F(SimFrameTest, TheBackgroundKeepsItsPixelsInUnderHalfTheBytesOfItsIndexes) {
    build();
    size_t bytes = 0, strips = 0;
    onUi([&] {
        UIF::CUIFBitmapDescriptor* background = window_->rootPanel()->visualAspect(0)->bitmapIfAny();
        ASSERT_NE(background, nullptr);
        auto* provider = dynamic_cast<UIF::CUIFStripedBitmapProvider*>(background->provider());
        ASSERT_NE(provider, nullptr);
        strips = provider->stripCount();
        for (size_t i = 0; i < strips; ++i) {
            const peg::PegBitmap* s = provider->strip(i);
            const size_t rows = s->rowIndex ? 1u + *std::max_element(s->rowIndex, s->rowIndex + s->height) : s->height;
            bytes += rows * s->width * (s->bitsPerPixel / 8u);
        }
    });
    EXPECT_EQ(strips, 9u);
    EXPECT_LT(bytes, size_t{CUIWinSimulation::kWidth} * CUIWinSimulation::kHeight / 2);
}

TEST_F(SimFrameTest, TheFootControlSwitchesBetweenZeroAndEightTenths) {
    emulator_->setEcho(true);
    build();
    const std::vector<peg::PegColour> released = pixels();
    click("foot-control");
    onUi([&] { kit_->settle(); });
    // The pressed pedal: its own picture in place of the released one.
    EXPECT_NE(pixels(), released);
    click("foot-control");
    EXPECT_EQ(takeLog(), (Lines{"FootControlSensor=0.8", "FootControlSensor=0"}));
    EXPECT_EQ(pixels(), released);
}

TEST_F(SimFrameTest, TheStartStopButtonsStepByATenthBetweenZeroAndTheTop) {
    emulator_->setEcho(true);
    build();
    for (int i = 0; i < 10; ++i) click("start-stop-up");
    // At the top the button stops asking.
    Lines up = takeLog();
    ASSERT_EQ(up.size(), 9u);
    EXPECT_EQ(up[0], "StartStopUnitSensor=0.1");
    EXPECT_EQ(up[7], "StartStopUnitSensor=0.8");
    EXPECT_EQ(up[8], "StartStopUnitSensor=0.85");
    for (int i = 0; i < 10; ++i) click("start-stop-down");
    Lines down = takeLog();
    ASSERT_EQ(down.size(), 9u);
    EXPECT_EQ(down[0], "StartStopUnitSensor=0.75");
    EXPECT_EQ(down.back(), "StartStopUnitSensor=0");
    // The large bar takes any value of its range when dragged.
    onUi([&] { kit_->drag(40, 450, 70, 450, 3); });
    Lines dragged = takeLog();
    ASSERT_FALSE(dragged.empty());
    for (const std::string& line : dragged) {
        const double value = std::stod(line.substr(line.find('=') + 1));
        EXPECT_GE(value, 0.0) << line;
        EXPECT_LE(value, 0.85) << line;
    }
}

TEST_F(SimFrameTest, TheSecondCardAttachesTheModuleAndTheUpperFeedItsFoot) {
    emulator_->setEcho(true);
    build();
    announce("EmbroideryModule", 0);
    click("module-card");
    onUi([&] { kit_->ticks(20); });
    EXPECT_EQ(takeLog(), (Lines{"EmbroideryModule=1"}));
    click(560, 565);  // the module's own button
    EXPECT_EQ(takeLog(), (Lines{"EmbroideryModule=0"}));
    click("upper-feed");
    EXPECT_EQ(takeLog(), (Lines{"UpperFeedYSwitch=1", "AttachedPresserFootType=7"}));
}

// A control with a name above a track: a named control but a key, a knob, the slider, the pedal,
// the presser foot's and needle bar's view or the sewing surface.
bool isSwitch(const FrameControls::Control& c) {
    using K = FrameControls::Kind;
    return c.face[0] != '\0' && c.kind != K::kKey && c.kind != K::kSideKey && c.kind != K::kKnob &&
           c.kind != K::kSlider && c.kind != K::kPedal && c.kind != K::kFootNeedle && c.kind != K::kSurface;
}

// Every switch of the frame and of the module's card shows its name above its track, off as well
// as on: switching it changes its track and leaves its name as it was.
TEST_F(SimFrameTest, EverySwitchShowsItsNameAndItsStateOffAndOn) {
    // The emulator answers every item the frame's switches work on, and the hoops.
    for (const FrameControls::Control& c : FrameControls::kControls)
        if (isSwitch(c) && c.what[0] != '\0') listen({c.what});
    listen({"EmbroideryHoopType"});
    emulator_->setEcho(true);
    build();
    // The emulator's ranges of the feet and hoops, as it announces them at its start.
    announceInitial("AttachedPresserFootType", 0, 1, 0, 7);
    announceInitial("EmbroideryHoopType", 0, 1, 0, 15);
    struct Place {
        const char* what;
        int16_t x, y, w;  // the switch's track lies in the lower part of the 40 rows at y
    };
    const auto check = [&](const Place& place) {
        const std::vector<peg::PegColour> before = pixels();
        click(place.x + place.w / 2, place.y + 28);
        onUi([&] { kit_->ticks(2); });
        const std::vector<peg::PegColour> after = pixels();
        int32_t nameChanged = 0, trackChanged = 0;
        for (int32_t y = place.y; y < place.y + 40; ++y)
            for (int32_t x = place.x; x < place.x + place.w; ++x) {
                const size_t i = static_cast<size_t>(y) * CUIWinSimulation::kWidth + static_cast<size_t>(x);
                (y < place.y + 16 ? nameChanged : trackChanged) += before[i] != after[i];
            }
        EXPECT_EQ(nameChanged, 0) << place.what;
        EXPECT_GT(trackChanged, place.w * 10) << place.what;
    };
    // The frame's switches by their faces, in the table's reverse order: each switch of a group is
    // clicked while another of the group is on.
    for (auto c = std::rbegin(FrameControls::kControls); c != std::rend(FrameControls::kControls); ++c)
        if (isSwitch(*c) && !FrameControls::inModuleCard(c->kind)) check(Place{c->name, c->x, c->y, c->width});
    click("module-card");  // again; it attaches the module
    onUi([&] { kit_->ticks(20); });
    // The card's switches: the module, no hoop, and the hoops, whose tracks lie in the middle of
    // their tall places; in the table's reverse order, so that no hoop, which is on, comes after
    // the hoops and the module after them.
    const FrameControls::Control* deck = FrameControls::control("cards");
    ASSERT_NE(deck, nullptr);
    for (auto c = std::rbegin(FrameControls::kControls); c != std::rend(FrameControls::kControls); ++c)
        if (FrameControls::inModuleCard(c->kind))
            check(Place{c->name, static_cast<int16_t>(deck->x + c->x),
                        static_cast<int16_t>(deck->y + c->y + (c->height - 40) / 2), c->width});
    click(561, 565);  // the module attached again
    click(711, 650);  // hoop 15 fitted
    onUi([&] { kit_->settle(); });
    EXPECT_TRUE(testsupport::matchesReference(kFrameReferences, "sim-module-card", kit_->screen(),
                                              peg::PegRectangle::sized(511, 532, 478, 186)));
}

// The help card's page stands inside its frame: no pixel of the page's text on the frame's line or
// in the white margin inside it.
TEST_F(SimFrameTest, TheHelpCardsPageStandsInsideItsFrame) {
    const uickelto2_tests::PictureFactory pages;  // the help pages of the project's data
    build();
    PDCI::CMsgPDCPointingStateChanged::CMsgPDCPointingStateChangedSender pointer;
    onEmu([&] { pointer.send(PDCI::CMsgPDCPointingStateChanged::Moved, 0, 40, 600); });  // key 9, "w0198"
    threads_.advance(60);
    UICSim::CUISimModelContextHelp::setAutoScrolling(false);
    const std::vector<peg::PegColour> shown = pixels();
    // The frame's line at the inner panel's edge (519,535 .. 980,714), then a margin of 3 pixels.
    const peg::PegRectangle frame = peg::PegRectangle::of(519, 535, 980, 714);
    int32_t text = 0;
    std::vector<std::string> onTheMargin;
    for (int32_t y = frame.top; y <= frame.bottom; ++y)
        for (int32_t x = frame.left; x <= frame.right; ++x) {
            const peg::PegColour c = shown[static_cast<size_t>(y) * CUIWinSimulation::kWidth + x];
            const bool line = x == frame.left || x == frame.right || y == frame.top || y == frame.bottom;
            const bool margin =
                !line && (x < frame.left + 4 || x > frame.right - 4 || y < frame.top + 4 || y > frame.bottom - 4);
            const bool white = (c & 0xFFFFFF) == 0xFFFFFF;
            text += !line && !white;
            if (margin && !white) onTheMargin.push_back(std::to_string(x) + "," + std::to_string(y));
        }
    EXPECT_TRUE(onTheMargin.empty()) << onTheMargin.size() << " pixels, the first at " << onTheMargin.front();
    EXPECT_GT(text, 500);  // the page is there
    onUi([&] { kit_->settle(); });
    EXPECT_TRUE(testsupport::matchesReference(kFrameReferences, "sim-help-card", kit_->screen(),
                                              peg::PegRectangle::sized(511, 532, 478, 186)));
    PDCI::CMsgPDCPointingStateChanged::resetForTest();
}

// A click is a whole press of the key: a key with the key-sense line stays down for its shortest
// press (the start/stop key for the hold it starts the machine with), the side keys only for the
// click; a key the mouse holds longer comes up with the mouse.
TEST_F(SimFrameTest, KeysAndKnobsReachTheBus) {
    build();
    click("key-5");
    click("knob-1-plus");
    click("side-key-507");
    EXPECT_EQ(takeLog(), (Lines{"SCKeySenseActive=1", "pressed 5", "encoder 1 5", "pressed 507", "released 507"}));
    // The shortest presses in 10 ms ticks: a quarter of a second, the start/stop key's 1.5 s.
    const uint32_t sensed = UICSim::CUISimKey::shortestPressMs(5) / 10;
    const uint32_t startStop = UICSim::CUISimKey::shortestPressMs(6) / 10;
    EXPECT_EQ(sensed * 10, UICSim::CUISimKey::kSensedPressMs * platform::kSlowdown);
    EXPECT_EQ(UICSim::CUISimKey::shortestPressMs(507), 0u);
    threads_.advance(sensed - 1);
    EXPECT_EQ(takeLog(), Lines{});
    threads_.advance(1);
    EXPECT_EQ(takeLog(), (Lines{"SCKeySenseActive=0", "released 5"}));

    click("key-6");  // the start/stop key
    EXPECT_EQ(takeLog(), (Lines{"SCKeySenseActive=1", "pressed 6"}));
    click("key-6");  // clicked again while held: still the one press
    threads_.advance(startStop - 1);
    EXPECT_EQ(takeLog(), Lines{});
    threads_.advance(1);
    EXPECT_EQ(takeLog(), (Lines{"SCKeySenseActive=0", "released 6"}));

    onUi([&] { kit_->press(74, 551); });
    threads_.advance(startStop + 50);
    EXPECT_EQ(takeLog(), (Lines{"SCKeySenseActive=1", "pressed 6"}));
    onUi([&] { kit_->release(74, 551); });
    EXPECT_EQ(takeLog(), (Lines{"SCKeySenseActive=0", "released 6"}));
}

namespace {

// The machine's side of the foot lifter's sensor and of the hoop detection: the lifter's reports
// and the detection requests, logged as they come.
class MachineSide : public PARI::CMsgPARChangeParameter::CMsgPARChangeParameterReceiver,
                    public EBYI::CMsgEBYDetectHoop::CMsgEBYDetectHoopReceiver {
public:
    explicit MachineSide(msgitest::Log<std::string>& log) : log_(log) {
        CMsgPARChangeParameterReceiver::setSynchronous(true);
        CMsgEBYDetectHoopReceiver::setSynchronous(true);
        subscribe(54);  // "TQX_PRESSER_FOOT_IS_UP"
    }
    void onMsgPARChangeParameter(const PARI::CMsgPARChangeParameter& message) override {
        log_.add(std::string("foot ") +
                 (message.getParameter()->getValue(PARI::CParameter::TEMP, true)->asBool() ? "up" : "down"));
    }
    void onMsgEBYDetectHoop(const EBYI::CMsgEBYDetectHoop&) override { log_.add("detect hoop"); }

private:
    msgitest::Log<std::string>& log_;
};

}  // namespace

// A foot is changed as hands change it: the switch's press lifts the presser foot, its click fits
// the foot, and the foot is lowered again once the detection has had the time to read it (a
// second switch before that keeps it up, and the lowering waits for the last one).
TEST_F(SimFrameTest, AFootSwitchLiftsThePresserFootFitsTheFootAndLowersItAgain) {
    std::unique_ptr<MachineSide> machine;
    onEmu([&] { machine = std::make_unique<MachineSide>(log_); });
    build();
    announceInitial("AttachedPresserFootType", 0, 1, 0, 7);                         // the emulator's range of the feet
    const uint32_t lowered = UICSim::CUISimPresserFootLifter::lowerAfterMs() / 10;  // in 10 ms ticks
    click("blind-hem-foot");
    EXPECT_EQ(takeLog(), (Lines{"foot up", "AttachedPresserFootType=1"}));
    threads_.advance(lowered / 2);
    click("foot-3a");  // while the foot is still up
    EXPECT_EQ(takeLog(), (Lines{"AttachedPresserFootType=3"}));
    threads_.advance(lowered - 1);
    EXPECT_EQ(takeLog(), Lines{});
    threads_.advance(1);
    EXPECT_EQ(takeLog(), (Lines{"foot down"}));
    threads_.advance(2 * lowered);
    EXPECT_EQ(takeLog(), Lines{});
    onEmu([&] { machine.reset(); });
}

// A hoop fitted or taken off at the module card is detected again, a moment later: once for
// changes close together, and only while the module is attached.
TEST_F(SimFrameTest, AHoopSwitchedAtTheModuleCardIsDetectedAgain) {
    std::unique_ptr<MachineSide> machine;
    onEmu([&] { machine = std::make_unique<MachineSide>(log_); });
    listen({"EmbroideryHoopType"});
    emulator_->setEcho(true);
    build();
    announceInitial("EmbroideryHoopType", 0, 1, 0, 15);  // the emulator's range of the hoops
    click("module-card");
    onUi([&] { kit_->ticks(20); });
    takeLog();
    click(711, 650);  // hoop 15
    click(636, 650);  // hoop 5
    EXPECT_EQ(takeLog(), (Lines{"EmbroideryHoopType=15", "EmbroideryHoopType=5"}));
    threads_.advance(30);
    EXPECT_EQ(takeLog(), (Lines{"detect hoop"}));
    click(636, 565);  // no hoop
    threads_.advance(30);
    EXPECT_EQ(takeLog(), (Lines{"EmbroideryHoopType=0", "detect hoop"}));
    click(561, 565);  // the module detached: a hoop fitted now is not detected
    click(711, 650);
    threads_.advance(30);
    EXPECT_EQ(takeLog(), (Lines{"EmbroideryModule=0", "EmbroideryHoopType=15"}));
    onEmu([&] { machine.reset(); });
}

TEST_F(SimFrameTest, ALitLedChangesOnlyItsPanel) {
    build();
    const std::vector<peg::PegColour> before = pixels();
    KICI::CMsgKICActivateLED::CMsgKICActivateLEDSender machine;
    onEmu([&] { machine.send(2, true); });
    const std::vector<peg::PegColour> after = pixels();
    const FrameControls::Control* led = FrameControls::control("led-2");
    ASSERT_NE(led, nullptr);
    const peg::PegRectangle panel = peg::PegRectangle::sized(led->x, led->y, led->width, led->height);
    int changed = 0;
    for (int32_t y = 0; y < CUIWinSimulation::kHeight; ++y)
        for (int32_t x = 0; x < CUIWinSimulation::kWidth; ++x) {
            const size_t i = static_cast<size_t>(y) * CUIWinSimulation::kWidth + x;
            if (before[i] == after[i]) continue;
            ++changed;
            EXPECT_TRUE(x >= panel.left && x <= panel.right && y >= panel.top && y <= panel.bottom) << x << "," << y;
        }
    EXPECT_GT(changed, 0);
}

TEST_F(SimFrameTest, TheHelpPanelOpensThePageUnderThePointerThenPausesAndRests) {
    build();
    UIF::CUIFHTMLPanel* help = nullptr;
    onUi([&] {
        // The help panel is the first card's innermost widget.
        std::function<UIF::CUIFHTMLPanel*(peg::PegThing*)> find = [&](peg::PegThing* thing) -> UIF::CUIFHTMLPanel* {
            for (peg::PegThing* child = thing->firstChild(); child; child = child->nextSibling()) {
                if (auto* html = dynamic_cast<UIF::CUIFHTMLPanel*>(child)) return html;
                if (UIF::CUIFHTMLPanel* inner = find(child)) return inner;
            }
            return nullptr;
        };
        help = find(window_->rootPanel());
    });
    ASSERT_NE(help, nullptr);
    // Until the pointer has rested on a widget, the card's own page says what the card shows.
    EXPECT_EQ(help->page(), "frame_help_card.htm");
    PDCI::CMsgPDCPointingStateChanged::CMsgPDCPointingStateChangedSender pointer;
    onEmu([&] { pointer.send(PDCI::CMsgPDCPointingStateChanged::Moved, 0, 40, 600); });  // key 9, "w0198"
    threads_.advance(59);
    EXPECT_EQ(help->page(), "frame_help_card.htm");
    threads_.advance(1);
    EXPECT_EQ(help->page(), "w0198.htm");
    EXPECT_FALSE(UICSim::CUISimModelContextHelp::isAutoScrolling());
    // The page's scroll range (one unit here): a pause of 8 s, a step to the end, a rest of 4 s
    // there, back to the top, and 100 ms later the next pause.
    UIF::CUIFValueModel* scroll = help->scrollModel();
    ASSERT_EQ(scroll->maximum() - scroll->minimum(), 1.0f);
    auto ticksUntil = [&](bool scrolling) {
        int ticks = 0;
        while (UICSim::CUISimModelContextHelp::isAutoScrolling() != scrolling && ticks < 2000) {
            threads_.advance(1);
            ++ticks;
        }
        return ticks;
    };
    EXPECT_NEAR(ticksUntil(true), 60, 2);
    EXPECT_EQ(scroll->value(), scroll->minimum());
    threads_.advance(802);
    EXPECT_EQ(scroll->value(), scroll->maximum());
    EXPECT_NEAR(ticksUntil(false), 400, 4);
    EXPECT_EQ(scroll->value(), scroll->minimum());
    EXPECT_NEAR(ticksUntil(true), 10, 2);
    // Over a widget without a help id nothing changes.
    onEmu([&] { pointer.send(PDCI::CMsgPDCPointingStateChanged::Moved, 0, 500, 200); });
    threads_.advance(120);
    EXPECT_EQ(help->page(), "w0198.htm");
    UICSim::CUISimModelContextHelp::setAutoScrolling(false);
    PDCI::CMsgPDCPointingStateChanged::resetForTest();
}

}  // namespace uicsimkelto2_tests
