// The service screens' models: the production-test step models on the bus, the tension
// calibration drawn into a panel, the stitch-regulator direction needle and the foot-control
// position and kick-back.
#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <limits>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "msb/cmsgbusmgr.h"
#include "msbi/cmsghandler.h"
#include "msbi/cmsgsrccommand.h"
#include "msbi/cmsgsrcresponse.h"
#include "msbi/imsgbus.h"
#include "msbi/imsgbusmgr.h"
#include "msgi/imsgchannel.h"
#include "pari/cmsgparparameterchanged.h"
#include "pari/cvariant.h"
#include "peg/l32screen.h"
#include "peg/pegfont.h"
#include "peg/pegkit.h"
#include "support/msgbus.h"
#include "support/nullsystem.h"
#include "support/threadrunner.h"
#include "support/uithreadtest.h"
#include "symi/cconfirmationtoken.h"
#include "symi/imanagercb.h"
#include "ttai/cmsgttastepperstatechanged.h"
#include "uici/cuiparameters.h"
#include "uicsrc/cuicsrcmodeldqpdirection.h"
#include "uicsrc/cuicsrcmodelfootcontrolkickback.h"
#include "uicsrc/cuicsrcmodelfootcontrolposition.h"
#include "uicsrc/cuicsrcmodelstate.h"
#include "uicsrc/cuicsrcmodelttacalibration.h"
#include "uif/cuifpanel.h"
#include "uif/cuifbargraph.h"

namespace uicsrc_tests {

namespace {

struct Ready : SYMI::IManagerCB {
    void confirmDone() override {}
    void confirmFailed() override {}
};

// Records the service-test commands sent on the bus.
class Commands : public MSBI::CMsgHandler {
public:
    bool dispatchMsg(MSBI::IMsg* message) override {
        std::lock_guard<std::mutex> lock(mutex_);
        seen.push_back(static_cast<MSBI::CMsgSrcCommand*>(message)->getCommand());
        return true;
    }
    const char* getName() override { return "Commands"; }
    std::vector<int32_t> take() {
        std::lock_guard<std::mutex> lock(mutex_);
        std::vector<int32_t> out;
        out.swap(seen);
        return out;
    }

private:
    std::mutex mutex_;
    std::vector<int32_t> seen;
};

// The service models on a UI thread beside the bus.
class ServiceModels : public testsupport::UiThreadTest {
protected:
    void SetUp() override {
        MSGI::IMsgChannel::startDelivery();
        bus_ = testsupport::startMsgBus(threads_, ready_);
        commands_.enable(MSBI::CMsgSrcCommand::TYPE, true);
        commands_.subscribe(1);
        ui_ = threads_.thread("WinThread", 21);
    }
    void TearDown() override {
        commands_.unsubscribe();
        threads_.drain();
        MSBI::IMsgBusMGR::clearInstance();
        bus_->doTerminate();
        threads_.drain();
        bus_.reset();
    }
    void respond(uint32_t response) {
        bus_->getMsgBus()->sendMsg(new MSBI::CMsgSrcResponse(response));
        threads_.drain();
    }
    // Makes, attaches and initialises a model; the container's reference is taken.
    template <class M>
    M* start() {
        M* model = nullptr;
        onUi([&] {
            model = new M();
            model->create();
            EXPECT_TRUE(model->attachThread(ui_));
            model->initialize(UICI::CUIConfirmationTokenRef());
        });
        return model;
    }
    template <class M>
    void finish(M* model) {
        onUi([&] { model->deinitialize(UICI::CUIConfirmationTokenRef()); });
        onUi([&] { model->terminate(); });
    }

