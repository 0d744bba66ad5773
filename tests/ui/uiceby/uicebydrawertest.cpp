// The design drawer: mappings by kind, margins, drags, pan, grid and pointer
// release; its named views with zoom, pan, gestures and the visible area; and
// the drawer's look on the headless screen.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "ebydesignfixture.h"
#include "pari/cmsgparchangeparameter.h"
#include "pdci/cmsgpdcpointingstatechanged.h"
#include "peg/pegkit.h"
#include "peg/pegscreen.h"
#include "support/uikit.h"
#include "uici/cuiparameters.h"
#include "uiceby/cuicebydrawer.h"
#include "uif/cuifpanel.h"

namespace uicebydrawer_tests {

using ebydesigntest::zigzag;
using UICEby::CUICEbyCombinedDesign;
using UICEby::CUICEbyDrawer;
using UICEby::CViewMapping;

// The macro is joined to the path as adjacent string literals, so TQX_SOURCE_DIR has to expand to
// a quoted string. The constant is used just by the tests that compare a picture.
const std::string kDrawerReferences = TQX_SOURCE_DIR "/tests/ui/uiceby/ref";

namespace {

// Every change request of EBY_GRID_MODE.
class GridRequests : public PARI::CMsgPARChangeParameter::CMsgPARChangeParameterReceiver {
public:
    // Subscribing happens on construction, so the object is built and dropped inside ui(), like
    // the drawer it listens to.
    GridRequests() { subscribe(CUICEbyDrawer::kGridModeParameter); }
    void onMsgPARChangeParameter(const PARI::CMsgPARChangeParameter& message) override {
        // The requested value is read from the TEMP slot of the parameter the message carries.
        // Requests are appended in order, so a test can also tell when there was one too many.
        values.push_back(message.getParameter()->getValue(PARI::CParameter::TEMP, true)->asLong());
    }
    std::vector<int32_t> values;
};

// Builds a free-standing panel at the origin. Its style bits and its value are inputs to the
// drawer: they choose markers, margins and, where setMode() is not called, the kind. Sizes are cut
// to 16 bits, so keep them small.
std::unique_ptr<UIF::CUIFPanel> widget(int32_t width, int32_t height, uint16_t style = 0, float value = 0) {
    auto panel =
        std::make_unique<UIF::CUIFPanel>(0, 0, static_cast<int16_t>(width), static_cast<int16_t>(height), 0, style);
    // The panel has no parent here, so its clip is set by hand to its whole area; drawing and
    // mapping then see the full widget.
    panel->setClipRect(panel->realRect());
    panel->setValue(value);
    return panel;
}

// Gives each test a fresh drawer on the fixture's combined design. All access to the drawer, the
// design and the hoop goes through ui(), while publish() and threads_.drain() are called outside
// it. The drawer starts without a hoop model; tests that need a mapping call withHoop() first,
// then add designs, then build a widget. Helpers that return a value enter ui() themselves and are
// called from the test body.
class DrawerTest : public ebydesigntest::EbyDesignFixture {
protected:
    void SetUp() override {
        EbyDesignFixture::SetUp();
        ui([&] {
            // The parameters come first because the drawer is constructed with a pointer to them.
            parameters_ = std::make_unique<UICI::CUIParameters>();
            drawer_ = new CUICEbyDrawer(parameters_.get());
            drawer_->create();
            drawer_->setCombinedDesign(design_.get());
        });
    }
    // Undoes SetUp() in reverse: the drawer goes before the parameters it points to, and both go
    // before the base fixture takes the design down.
    void TearDown() override {
        ui([&] {
            drawer_->terminate();  // the last reference: deleted
            parameters_.reset();
            // The visible area belongs to the CView class and not to one view, so a zoom left by
            // one test would still be there in the next.
            CUICEbyDrawer::CView::clearVisibleArea();
            // The ready flag is also read through the class, so it outlives this design unless it
            // is put back here.
            design_->setArtisticViewReady(false);
        });
        EbyDesignFixture::TearDown();
    }
    // Selects the hoop first and then hands the model to the drawer. A test that leaves this out
    // gets no mapping for kind 0.
    void withHoop(int32_t index) {
        useHoop(index);
        ui([&] { drawer_->setHoopModel(hoop_.get()); });
    }
    // One design, selected, so that transformations have a record to work on.
    void addSelected() {
        add(zigzag(100, 100, 5, 20, 20));
        // Index 0 is the design just added only while the combined design was empty before, so
        // call this once and before any other add().
        ui([&] { design_->selectDesign(0); });
    }
    void hoopSize(int32_t& w, int32_t& h) {
        ui([&] { hoop_->getHoopSize(w, h); });
    }
    // Needs a selected design with a record: the result of findDesignRecord() is used without a
    // check, so call addSelected() before.
    float angle() {
        float a = 0;
        ui([&] { a = design_->findDesignRecord(design_->getSelectedDesign())->getAngle(); });
        return a;
    }
    int32_t centreX() {
        int32_t x = 0;
        ui([&] {
            // A null design asks for the extent of the whole combination, so with one design this
            // follows that design, and with more it follows their common box.
            const UEPI::CUepRect e = design_->getExtent(nullptr);
            x = (e.xMin + e.xMax) / 2;
        });
        return x;
    }

