#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "uif/cuifactionbutton.h"
#include "uif/cuifbitmapdescriptor.h"
#include "uif/cuifdefaultpresentationmodel.h"
#include "uif/cuiffader.h"
#include "uif/cuifpanel.h"
#include "uif/cuifstreamedbitmapprovider.h"
#include "uif/cuifvaluemodel.h"
#include "uif/cuifvisuallook.h"
#include "uiftestsupport.h"

namespace uif_tests {

using namespace UIF;

namespace {

// A model that recolours the fill as the widget is drawn (opaque here, but another model could
// blend it), and says so.
class RecolouringModel : public CUIFDefaultPresentationModel {
public:
    void prepareDraw(CUIFWidget* widget) override { widget->currentAspect()->fillColor().setRGB(10, 20, 30); }
    bool preparesFill() override { return true; }
};

// A model that hands the background another picture as the widget is drawn, and says so; it
// shows the picture it is given.
class BackgroundModel : public CUIFDefaultPresentationModel {
public:
    bool preparesBackground() override { return true; }
    IUIFBitmapProvider* bitmap() override { return picture; }
    IUIFBitmapProvider* picture = nullptr;
};

// A picture decoded from a PNG stream of w x h pixels, each opaque and of its own colour, the
// pixel at (0, 0) in the colour given; white drawn as nothing when keyed.
CUIFStreamedBitmapProvider* pictureOf(int32_t w, int32_t h, peg::PegColour corner, bool keyed = false) {
    const std::vector<uint8_t> png = testsupport::encodePng(w, h, [&](int32_t x, int32_t y) {
        const int32_t i = y * w + x;
        const peg::PegColour c = i == 0 ? corner : (static_cast<uint32_t>(i) * 2654435761u) & 0xFFFFFFu;
        return std::array<uint8_t, 4>{peg::redOf(c), peg::greenOf(c), peg::blueOf(c),
                                      static_cast<uint8_t>(255 - peg::transparencyOf(c))};
    });
    std::vector<uint8_t> stream{'p', 'n', 'g'};
    stream.insert(stream.end(), png.begin(), png.end());
    auto* provider = new CUIFStreamedBitmapProvider();
    if (keyed) provider->setTransparentColor(255, 255, 255);
    EXPECT_TRUE(provider->initFromStream(stream.data(), stream.size()));
    return provider;
}

// Counts the draws of its face's content.
class CountingWidget : public TestWidget {
public:
    using TestWidget::TestWidget;
    void drawContent() override { ++contents; }
    int contents = 0;
};

}  // namespace

// Where it does not, the inside of a rounded frame (a button's raised, flat or 3D one too) is
// painted opaquely by that fill.
TEST(OpaqueFace, AWidgetPaintsOpaquelyOnlyWithOneOpaquePlainFillOverItsRectangle) {
    UifKit kit;
    Held plain(new CUIFDefaultPresentationModel);
    Held hidden(new CUIFDefaultPresentationModel);
    hidden->setVisible(false);
    Held recolouring(new RecolouringModel);
    struct Case {
        const char* name;
        CUIFPresentationModel* model;
        int32_t frameKind;
        uint32_t fill;  // 0xFFFFFFFF: none
        uint8_t alpha;
        int32_t fillStyle;
        bool opaque;
        bool inside = false;  // inside its frame
        bool button = false;
    };
    const int32_t rounded = CUIFVisualAspect::kFrameRounded;
    const Case cases[] = {
        {"plain fill", plain.get(), 1, 0x204060, 0, 0, true},
        {"framed", plain.get(), 3, 0x204060, 0, 0, true},
        {"no fill", plain.get(), 1, 0xFFFFFFFF, 0, 0, false},
        {"blended fill", plain.get(), 1, 0x204060, 40, 0, false},
        {"patterned fill", plain.get(), 1, 0x204060, 0, 1, false},
        {"rounded", plain.get(), rounded, 0x204060, 0, 0, false, true},
        {"rounded, blended fill", plain.get(), rounded, 0x204060, 40, 0, false},
        {"rounded, patterned fill", plain.get(), rounded, 0x204060, 0, 1, false},
        {"rounded, no fill", plain.get(), rounded, 0xFFFFFFFF, 0, 0, false},
        {"rounded, fill recoloured as drawn", recolouring.get(), rounded, 0x204060, 0, 0, false},
        {"rounded, hidden by its model", hidden.get(), rounded, 0x204060, 0, 0, false},
        {"ellipse", plain.get(), CUIFVisualAspect::kFrameEllipse, 0x204060, 0, 0, false},
        {"hidden by its model", hidden.get(), 1, 0x204060, 0, 0, false},
        {"fill recoloured as drawn", recolouring.get(), 1, 0x204060, 0, 0, false},
        {"no model", nullptr, 1, 0x204060, 0, 0, false},
        {"button, raised", plain.get(), CUIFVisualAspect::kFrameRaised, 0x204060, 0, 0, false, true, true},
        {"button, 3D", plain.get(), CUIFVisualAspect::kFrame3D, 0x204060, 0, 0, false, true, true},
        {"button, rounded", plain.get(), rounded, 0x204060, 0, 0, false, true, true},
        {"button, raised, patterned fill", plain.get(), CUIFVisualAspect::kFrameRaised, 0x204060, 0, 1, false, false,
         true},
        {"button, ellipse", plain.get(), CUIFVisualAspect::kFrameEllipse, 0x204060, 0, 0, false, false, true},
    };
    for (const Case& c : cases) {
        CUIFWidget* widget = c.button ? static_cast<CUIFWidget*>(new CUIFActionButton(0, 0, 40, 40, c.model, 0, 0))
                                      : new TestWidget(0, 0, 40, 40, c.model);
        CUIFVisualAspect* aspect = widget->visualAspect(0);
        aspect->frameKind() = c.frameKind;
        aspect->frameColor().setPacked(0xFF0000);
        if (c.fill != 0xFFFFFFFF) {
            aspect->fillColor().setPacked(c.fill);
            aspect->fillColor().setAlpha(c.alpha);
            aspect->fillColor().setStyle(c.fillStyle);
        }
        kit.show(widget);
        EXPECT_EQ(widget->paintsOpaque(widget->clipRect()), c.opaque) << c.name;
        EXPECT_EQ(widget->opaqueInside(), c.inside ? peg::PegRectangle::of(1, 1, 38, 38) : peg::PegRectangle())
            << c.name;
        peg::PegThing::destroy(widget);
    }
}

TEST(OpaqueFace, AWidgetPaintsOpaquelyWithAPlainOpaquePictureOverItsWholeRectangle) {
    UifKit kit;
    Held plain(new CUIFDefaultPresentationModel);
    Held background(new BackgroundModel);
    struct Case {
        const char* name;
        CUIFPresentationModel* model;
        int32_t width, height;
        peg::PegColour corner;  // the pixel at (0, 0)
        CUIFAlignment placement;
        int32_t style;
        bool keyed;  // its corner's colour drawn as nothing
        int32_t frameKind;
        int32_t slot;  // 0 the background, 1 the icon, 2 the model's picture as the icon
        bool opaque;
    };
    const CUIFAlignment over(0, 0, 0, 0, 0);
    const CUIFAlignment reserving(0, 0, 0, 0, 1);
    const Case cases[] = {
        {"32-bit picture", plain.get(), 40, 40, 0x000000, over, 0, false, 1, 0, true},
        {"larger picture centred", plain.get(), 60, 50, 0x000000, CUIFAlignment(1, 0, 1, 0, 0), 0, false, 1, 0, true},
        {"a blended pixel", plain.get(), 40, 40, 0x40000000, over, 0, false, 1, 0, false},
        {"keyed colour", plain.get(), 40, 40, 0x00FFFFFF, over, 0, true, 1, 0, false},
        {"narrower picture", plain.get(), 39, 40, 0x000000, over, 0, false, 1, 0, false},
        {"placed off the face", plain.get(), 40, 40, 0x000000, CUIFAlignment(0, 1, 0, 0, 0), 0, false, 1, 0, false},
        {"greyed", plain.get(), 40, 40, 0x000000, over, IUIFBitmapProvider::kStyleGreyed, false, 1, 0, false},
        {"tiled", plain.get(), 40, 40, 0x000000, over, IUIFBitmapProvider::kStyleTiled, false, 1, 0, false},
        {"over a double frame", plain.get(), 40, 40, 0x000000, over, 0, false, CUIFVisualAspect::kFrameDouble, 0, true},
        {"picture changed as drawn", background.get(), 40, 40, 0x000000, over, 0, false, 1, 0, false},
        {"icon", plain.get(), 40, 40, 0x000000, over, 0, false, 1, 1, true},
        {"icon with a blended pixel", plain.get(), 40, 40, 0x40000000, over, 0, false, 1, 1, false},
        {"icon beside a reserving background", plain.get(), 40, 40, 0x000000, over, 0, false, 1, 3, false},
        {"model's picture", background.get(), 40, 40, 0x000000, over, 0, false, 1, 2, true},
    };
    for (const Case& c : cases) {
        auto* widget = new TestWidget(0, 0, 40, 40, c.model);
        CUIFVisualAspect* aspect = widget->visualAspect(0);
        aspect->frameKind() = c.frameKind;
        aspect->frameColor().setPacked(0xFF0000);
        Held picture(pictureOf(c.width, c.height, c.corner, c.keyed));
        Held strip(pictureOf(10, 40, 0x000000));
        if (c.slot == 0) {
            aspect->bitmap()->setBitmap(picture.get(), c.placement);
            aspect->bitmap()->setStyle(c.style);
        } else if (c.slot == 1) {
            aspect->icon()->setBitmap(picture.get(), c.placement);
        } else if (c.slot == 2) {
            background->picture = picture.get();
        } else {
            aspect->bitmap()->setBitmap(strip.get(), reserving);
            aspect->icon()->setBitmap(picture.get(), c.placement);
        }
        kit.show(widget);
        EXPECT_EQ(widget->paintsOpaque(widget->clipRect()), c.opaque) << c.name;
        peg::PegThing::destroy(widget);
        background->picture = nullptr;
    }
}

// A widget without a face of its own paints opaquely where its shown children together do.
TEST(OpaqueFace, AWidgetPaintsOpaquelyWhereItsChildrenTogetherPaint) {
    UifKit kit;
    Held model(new CUIFDefaultPresentationModel);
    // A 60 x 60 parent with a child over its left half and one of that height and alpha at its right.
    const auto opaqueOver = [&](int16_t rightHeight, uint8_t alpha, const peg::PegRectangle& area) {
        auto* parent = new CountingWidget(0, 0, 60, 60, model.get());
        auto* left = new TestWidget(0, 0, 30, 60, model.get());
        auto* right = new TestWidget(30, 0, 30, rightHeight, model.get());
        left->visualAspect(0)->fillColor().setPacked(0x2040A0);
        right->visualAspect(0)->fillColor().setPacked(0x2040A0);
        right->visualAspect(0)->fillColor().setAlpha(alpha);
        parent->add(left, false);
        parent->add(right, false);
        kit.show(parent);
        const bool opaque = parent->paintsOpaque(area.isEmpty() ? parent->clipRect() : area);
        peg::PegThing::destroy(parent);
        return opaque;
    };
    const peg::PegRectangle whole = peg::PegRectangle::of(0, 0, -1, -1);
    EXPECT_TRUE(opaqueOver(60, 0, whole));
    EXPECT_FALSE(opaqueOver(40, 0, whole));  // the right child leaves the bottom
    EXPECT_TRUE(opaqueOver(40, 0, peg::PegRectangle::of(10, 10, 50, 35)));
    EXPECT_FALSE(opaqueOver(60, 40, whole));
}

// The face of a widget that an opaque child covers is not drawn, nor where the child leaves part
// of the pass's area; the picture is the same.
TEST(OpaqueFace, AFaceThatAnOpaqueChildCoversIsNotDrawn) {
    UifKit kit;
    Held model(new CUIFDefaultPresentationModel);
    auto* parent = new CountingWidget(0, 0, 60, 60, model.get());
    parent->visualAspect(0)->fillColor().setPacked(0x808080);
    auto* child = new TestWidget(10, 10, 30, 30, model.get());
    child->visualAspect(0)->fillColor().setPacked(0x2040A0);
    parent->add(child, false);
    kit.show(parent);
    const int shown = parent->contents;
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(kit.at(5, 5), 0x808080u);
    EXPECT_EQ(kit.at(20, 20), 0x2040A0u);

    // Inside the child: only the child draws.
    kit.screen().invalidate(peg::PegRectangle::of(15, 15, 30, 30));
    kit.manager().draw();
    EXPECT_EQ(parent->contents, shown);
    EXPECT_EQ(kit.at(20, 20), 0x2040A0u);
    // Across its edge: the face too.
    kit.screen().invalidate(peg::PegRectangle::of(5, 15, 30, 30));
    kit.manager().draw();
    EXPECT_EQ(parent->contents, shown + 1);
    EXPECT_EQ(kit.at(5, 20), 0x808080u);
    EXPECT_EQ(kit.at(20, 20), 0x2040A0u);
}

// A widget that draws an opaque substitute (a slide's snapshot of the screen) over the area paints
// it opaquely, whatever its face; a substitute that blends, or leaves part of the area, does not.
// A sibling behind it is then left out, and the picture stays the same.
TEST(OpaqueFace, AnOpaqueSubstituteOverTheAreaPaintsItOpaquely) {
    UifKit kit;
    Held model(new CUIFDefaultPresentationModel);
    auto* behind = new CountingWidget(0, 0, 60, 60, model.get());
    behind->visualAspect(0)->fillColor().setPacked(0x808080);
    auto* front = new TestWidget(10, 10, 40, 40, model.get());  // no face of its own
    kit.manager().add(behind, false);
    kit.show(front);
    // A snapshot of the screen where the front widget lies, drawn in its place.
    peg::PegCapture capture;
    kit.screen().capture(capture, front->clipRect());
    EXPECT_TRUE(capture.bitmap.drawsOpaque());
    front->setSubstituteBitmap(&capture.bitmap);
    EXPECT_TRUE(front->paintsOpaque(front->clipRect()));
    EXPECT_FALSE(front->paintsOpaque(peg::PegRectangle::of(5, 10, 49, 49)));  // beyond its left edge
    const peg::PegCapture::Pixels before = capture.pixels;
    const int drawn = behind->contents;
    kit.screen().invalidate(peg::PegRectangle::of(20, 20, 40, 40));
    kit.manager().draw();
    EXPECT_EQ(behind->contents, drawn);
    peg::PegCapture after;
    kit.screen().capture(after, front->clipRect());
    EXPECT_EQ(after.pixels, before);

    // One pixel that would blend: the substitute is not opaque, and what is behind is drawn.
    TestBitmap blended(40, 40, 0x00123456);
    blended.pixels[5] = 0x80123456;
    blended.record.paletteAlpha = peg::PegBitmap::PaletteAlpha::kBlended;
    front->setSubstituteBitmap(&blended.record);
    EXPECT_FALSE(front->paintsOpaque(front->clipRect()));
    kit.screen().invalidate(peg::PegRectangle::of(20, 20, 40, 40));
    kit.manager().draw();
    EXPECT_EQ(behind->contents, drawn + 1);
    front->setSubstituteBitmap(nullptr);
    EXPECT_FALSE(front->paintsOpaque(front->clipRect()));  // no face: not opaque without one
}

// The fill and frame of a face that its own opaque picture covers are not drawn, and the face
// shows the picture; a picture that leaves part of the face has them drawn beside it.
TEST(OpaqueFace, AFillAndFrameThatTheFacesOwnPictureCoversAreNotDrawn) {
    UifKit kit;
    Held model(new CUIFDefaultPresentationModel);
    struct Framing : TestWidget {
        using TestWidget::TestWidget;
        void drawFrame() override {
            ++frames;
            TestWidget::drawFrame();
        }
        int frames = 0;
    };
    for (const int32_t pictureWidth : {40, 30}) {
        Held picture(pictureOf(pictureWidth, 40, 0x102030));
        auto* widget = new Framing(0, 0, 40, 40, model.get());
        CUIFVisualAspect* aspect = widget->visualAspect(0);
        aspect->frameColor().setPacked(0xFF0000);
        aspect->fillColor().setPacked(0x00FF00);
        aspect->bitmap()->setBitmap(picture.get(), CUIFAlignment(0, 0, 0, 0, 0));
        kit.show(widget);
        const bool covers = pictureWidth == 40;
        EXPECT_EQ(widget->frames, covers ? 0 : 1) << pictureWidth;
        EXPECT_EQ(kit.at(0, 0), 0x102030u) << pictureWidth;
        // The picture's pixel (29, 39), and beside a narrower one the frame.
        EXPECT_EQ(kit.at(29, 39), (static_cast<uint32_t>(39 * pictureWidth + 29) * 2654435761u) & 0xFFFFFFu);
        if (!covers) {
            EXPECT_EQ(kit.at(39, 20), 0xFF0000u);
        }
        peg::PegThing::destroy(widget);
        kit.settle();
    }
}

// A face is left unfilled under its own opaque picture and filled around it: each frame kind with
// the picture at the face's corners, centre and an offset, as wide or as tall as the face, draws
// the pixels of the same face whose model may change the picture (filled whole under it).
TEST(OpaqueFace, AFaceFilledAroundItsOpaquePictureLooksAsOneFilledUnderIt) {
    UifKit kit;
    Held plain(new CUIFDefaultPresentationModel);
    Held<CUIFPresentationModel> unsure(new BackgroundModel);
    struct Placing {
        int32_t width, height;
        CUIFAlignment alignment;
    };
    const Placing placings[] = {
        {20, 14, CUIFAlignment(CUIFAlignment::kLeft, 0, CUIFAlignment::kTop, 0, 0)},
        {20, 14, CUIFAlignment(CUIFAlignment::kRight, 0, CUIFAlignment::kBottom, 0, 0)},
        {20, 14, CUIFAlignment(CUIFAlignment::kCentre, 0, CUIFAlignment::kCentre, 0, 0)},
        {20, 14, CUIFAlignment(CUIFAlignment::kLeft, 3, CUIFAlignment::kTop, 2, 0)},
        {40, 12, CUIFAlignment(CUIFAlignment::kLeft, 0, CUIFAlignment::kCentre, 0, 0)},
        {9, 30, CUIFAlignment(CUIFAlignment::kRight, 0, CUIFAlignment::kTop, 0, 0)},
    };
    const int32_t kinds[] = {CUIFVisualAspect::kFrameNone,   CUIFVisualAspect::kFrameDouble,
                             CUIFVisualAspect::kFrameRaised, CUIFVisualAspect::kFrameFlat,
                             CUIFVisualAspect::kFrame3D,     CUIFVisualAspect::kFrameRounded};
    for (const Placing& placing : placings) {
        Held picture(pictureOf(placing.width, placing.height, 0x102030));
        ASSERT_TRUE(picture->pegBitmap()->drawsOpaque());
        for (const int32_t kind : kinds) {
            SCOPED_TRACE(testing::Message()
                         << "kind " << kind << ", picture " << placing.width << " x " << placing.height << " at "
                         << placing.alignment.horizontal() << "," << placing.alignment.vertical());
            // The same face twice, side by side: a button's frame kinds on a button.
            std::vector<CUIFWidget*> faces;
            for (CUIFPresentationModel* model : {static_cast<CUIFPresentationModel*>(plain.get()), unsure.get()}) {
                const auto x = static_cast<int16_t>(faces.size() * 50);
                CUIFWidget* face = kind >= CUIFVisualAspect::kFrameRaised && kind <= CUIFVisualAspect::kFrame3D
                                       ? static_cast<CUIFWidget*>(new CUIFActionButton(x, 0, 40, 30, model, 0, 0))
                                       : new TestWidget(x, 0, 40, 30, model);
                CUIFVisualAspect* aspect = face->visualAspect(0);
                aspect->frameKind() = kind;
                aspect->frameColor().setPacked(0xFF0000);
                aspect->fillColor().setPacked(0x00FF00);
                aspect->bitmap()->setBitmap(picture.get(), placing.alignment);
                faces.push_back(kit.show(face));
            }
            for (int32_t y = 0; y < 30; ++y)
                for (int32_t x = 0; x < 40; ++x) ASSERT_EQ(kit.at(x, y), kit.at(x + 50, y)) << x << "," << y;
            for (CUIFWidget* face : faces) peg::PegThing::destroy(face);
            kit.settle();
        }
    }
}

// A panel's picture that its bitmap scroll model moves up leaves the face's fill below it shown.
TEST(OpaqueFace, APanelWhosePictureScrollsIsFilledWholeUnderIt) {
    UifKit kit;
    Held picture(pictureOf(20, 60, 0x102030));
    auto* panel = new CUIFPanel(0, 0, 40, 30, 0, 0);
    panel->presentationModel()->setVisible(true);
    panel->visualAspect(0)->fillColor().setPacked(0x00FF00);
    panel->visualAspect(0)->bitmap()->setBitmap(picture.get(), CUIFAlignment(0, 0, 0, 0, 1));
    CUIFValueModel* scroll = panel->bitmapScrollModel();
    kit.show(panel);
    scroll->setValue(40);
    kit.settle();
    EXPECT_EQ(kit.at(0, 0), (static_cast<uint32_t>(40 * 20) * 2654435761u) & 0xFFFFFFu);  // the picture's row 40
    for (int32_t y = 20; y < 30; ++y)
        for (int32_t x = 0; x < 40; ++x) ASSERT_EQ(kit.at(x, y), 0x00FF00u) << x << "," << y;
    peg::PegThing::destroy(panel);
}

// A wide panel sliding in over its holder's face moves as an opaque snapshot: the face is drawn
// where the panel first leaves it shown, and not again at each step the snapshot covers.
TEST(OpaqueFace, APanelSlidingInOverAFaceLeavesItUndrawnWhileItsSnapshotCoversIt) {
    UifKit kit;
    Held model(new CUIFDefaultPresentationModel);
    auto* holder = new CountingWidget(400, 0, 300, 200, model.get());
    holder->visualAspect(0)->fillColor().setPacked(0x808080);
    auto* panel = new CountingWidget(0, 0, 300, 200, model.get());
    panel->visualAspect(0)->fillColor().setPacked(0x00FF00);
    holder->add(panel, false);
    kit.show(holder);
    Held fader(new CUIFFader(panel, 0, 300, 0, 1, 400, nullptr, 2));
    const int faces = holder->contents;
    const int panels = panel->contents;
    fader->perform(nullptr);
    kit.settle();
    ASSERT_NE(panel->substituteBitmap(), nullptr);
    EXPECT_EQ(holder->contents, faces + 1);  // shown where the panel left
    int steps = 0;
    for (; fader->isRunning() && steps < 20; ++steps) {
        kit.ticks(1);
        EXPECT_EQ(holder->contents, faces + 1) << "step " << steps;
    }
    EXPECT_FALSE(fader->isRunning());
    EXPECT_GT(steps, 3);
    EXPECT_EQ(panel->realRect().left, 400);
    EXPECT_EQ(panel->substituteBitmap(), nullptr);
    EXPECT_EQ(panel->contents, panels + 2);  // for its snapshot, and at home
    EXPECT_EQ(kit.at(450, 100), 0x00FF00u);
    EXPECT_EQ(kit.at(699, 199), 0x00FF00u);
}

}  // namespace uif_tests