    testsupport::NullSystemMGR system_;
    Ready ready_;
    std::unique_ptr<MSB::CMsgBusMGR> bus_;
    Commands commands_;
};

}  // namespace

TEST_F(ServiceModels, StepModelsShowTheResponseAndSendTheirCommands) {
    using S = UICSrc::CUICSrcModelState;
    S* state = start<S>();
    auto* startStep = start<UICSrc::CUICSrcModelStartStep>();
    auto* startStop = start<UICSrc::CUICSrcModelStartStop>();
    auto* step = start<UICSrc::CUICSrcModelStep>();
    EXPECT_STREQ("CUICSrcModelStartStep", startStep->getName());
    EXPECT_EQ("initialized", state->getStateName());

    struct Case {
        uint32_t response;
        float state, startStep, other;
        bool active;
    };
    const Case cases[] = {
        {0, 0, 0, 0, false}, {1, 1, 1, 1, true},  {2, 2, 2, 1, true},
        {3, 3, 0, 0, false}, {4, 4, 0, 0, false}, {7, 7, 0, 0, false},  // stored as it comes
    };
    for (const Case& c : cases) {
        respond(c.response);
        onUi([&] {
            EXPECT_EQ(c.state, state->value()) << c.response;
            EXPECT_EQ(c.startStep, startStep->value()) << c.response;
            EXPECT_EQ(c.other, startStop->value()) << c.response;
            EXPECT_EQ(c.other, step->value()) << c.response;
            for (UIF::CUIFValueModel* m : std::vector<UIF::CUIFValueModel*>{state, startStep, startStop, step})
                EXPECT_EQ(c.active, m->isActive()) << c.response;
        });
    }

    // Commands: start/step by the response, start/stop by the value, step always.
    respond(2);
    onUi([&] {
        startStep->setValue(0);
        startStop->setValue(0);
        startStop->setValue(5);
        step->setValue(0);
    });
    respond(4);
    onUi([&] { startStep->setValue(0); });
    threads_.drain();
    EXPECT_EQ((std::vector<int32_t>{S::eStep, S::eStop, S::eStart, S::eStep, S::eStart}), commands_.take());

    int notified = 0;
    struct Count : UIF::CUIFModelCB {
        int* n;
        void modelChanged() override { ++*n; }
    } count;
    count.n = &notified;
    onUi([&] {
        state->addObserver(&count);
        state->reset();
        state->reset();
    });
    respond(3);
    respond(3);
    EXPECT_EQ(4, notified);
    onUi([&] {
        EXPECT_EQ(3, state->value());
        state->removeObserver(&count);
    });
    for (auto* m : std::vector<S*>{state, startStep, startStop, step}) finish(m);
}

TEST_F(ServiceModels, AResponseBeforeInitialisationIsDropped) {
    UICSrc::CUICSrcModelState* state = nullptr;
    onUi([&] {
        state = new UICSrc::CUICSrcModelState();
        state->create();
        EXPECT_TRUE(state->attachThread(ui_));
    });
    respond(3);
    onUi([&] { EXPECT_EQ(0, state->value()); });
    onUi([&] { state->terminate(); });  // the last reference while uninitialized: the model ends
}

// A screen that records what is drawn through it.
class RecordingScreen : public peg::L32Screen {
public:
    RecordingScreen() : L32Screen(peg::PegRectangle::of(0, 0, 799, 479)) {}
    void line(peg::PegThing*, int32_t x1, int32_t y1, int32_t x2, int32_t y2, const peg::PegColourSet& colour,
              int32_t) override {
        lines.push_back({x1, y1, x2, y2, colour.foreground & 0xFFFFFF});
    }
    void ellipse(peg::PegThing*, const peg::PegRectangle& rect, const peg::PegColourSet& colour, int32_t) override {
        ellipses.push_back({rect.left, rect.top, rect.right, rect.bottom, colour.background & 0xFFFFFF});
    }
    void drawText(peg::PegThing*, peg::PegPoint at, const char* text, const peg::PegColourSet&,
                  const peg::PegFont* font, int32_t) override {
        texts.push_back(std::string(text) + "@" + std::to_string(at.x) + "," + std::to_string(at.y));
        fonts.push_back(font);
    }
    int32_t textHeight(const char*, const peg::PegFont* font) override {
        fonts.push_back(font);
        return 10;
    }
    void clear() {
        lines.clear();
        ellipses.clear();
        texts.clear();
        fonts.clear();
    }

    struct Shape {
        int32_t a, b, c, d;
        uint32_t colour;
        bool operator==(const Shape&) const = default;
    };
    std::vector<Shape> lines;
    std::vector<Shape> ellipses;
    std::vector<std::string> texts;
    std::vector<const peg::PegFont*> fonts;  // of every label drawn or measured
};

class DrawnModels : public testsupport::UiThreadTest {
protected:
    void SetUp() override {
        MSGI::IMsgChannel::startDelivery();
        previous_ = peg::getPegScreen();
        peg::setPegScreen(&screen);
        ui_ = threads_.thread("WinThread", 21);
    }
    void TearDown() override { peg::setPegScreen(previous_); }
    void publish(int32_t id, PARI::CVariant* value) {
        onUi([&] {
            PARI::CMsgPARParameterChanged::CMsgPARParameterChangedSender sender;
            sender.send(MMU::CRcPtrConst<PARI::CParameter>(new PARI::CParameter(static_cast<uint16_t>(id), value)));
        });
    }