    std::unique_ptr<UICI::CUIParameters> parameters_;
    // A plain pointer, because the drawer is reference counted and deletes itself in terminate().
    // TearDown() calls through it, so a test that ends the drawer early must put a new one here.
    CUICEbyDrawer* drawer_ = nullptr;
};

}  // namespace

// The widget's value 3 picks the kind, as setMode() is not called. The scale is a fixed ratio with
// a step between 250 and 251 pixels: up to 250 wide, 3 units take 4 pixels; above that they take
// 10. So 30 units cover 40 or 100 pixels.
TEST_F(DrawerTest, KindThreeScalesByTheWidgetsWidth) {
    withHoop(2);
    for (const auto& [width, screen] : {std::pair{250, 4}, std::pair{251, 10}}) {
        auto w = widget(width, 100, 0, 3);
        // Structured bindings cannot be captured as such in C++17, so each is copied into a
        // capture of its own name.
        ui([&, width = width, screen = screen] {
            CViewMapping m;
            // An ASSERT inside a lambda leaves just the lambda. It protects the checks below it
            // here, but the test body after ui() goes on.
            ASSERT_TRUE(drawer_->computeMapping(w.get(), m));
            EXPECT_EQ(m.getScreenExtentX(), screen) << width;
            EXPECT_EQ(m.getDesignExtentX(), 3);
            int32_t x = 0;
            int32_t y = 0;
            hoop_->getHoopPosition(x, y);
            // This kind centres on the hoop position, not on the design, so the picture follows
            // the hoop.
            EXPECT_EQ(m.getDesignCentreX(), x);
            EXPECT_EQ(m.getScreenCentreX(), (w->clientRect().left + w->clientRect().right) / 2);
        });
    }
}

TEST_F(DrawerTest, WithoutASelectedHoopKindZeroShowsNothingAndDragsMoveNothing) {
    add(zigzag(100, 100, 5, 20, 20));
    auto w = widget(200, 150);
    const int32_t before = centreX();
    ui([&] {
        CViewMapping m;
        // Without a mapping there is no scale to turn 30 pixels into units, so the drag below has
        // nothing to apply. It still counts as a drag, and that state lasts until the pointer is
        // released.
        EXPECT_FALSE(drawer_->computeMapping(w.get(), m));
        drawer_->dragDesign(w.get(), 30, 0);
        EXPECT_TRUE(drawer_->isDragging());
    });
    EXPECT_EQ(centreX(), before);
    // The release of the pointer ends the drag and lets the artistic view in again.
    ui([&] {
        PDCI::CMsgPDCPointingStateChanged::CMsgPDCPointingStateChangedSender pointer;
        pointer.send(PDCI::CMsgPDCPointingStateChanged::Released, 1, 10, 10);
    });
    // The release travels as a message. Draining lets it reach the drawer before the state is
    // read; without this the drawer could still report a drag.
    threads_.drain();
    ui([&] {
        EXPECT_FALSE(drawer_->isDragging());
        EXPECT_TRUE(CUICEbyCombinedDesign::isArtisticViewReady());
    });
}

TEST_F(DrawerTest, FittedKindsStayWithin200UnitsOfTheHoop) {
    withHoop(2);
    int32_t w = 0;
    int32_t h = 0;
    hoopSize(w, h);
    // Stitches from 5000 units below and left of the hoop to 5000 above and right of it. The
    // extent is far larger than the hoop, so the limit and not the design decides the fit.
    add({{-5000, -5000}, {w + 5000, h + 5000}, {-5000, -5000}});
    auto panel = widget(300, 300);
    for (int32_t kind : {1, 2, 5}) {
        ui([&] {
            drawer_->setMode(kind);
            design_->selectStopLayer(0);
            CViewMapping m;
            ASSERT_TRUE(drawer_->computeMapping(panel.get(), m)) << kind;
            // The design is outside the hoop: margins of 5.
            const peg::PegRectangle& r = panel->clientRect();
            CViewMapping limited;
            // The vertical design limits are given top first, h + 200 and then -200, because
            // design y grows upwards while screen y grows downwards. Swapping them would describe
            // a mirrored area.
            limited.fit(-200, h + 200, w + 200, -200, r.left + 5, r.top + 5, r.right - 5, r.bottom - 5, true);
            // Comparing whole mappings covers scale and both centres at once, so any change to the
            // limit of 200 or the margin of 5 shows up.
            EXPECT_TRUE(m.isEqual(limited)) << kind;
        });
    }
}

// Margins show in the centre of the fit: unequal ones move it by half their difference. For a
// client area from 0 to 299, a top of 1 and a bottom of 30 give (1 + 269) / 2 = 135, and the
// mirrored pair gives (30 + 298) / 2 = 164. The style 0xA000 has the bit 0x2000 of another case
// plus 0x8000, and the pair 75 and 5 applies, not 1 and 30.
TEST_F(DrawerTest, MarginsByStyle) {
    withHoop(2);
    struct Case {
        uint16_t style;
        float value;
        int32_t left, top, bottom;  // of the fitted area inside the 300 x 300 widget
    };
    // Kind 1 with a value of -1 widens the sides to 42.
    add(zigzag(1000, 1000, 10, 30, 300));
    for (const Case& c : {Case{0x0100, 1, 10, 10, 10}, Case{0x2000, 1, 2, 1, 30}, Case{0x4000, 1, 2, 30, 1},
                          Case{0xA000, 1, 2, 75, 5}, Case{0, -1, 42, 10, 10}}) {
        auto panel = widget(300, 300, c.style, c.value);
        ui([&] {
            drawer_->setMode(1);
            CViewMapping m;
            ASSERT_TRUE(drawer_->computeMapping(panel.get(), m));
            // The fit centres the extent inside the area the margins leave.
            const peg::PegRectangle& r = panel->clientRect();
            EXPECT_EQ(m.getScreenCentreY(), (r.top + c.top + r.bottom - c.bottom) / 2) << c.style;
            EXPECT_EQ(m.getScreenCentreX(), (r.left + c.left + r.right - c.left) / 2) << c.style;
        });
    }
}

// Follows the pan offset through its life: it is built up by drags in mode 6, survives setting
// mode 6 again, and is cleared when the zoom is left and entered again through the zoom model.
TEST_F(DrawerTest, PanInZoomModeIsClampedAndKeptWhileTheModeStays) {
    withHoop(2);
    add(zigzag(100, 100, 5, 20, 20));
    auto w = widget(200, 150);
    ui([&] {
        drawer_->setMode(6);
        // Comes after setMode(6), since panning exists in that mode alone. With it on,
        // dragDesign() shifts the picture's offset; with it off, the same call moves the design.
        drawer_->setPanActive(true);
        EXPECT_EQ(drawer_->getPanModel()->value(), 1);
        // Four drags of 10000 pixels run into the limits: the offsets rest at 30000 and -30000.
        // Each axis has its own limit and keeps the sign of the drag.
        for (int i = 0; i < 4; ++i) drawer_->dragDesign(w.get(), 10000, -10000);
        EXPECT_EQ(drawer_->getPanOffsetX(), 30000);
        EXPECT_EQ(drawer_->getPanOffsetY(), -30000);
        drawer_->setMode(6);
        EXPECT_EQ(drawer_->getPanOffsetX(), 30000) << "mode 6 again keeps the offset";
        // The zoom model is another way to set the mode. Its value 0 leads to mode 0, which also
        // switches panning off and hides the pan model.
        drawer_->getZoomModel()->setValue(0);
        EXPECT_EQ(drawer_->getMode(), 0);
        EXPECT_FALSE(drawer_->isPanActive()) << "panning only in mode 6";
        EXPECT_FALSE(drawer_->getPanModel()->isVisible());
        // Zooming in again starts afresh: no offset, and the centre taken from the hoop position
        // of this moment.
        drawer_->getZoomModel()->setValue(1);
        EXPECT_EQ(drawer_->getPanOffsetX(), 0);
        int32_t x = 0;
        int32_t y = 0;
        hoop_->getHoopPosition(x, y);
        EXPECT_EQ(drawer_->getZoomCentreX(), x);
        EXPECT_EQ(drawer_->getZoomCentreY(), y);
    });
}

TEST_F(DrawerTest, DragsMoveTheDesignByWholeUnits) {
    withHoop(2);
    // The drag works on the selected design's record, so the design has to be selected as well as
    // added.
    addSelected();
    auto w = widget(300, 150, 0, 3);  // 10 pixels per 3 units
    // Start position in units. The second drag is measured against the same value, which holds
    // because the first one moves nothing.
    const int32_t before = centreX();
    ui([&] { drawer_->dragDesign(w.get(), 0, 0); });
    EXPECT_EQ(centreX(), before) << "no difference, no move";
    // At 300 pixels wide the scale is 10 pixels for 3 units, so 10 pixels move the design by 3.
    ui([&] { drawer_->dragDesign(w.get(), 10, 0); });
    EXPECT_EQ(centreX(), before + 3);
}

// The grid mode makes a round trip. Setting the model just sends a change request; the drawer
// keeps its old mode until the parameter is announced with the new value. A change that set the
// mode directly would fail between the two steps.
TEST_F(DrawerTest, TheGridComesBackAsAParameterChange) {
    std::unique_ptr<GridRequests> requests;
    ui([&] { requests = std::make_unique<GridRequests>(); });
    ui([&] {
        EXPECT_EQ(drawer_->getGridMode(), 0) << "no parameter: no grid";
        // The fraction is cut off, not rounded: 2.6 is requested as 2.
        drawer_->getGridModel()->setValue(2.6f);
    });
    threads_.drain();
    ui([&] {
        EXPECT_EQ(requests->values, std::vector<int32_t>{2});
        EXPECT_EQ(drawer_->getGridMode(), 0) << "not before it is announced";
    });
    // Plays the part of the parameter's owner, who answers the request by announcing the value.
    publish(CUICEbyDrawer::kGridModeParameter, 2);
    ui([&] {
        EXPECT_EQ(drawer_->getGridMode(), 2);
        EXPECT_TRUE(drawer_->getGridModel()->isActive());
        requests.reset();
    });
}

// Sends a touch through the end point action and reads the stored point back. The point passes
// through whole pixels, so the expected value is the touched pixel turned back into units and not
// 1000 itself.
TEST_F(DrawerTest, BorderReferencePointsByTouch) {
    withHoop(2);
    add(zigzag(1000, 1000, 10, 30, 300));
    auto w = widget(300, 300, 0, 1);
    ui([&] {
        CViewMapping m;
        ASSERT_TRUE(drawer_->computeMapping(w.get(), m));
        // These start as design coordinates; toScreen() rewrites them in place as pixels.
        int32_t sx = 1000;
        int32_t sy = 1000;
        m.toScreen(sx, sy);
        drawer_->getSelectBorderRefEndPointAction()->performAt(w.get(), sx, sy);
        int32_t x = 0;
        int32_t y = 0;
        design_->getBorderReferenceEndPoint(x, y);
        int32_t dx = sx;
        int32_t dy = sy;
        m.toDesign(dx, dy);
        EXPECT_EQ(x, dx);  // kept as an offset from the lower left corner: the point itself
        EXPECT_EQ(y, dy);
    });
}

// ---- views

TEST_F(DrawerTest, ZoomLevelsOfAView) {
    withHoop(2);
    add(zigzag(100, 100, 5, 20, 20));
    auto w = widget(300, 200);
    ui([&] {
        // Views are found by name, and the models and actions made for the same name work on this
        // one object.
        CUICEbyDrawer::CView* view = drawer_->getView("EditView");
        // The widget holds its init action, as a layout's widget does.
        UIF::IUIFActionCB* init = drawer_->createInitViewAction("EditView");
        // Must come before the perform: the view stays with a widget only as long as the init
        // action lives, and the widget is what keeps it alive.
        w->addShowAction(init);
        init->perform(w.get());
        EXPECT_EQ(view->getWidget(), w.get());
        CUICEbyDrawer::CView::CModelZoomIn* zoomIn = drawer_->getZoomInModel("EditView");
        // Asking again returns the same model, so several widgets can share one zoom value.
        EXPECT_EQ(zoomIn, drawer_->getZoomInModel("EditView"));
        struct Case {
            float model, level, fraction;
        };
        // The model runs in steps of a fifth: 4 gives level 0.8 and 5 gives 1. The scale does not
        // follow the level evenly. Below 1 a quarter of the level counts, so 0.8 takes 0.2 of the
        // way from the minimum to the maximum scale and 0.2 takes 0.05, while 1 takes the whole
        // way.
        for (const Case& c : {Case{4, 0.8f, 0.2f}, Case{5, 1, 1}, Case{1, 0.2f, 0.05f}}) {
            zoomIn->setValue(c.model);
            EXPECT_FLOAT_EQ(view->getZoom(), c.level);
            const double scale =
                (view->getMaximumScale() - view->getMinimumScale()) * c.fraction + view->getMinimumScale();
            // The current mapping keeps the base mapping's design extent in proportion and carries
            // the zoom in its screen extent, cut to a whole number as here.
            EXPECT_EQ(view->getCurrentMapping().getScreenExtentX(),
                      static_cast<int32_t>(view->getBaseMapping().getDesignExtentX() * scale))
                << c.model;
            EXPECT_FALSE(CUICEbyDrawer::CView::getVisibleArea().isEmpty());
        }
        // A level this close to zero counts as zero. The visible area is set just while zoomed in,
        // so it becomes empty again.
        view->setZoom(0.00005f);
        EXPECT_EQ(view->getZoom(), 0);
        EXPECT_TRUE(CUICEbyDrawer::CView::getVisibleArea().isEmpty());
        // The drawer draws a bound widget with the view's mapping.
        CViewMapping m;
        EXPECT_TRUE(drawer_->computeMapping(w.get(), m));
        EXPECT_TRUE(m.isEqual(view->getCurrentMapping()));
        // Exit is the counterpart of init: it unbinds the widget, after which the view no longer
        // decides how that widget is drawn.
        drawer_->createExitViewAction("EditView")->perform(w.get());
        EXPECT_EQ(view->getWidget(), nullptr);
    });
}

// Takes a reference to one of each kind of object the drawer hands out, ends the drawer, and uses
// them all. Each must notice that its drawer or view is gone and do nothing, because the holders
// have no way to know.
TEST_F(DrawerTest, ItsModelsAndActionsHeldPastTheDrawerDoNothing) {
    // A screen torn down in a modal run may hold these after the drawer and its views went.
    withHoop(2);
    addSelected();
    auto w = widget(300, 200);
    ui([&] {
        CUICEbyDrawer::CView::CModelZoomIn* zoomIn = drawer_->getZoomInModel("EditView");
        CUICEbyDrawer::CView::CModelIsPanning* panning = drawer_->getIsPanningModel("EditView");
        UIF::IUIFActionCB* init = drawer_->createInitViewAction("EditView");
        UIF::IUIFActionCB* exit = drawer_->createExitViewAction("EditView");
        UIF::IUIFActionGestureCB* gesture = drawer_->createGestureAction("EditView");
        UIF::IUIFActionPosCB* zoomAt = drawer_->createZoomAtPointAction("EditView", 0.25f);
        std::vector<UIF::IUIFActionPosCB*> positions = {
            drawer_->createMoveAction("EditView"),       drawer_->createMoveOrPanAction("EditView"),
            drawer_->createPanAction("EditView"),        drawer_->createMoveDesignAction(),
            drawer_->createSelectStitchAction(),         drawer_->getSelectBorderRefStartPointAction(),
            drawer_->getSelectBorderRefEndPointAction(), zoomAt};
        std::vector<UIF::CUIFValueModel*> models = {zoomIn, panning, drawer_->getZoomModel(), drawer_->getGridModel(),
                                                    drawer_->getPanModel()};
        UIF::IUIFBitmapProvider* bitmap = drawer_->bitmap();
        std::vector<UIF::IUIFReferenceCounted*> held = {init, exit, gesture, bitmap};
        held.insert(held.end(), positions.begin(), positions.end());
        held.insert(held.end(), models.begin(), models.end());
        // The test's own reference keeps each object alive past terminate(). Each retain is paired
        // with one release at the end.
        for (UIF::IUIFReferenceCounted* one : held) one->retain();
        // Binds and zooms the view first, so that the drawer goes while a widget and a zoom level
        // are in use and not from an idle state.
        init->perform(w.get());
        zoomIn->setValue(4);

        drawer_->terminate();  // the last reference: the drawer and its views go
        drawer_ = nullptr;
        init->perform(w.get());
        exit->perform(w.get());
        UIF::CUIFGesture tap;
        tap.kind = 10;
        gesture->perform(w.get(), tap);
        UIF::CUIFPosition press;
        // Pressed and with a distance, since an action ignores a position that is not pressed and
        // the calls would then prove nothing.
        press.pressed = true;
        press.dx = 10;
        for (UIF::IUIFActionPosCB* one : positions) {
            one->perform(w.get(), press);
            one->performAt(w.get(), 10, 10);
        }
        for (UIF::CUIFValueModel* one : models) {
            // A value set now is not kept: the model reads 0 and is inactive, although 1 was just
            // written.
            one->setValue(1);
            EXPECT_FALSE(one->isActive());
            EXPECT_EQ(0, one->value());
        }
        EXPECT_FALSE(panning->isVisible());
        bitmap->drawMissing(w.get());
        // Done after the last use, since this may delete the object.
        for (UIF::IUIFReferenceCounted* one : held) one->release();

        // TearDown() terminates whatever drawer_ points to, so the test leaves a live one behind.
        drawer_ = new CUICEbyDrawer(parameters_.get());
        drawer_->create();
    });
}

TEST_F(DrawerTest, AViewLetsGoOfTheWidgetWhoseInitActionGoesWithIt) {
    withHoop(2);
    ui([&] {
        CUICEbyDrawer::CView* view = drawer_->getView("EditView");
        // Created with new because the test deletes both panels by hand, at the point where the
        // view's reaction is checked.
        auto* shown = new UIF::CUIFPanel(0, 0, 300, 200, 0, 0);
        auto* other = new UIF::CUIFPanel(0, 0, 300, 200, 0, 0);
        for (UIF::CUIFPanel* panel : {shown, other}) {
            UIF::IUIFActionCB* init = drawer_->createInitViewAction("EditView");
            panel->addShowAction(init);
            // A view has one widget at a time. The second perform takes it over from the first
            // panel, which still holds its own init action.
            init->perform(panel);
        }
        EXPECT_EQ(other, view->getWidget());
        // A tree deleted while shown runs no hide actions.
        delete shown;
        // Deleting the panel that lost the view must not unbind the one that has it now, so the
        // view has to compare widgets and not just clear its pointer.
        EXPECT_EQ(other, view->getWidget());
        delete other;
        EXPECT_EQ(nullptr, view->getWidget());
        // With no widget bound, zooming and panning must not reach for the deleted panel.
        drawer_->getZoomInModel("EditView")->setValue(4);
        view->pan(10, 10);
    });
}

// Leaves out withHoop() on purpose, so no mapping can be computed. The view must still bind the
// widget and give a defined level, since the level comes from a scale between minimum and maximum.
TEST_F(DrawerTest, AViewWithoutAMappingStartsAtLevelZero) {
    // No hoop selected: the base mapping stays the default one, at the minimum scale.
    auto w = widget(300, 200);
    ui([&] {
        CUICEbyDrawer::CView* view = drawer_->getView("checkOutline");
        view->initView(w.get());
        EXPECT_EQ(view->getZoom(), 0);
        EXPECT_EQ(view->getWidget(), w.get());
    });
}

// Sends pinch, tap and rotation gestures by kind: 2 scales the view by a factor, 10 restores the
// fitted picture, 5 turns the selected design. The scaling steps build on each other, so their
// order matters.
TEST_F(DrawerTest, GestureStepsOfAView) {
    withHoop(2);
    addSelected();
    auto w = widget(300, 200);
    ui([&] {
        CUICEbyDrawer::CView* view = drawer_->getView("EditView");
        view->initView(w.get());
        // A copy, not a reference, so it can still be compared after the gestures have changed the
        // view.
        const CViewMapping base = view->getBaseMapping();
        UIF::IUIFActionGestureCB* gesture = drawer_->createGestureAction("EditView");
        // The action is performed many times, so a reference is held for as long as it is used and
        // given back at the end.
        gesture->retain();
        auto step = [&](int32_t kind, float value) {
            // The point 150, 100 is the middle of the 300 x 200 widget.
            gesture->perform(w.get(), UIF::CUIFGesture{0, 0, kind, 150, 100, value});
        };
        step(2, 0.8f);
        EXPECT_TRUE(view->getCurrentMapping().isEqual(base)) << "never below the base scale";
        // Each of these would spoil the scale for good if multiplied in. NaN needs its own care,
        // as every ordered comparison with it is false and a plain range check can let it through.
        for (float bad : {0.0f, -2.0f, NAN, INFINITY}) {
            step(2, bad);
            EXPECT_TRUE(view->getCurrentMapping().isEqual(base)) << bad;
        }
        step(2, 1.5f);
        const int32_t zoomed = view->getCurrentMapping().getScreenExtentX();
        EXPECT_GT(zoomed, base.getScreenExtentX());
        // The factor is finite and positive, so it passes the checks above; it is the resulting
        // extent that does not fit. The view keeps the last good scale.
        step(2, 3e30f);
        EXPECT_EQ(view->getCurrentMapping().getScreenExtentX(), zoomed) << "beyond 32 bits: ignored";
        // Two fingers tapped: the grid is asked for and the fitted picture comes back.
        step(10, 0);
        EXPECT_TRUE(view->getCurrentMapping().isEqual(base));
        gesture->release();
    });
    // Rotation steps turn the design by the angle less whole turns.
    for (const auto& [a, turned] : {std::pair{370.0f, 10.0f}, std::pair{-370.0f, 0.0f}}) {
        ui([&, a = a] {
            UIF::IUIFActionGestureCB* gesture = drawer_->createGestureAction("EditView");
            gesture->retain();
            gesture->perform(w.get(), UIF::CUIFGesture{0, 0, 5, 150, 100, a});
            gesture->release();
        });
        EXPECT_NEAR(angle(), turned, 0.01) << a;
    }
}

TEST_F(DrawerTest, PanKeeps150PixelsOfTheHoopInTheWidget) {
    withHoop(2);
    add(zigzag(100, 100, 5, 20, 20));
    auto w = widget(300, 200);
    ui([&] {
        CUICEbyDrawer::CView* view = drawer_->getView("EditView");
        view->initView(w.get());
        // At the highest level the hoop is much larger than the widget, so there is room to pan.
        // The distance of 100000 pixels then surely runs into the limit.
        view->setZoom(1);
        view->pan(100000, 0);
        int32_t x0 = 0;
        int32_t y0 = 0;
        // The design's origin is the hoop's lower left corner. Panned far to the right, this left
        // edge must stop 150 pixels before the widget's right edge.
        view->getCurrentMapping().toScreen(x0, y0);
        EXPECT_EQ(x0, w->realRect().right - 150);
    });
}

// One action has two effects. At level 0 it moves the design whatever the switch says, as the
// whole picture is visible. Zoomed in, the switch decides: on pans the picture, off moves the
// design.
TEST_F(DrawerTest, MoveOrPanFollowsTheZoomAndThePanningSwitch) {
    withHoop(2);
    addSelected();
    auto w = widget(300, 200);
    struct Case {
        float zoom;
        bool panning;
        bool moves;
    };
    for (const Case& c : {Case{0, true, true}, Case{0.5f, true, false}, Case{0.5f, false, true}}) {
        const int32_t before = centreX();
        int32_t screenBefore = 0;
        int32_t screenAfter = 0;
        ui([&] {
            CUICEbyDrawer::CView* view = drawer_->getView("EditView");
            view->initView(w.get());
            view->setZoom(c.zoom);
            drawer_->getIsPanningModel("EditView")->setValue(c.panning ? 1 : 0);
            screenBefore = view->getCurrentMapping().getScreenCentreX();
            UIF::IUIFActionPosCB* action = drawer_->createMoveOrPanAction("EditView");
            action->retain();
            // The first field is the horizontal distance, 20 pixels, and the last says that the
            // pointer is down.
            action->perform(w.get(), UIF::CUIFPosition{20, 0, 0, 0, true});
            action->perform(w.get(), UIF::CUIFPosition{20, 0, 0, 0, false});  // not pressed: nothing
            action->release();
            screenAfter = view->getCurrentMapping().getScreenCentreX();
        });
        // The design's position tells the two effects apart: a pan changes just the mapping and
        // leaves the stitches where they are.
        EXPECT_EQ(centreX() != before, c.moves) << c.zoom << " " << c.panning;
        if (c.moves) {
            EXPECT_EQ(screenAfter, screenBefore) << "the picture stays";
        }
    }
    // A movement below a hundredth of a unit does not move the design.
    const int32_t before = centreX();
    ui([&] {
        CUICEbyDrawer::CView* view = drawer_->getView("EditView");
        view->setZoom(0);
        view->moveDesign(0, 0);
    });
    EXPECT_EQ(centreX(), before);
}

// ---- the look

TEST_F(DrawerTest, DrawerKindsWithGrids) {
    // Sets up the headless screen that getPegScreen() returns, in the size of the widget. It has
    // to live until the picture has been compared.
    testsupport::UiKit kit(200, 150);
    withHoop(2);
    addLayered({zigzag(400, 400, 15, 40, 300), zigzag(700, 900, 12, 40, 400)}, {0xC02020, 0x2060C0});
    ui([&] {
        design_->selectDesign(0);
        hoop_->setHoopPosition(600, 720);  // above the first layer
    });
    struct Case {
        int32_t kind;
        int32_t grid;
        uint16_t style;
        const char* name;
    };
    for (const Case& c : {Case{0, 1, 0x0600, "eby-drawer-0-grid-1"}, Case{1, 2, 0x0300, "eby-drawer-1-grid-2"},
                          Case{3, 2, 0x0200, "eby-drawer-3-grid-2"}, Case{6, 1, 0x0200, "eby-drawer-6-grid-1"}}) {
        // The grid comes from the announced parameter, so it is published for each case before the
        // drawing.
        publish(CUICEbyDrawer::kGridModeParameter, c.grid);
        auto w = widget(200, 150, c.style);
        ui([&] {
            drawer_->setMode(c.kind);
            peg::PegScreen* screen = peg::getPegScreen();
            // The whole screen is invalidated and painted grey first, so no pixels of the case
            // before remain in the compared picture.
            screen->invalidate(screen->screenRect());
            screen->beginDraw(w.get());
            screen->rectangle(w.get(), w->realRect(), peg::PegColourSet{0xE0E0E0, 0xE0E0E0, peg::kFillPlain}, 1);
            // Draws by way of the bitmap provider, as a widget does whose bitmap the drawer
            // supplies; the tests below call draw() directly.
            drawer_->bitmap()->drawMissing(w.get());
            screen->endDraw();
        });
        EXPECT_TRUE(testsupport::matchesReference(kDrawerReferences, c.name, kit.screen(), w->realRect()));
    }
}

TEST_F(DrawerTest, BorderMarkersAndTheRepeatPreview) {
    testsupport::UiKit kit(200, 150);
    withHoop(2);
    addLayered({zigzag(400, 400, 15, 40, 300), zigzag(700, 900, 12, 40, 400)}, {0xC02020, 0x2060C0});
    ui([&] {
        // Both points are set although each style shows its own part of them; the start point lies
        // above the end point.
        design_->setBorderReferenceEndPoint(500, 400, false);
        design_->setBorderReferenceStartPoint(900, 1300, false);
    });
    struct Case {
        uint16_t style;
        const char* name;
    };
    // The end point with the start point's line; the repeat preview with a copy above and below.
    for (const Case& c : {Case{0x2200, "eby-drawer-endpoint"}, Case{0x8000, "eby-drawer-repeat"}}) {
        auto w = widget(200, 150, c.style, 1);
        ui([&] {
            peg::PegScreen* screen = peg::getPegScreen();
            screen->invalidate(screen->screenRect());
            screen->beginDraw(w.get());
            screen->rectangle(w.get(), w->realRect(), peg::PegColourSet{0xE0E0E0, 0xE0E0E0, peg::kFillPlain}, 1);
            drawer_->draw(w.get());
            screen->endDraw();
        });
        EXPECT_TRUE(testsupport::matchesReference(kDrawerReferences, c.name, kit.screen(), w->realRect()));
    }
}

// The stitch-out's design view (hoop, marker, no grid, cached drawings) in each of the kinds the
// stitch-out sets: with the hoop on a stitch, the position marker's cross stands where the design
// draws that stitch.
TEST_F(DrawerTest, ThePositionMarkerStandsOnTheStitchTheHoopIsOn) {
    testsupport::UiKit kit(200, 150);
    withHoop(1);
    addLayered({zigzag(300, 400, 12, 40, 300), zigzag(350, 800, 8, 30, 200)}, {0xC02020, 0x2060C0});
    constexpr uint32_t kBackground = 0xE0E0E0;
    // The frame buffer holds rows of 200 pixels, the width given to the kit. The top byte is
    // masked off, so just the colour is compared.
    const auto pixel = [&](int32_t x, int32_t y) { return kit.screen().frameBuffer()[y * 200 + x] & 0xFFFFFF; };
    const auto paint = [&](UIF::CUIFPanel* w) {
        peg::PegScreen* screen = peg::getPegScreen();
        screen->invalidate(screen->screenRect());
        screen->beginDraw(w);
        screen->rectangle(w, w->realRect(), peg::PegColourSet{kBackground, kBackground, peg::kFillPlain}, 1);
        drawer_->draw(w);
        screen->endDraw();
    };
    for (const int32_t kind : {1, 2, 5}) {
        for (const int32_t stitch : {3, 7, 18}) {
            SCOPED_TRACE("kind " + std::to_string(kind) + ", stitch " + std::to_string(stitch));
            // The two styles differ in the bit 0x0400 alone, which adds the position marker. The
            // plain picture shows where the stitch is drawn, the marked one where the cross
            // stands.
            auto plain = widget(200, 150, 0x1A00);
            auto marked = widget(200, 150, 0x1E00);
            int32_t x = 0;
            int32_t y = 0;
            bool drawn = false;
            ui([&] {
                drawer_->setMode(kind);
                design_->setStitchIndex(stitch);
                // x and y hold the stitch in design units here. They move the hoop onto the stitch
                // and are then turned into pixels for all the checks below.
                design_->getStitchPosition(stitch, x, y);
                hoop_->setHoopPosition(x, y);
                CViewMapping mapping;
                ASSERT_TRUE(drawer_->computeMapping(plain.get(), mapping));
                mapping.toScreen(x, y);
                paint(plain.get());
                // Looks at the 3 x 3 pixels around the point, because rounding may put a thin
                // thread line one pixel beside it. This must run before the marked picture is
                // painted over the plain one.
                for (int32_t dy = -1; dy <= 1; ++dy)
                    for (int32_t dx = -1; dx <= 1; ++dx) drawn = drawn || pixel(x + dx, y + dy) != kBackground;
                paint(marked.get());
            });
            // The checks reach 10 pixels out from the point, so a margin of 12 keeps them inside
            // the 200 x 150 picture.
            ASSERT_TRUE(x > 12 && x < 188 && y > 12 && y < 138) << x << ", " << y;
            EXPECT_TRUE(drawn) << "no stitch drawn at " << x << ", " << y;
            // The cross: black through the point, white beside it, the square 10 pixels out.
            for (const int32_t d : {-6, -3, 3, 6}) {
                EXPECT_EQ(pixel(x, y + d), 0x000000u) << d;
                EXPECT_EQ(pixel(x + d, y), 0x000000u) << d;
                EXPECT_EQ(pixel(x - 1, y + d), 0xFFFFFFu) << d;
                EXPECT_EQ(pixel(x + d, y + 1), 0xFFFFFFu) << d;
            }
            EXPECT_EQ(pixel(x - 10, y - 10), 0x000000u);
            EXPECT_EQ(pixel(x + 10, y + 10), 0x000000u);
        }
    }
}

}  // namespace uicebydrawer_tests