    RecordingScreen screen;
    peg::PegScreen* previous_ = nullptr;
};

TEST_F(DrawnModels, CalibrationCurvesAreDrawnOnACommonRangeAndCanBeHidden) {
    using T = UICSrc::CUICSrcModelTTACalibration;
    UICI::CUIParameters* parameters = nullptr;
    onUi([&] {
        parameters = new UICI::CUIParameters();
        auto* model = new T(parameters);
        model->create();
        EXPECT_EQ(-1, model->maximum());
        EXPECT_EQ(nullptr, model->modelForValue(0));
        model->setValue(0);
        // A panel of 200 x 100 at 0, 0: plot area 15..185 x 30..85.
        auto* panel = new UIF::CUIFPanel(0, 0, 200, 100, model, 0, 0);
        model->prepareDraw(panel);
        EXPECT_EQ(1, model->maximum());
        EXPECT_TRUE(model->tracks()[0]->isActive());

        // Nothing published: no curve, no line, no label.
        model->draw(panel);
        EXPECT_TRUE(screen.lines.empty());
        EXPECT_TRUE(screen.texts.empty());
        delete panel;
        model->terminate();
    });
    publish(T::kFactoryCurve, new PARI::CVariant(std::vector<double>{0, 0.5, 1}));
    publish(T::kServiceCurve, new PARI::CVariant(std::vector<double>{-1, 2}));
    publish(T::kThreadTension, new PARI::CVariant(0.5f));
    onUi([&] {
        TTAI::CMsgTTAStepperStateChanged::CMsgTTAStepperStateChangedSender steps;
        steps.send(120, 0, 400, 0);
    });
    onUi([&] {
        auto* model = new T(parameters);
        model->create();
        auto* panel = new UIF::CUIFPanel(0, 0, 200, 100, model, 0, 0);
        model->prepareDraw(panel);
        model->draw(panel);
        // Plot area 15..184 x 30..84; range -1..2 for both curves: 18 pixels a unit. Each
        // polyline starts at its first element; the tension 0.5 stands halfway.
        const std::vector<RecordingScreen::Shape> expected = {
            {15, 66, 99, 57, 0x000000},
            {99, 57, 184, 48, 0x000000},
            {15, 84, 184, 30, 0xFF0000},
            {99, 30, 99, 84, 0x0000FF},
        };
        EXPECT_EQ(expected, screen.lines);
        EXPECT_EQ((std::vector<std::string>{"TR_TTA_FACTORY (-1.0..2.0)@4,4", "TR_TTA_SERVICE (-1.0..2.0)@4,14",
                                            "TTA-Pos: (120)@4,24"}),
                  screen.texts);
        // Measured and drawn in the kit's 13-pixel font, the labels end above the plot area.
        EXPECT_FALSE(screen.fonts.empty());
        for (const peg::PegFont* font : screen.fonts) EXPECT_EQ(peg::kitFont13(), font);

        // Hiding curve 0 moves the other labels up and rescales to curve 1 alone.
        screen.clear();
        model->setValue(0);
        model->draw(panel);
        EXPECT_EQ((std::vector<std::string>{"TR_TTA_SERVICE (-1.0..2.0)@4,4", "TTA-Pos: (120)@4,14"}), screen.texts);
        model->setValue(1);
        screen.clear();
        model->draw(panel);
        EXPECT_EQ((std::vector<std::string>{"TTA-Pos: (120)@4,4"}), screen.texts);

        // A widget other than a panel shows nothing.
        screen.clear();
        auto* button = new UIF::CUIFBarGraph(0, 0, 50, 50, model, 0, 0);
        model->draw(button);
        EXPECT_TRUE(screen.texts.empty());
        delete button;
        delete panel;
        model->terminate();
        delete parameters;
    });
}

TEST_F(DrawnModels, NonFiniteAndHugeCurveValuesDrawNothingOrSaturate) {
    using T = UICSrc::CUICSrcModelTTACalibration;
    const double nan = std::numeric_limits<double>::quiet_NaN();
    publish(T::kFactoryCurve, new PARI::CVariant(std::vector<double>{0, nan, 1e300, 1}));
    publish(T::kServiceCurve, new PARI::CVariant(std::vector<double>{0}));  // fewer than two: nothing
    publish(T::kThreadTension, new PARI::CVariant(std::numeric_limits<float>::infinity()));
    onUi([&] {
        UICI::CUIParameters parameters;
        auto* model = new T(&parameters);
        model->create();
        auto* panel = new UIF::CUIFPanel(0, 0, 200, 100, model, 0, 0);
        model->prepareDraw(panel);
        model->draw(panel);
        // The NaN breaks the line on both sides; 1e300 widens the range to itself.
        EXPECT_EQ((std::vector<RecordingScreen::Shape>{{127, 30, 184, 84, 0x000000}}), screen.lines);
        EXPECT_EQ(1u, screen.texts.size());             // the tension line draws nothing either
        EXPECT_EQ("0", model->line()->positionText());  // no stepper message published yet
        delete panel;
        model->terminate();
    });
}

TEST_F(DrawnModels, TheDirectionNeedlePointsAlongTheAngle) {
    UICI::CUIParameters* parameters = nullptr;
    onUi([&] { parameters = new UICI::CUIParameters(); });
    struct Case {
        float degrees;
        int32_t dx, dy;
    };
    // Client 0..100 x 0..60: centre 50, 30, radius 61 / 2 - 4 = 26.
    const Case cases[] = {{0, 26, 0}, {90, 0, -26}, {180, -26, 0}, {270, 0, 26}, {450, 0, -26}, {-90, 0, 26}};
    for (const Case& c : cases) {
        publish(247, new PARI::CVariant(c.degrees));
        onUi([&] {
            auto* model = new UICSrc::CUICSrcModelDQPDirection(parameters, 0);
            model->create();
            auto* panel = new UIF::CUIFPanel(0, 0, 101, 61, model, 0, 0);
            panel->setClientRect(peg::PegRectangle::of(0, 0, 100, 60));
            screen.clear();
            model->bitmap()->drawMissing(panel);
            ASSERT_EQ(1u, screen.lines.size());
            EXPECT_EQ((RecordingScreen::Shape{50, 30, 50 + c.dx, 30 + c.dy, 0x0000BF}), screen.lines[0]) << c.degrees;
            ASSERT_EQ(2u, screen.ellipses.size());
            EXPECT_EQ((RecordingScreen::Shape{47, 27, 53, 33, 0x00BF00}), screen.ellipses[0]);
            EXPECT_EQ((RecordingScreen::Shape{47 + c.dx, 27 + c.dy, 53 + c.dx, 33 + c.dy, 0xBF0000}),
                      screen.ellipses[1]);
            delete panel;
            model->terminate();
        });
    }
    // Nine pixels high: radius 9 / 2 - 4 = 0, the needle has no length and both discs sit on
    // the centre 10, 4.
    onUi([&] {
        auto* model = new UICSrc::CUICSrcModelDQPDirection(parameters, 0);
        model->create();
        auto* panel = new UIF::CUIFPanel(0, 0, 21, 9, model, 0, 0);
        panel->setClientRect(peg::PegRectangle::of(0, 0, 20, 8));
        screen.clear();
        model->bitmap()->drawMissing(panel);
        EXPECT_EQ((std::vector<RecordingScreen::Shape>{{10, 4, 10, 4, 0x0000BF}}), screen.lines);
        EXPECT_EQ((std::vector<RecordingScreen::Shape>{{7, 1, 13, 7, 0x00BF00}, {7, 1, 13, 7, 0xBF0000}}),
                  screen.ellipses);
        delete panel;
        model->terminate();
    });
    publish(680, new PARI::CVariant(33.0f));
    onUi([&] {
        auto* second = new UICSrc::CUICSrcModelDQPDirection(parameters, 1);
        second->create();
        EXPECT_EQ(33.0f, second->value());
        second->terminate();
        delete parameters;
    });
}

TEST_F(DrawnModels, TheFootControlShowsItsPositionAndItsKickBack) {
    UICI::CUIParameters* parameters = nullptr;
    UICSrc::CUICSrcModelFootControlPosition* position = nullptr;
    UICSrc::CUICSrcModelFootControlKickBack* kick = nullptr;
    onUi([&] {
        parameters = new UICI::CUIParameters();
        position = new UICSrc::CUICSrcModelFootControlPosition(parameters);
        kick = new UICSrc::CUICSrcModelFootControlKickBack(parameters);
        position->create();
        kick->create();
        EXPECT_EQ(0, position->maximum());
        EXPECT_EQ(0, position->value());
        EXPECT_EQ(nullptr, position->textProvider());
        EXPECT_FALSE(kick->isActive());
        position->initialize(UICI::CUIConfirmationTokenRef());
        kick->initialize(UICI::CUIConfirmationTokenRef());
    });
    publish(141, new PARI::CVariant(int32_t{-5}));
    onUi([&] {
        EXPECT_EQ(0, position->value());
        EXPECT_EQ(nullptr, position->textProvider());
        EXPECT_TRUE(kick->isActive());
    });
    publish(141, new PARI::CVariant(int32_t{0}));
    onUi([&] {
        EXPECT_EQ(0, position->value());
        EXPECT_NE(nullptr, position->textProvider());
        EXPECT_FALSE(kick->isActive());
        position->deinitialize(UICI::CUIConfirmationTokenRef());
        EXPECT_EQ(nullptr, position->textProvider());
        position->terminate();
        kick->terminate();
        delete parameters;
    });
}

}  // namespace uicsrc_tests
