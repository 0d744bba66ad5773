/*
 * Draws one sheet of widgets, 640 x 260 pixels, and compares it with a stored reference picture.
 * Small models feed the widgets fixed state flags or an icon, while the test sets colours and
 * frame kinds on their visual aspects. The background is shown first and the rows over it, then
 * the last button of the top row is pressed and held while the sheet is compared. Any change to a
 * position, colour or caption here changes the sheet and so needs a new reference.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/servicetable.h"
#include "support/uikit.h"
#include "uif/cuifactionbutton.h"
#include "uif/cuifbitmapdescriptor.h"
#include "uif/cuifdefaultpresentationmodel.h"
#include "uif/cuifsimpletextpresentationmodel.h"
#include "uif/cuifsimpletextprovider.h"
#include "uif/cuiftextdescriptor.h"
#include "uif/cuifvisuallook.h"
#include "uif/iuiffontprovider.h"
#include "uiftestsupport.h"

namespace uif_tests {

using namespace UIF;

const std::string kReferences = TQX_SOURCE_DIR "/tests/ui/uif/ref";

// A caption model that is also flagged as the test wants.
class FlaggedCaption : public CUIFSimpleTextPresentationModel {
public:
    // The flags are fixed at construction and answer in place of the base model, so a button can
    // show a state without being driven into it.
    FlaggedCaption(const char* text, bool enabled, bool active, bool selected)
        : CUIFSimpleTextPresentationModel(text, true), enabled_(enabled), active_(active), selected_(selected) {}
    bool isEnabled() override { return enabled_; }
    bool isActive() override { return active_; }
    bool isSelected() override { return selected_; }

private:
    bool enabled_, active_, selected_;
};

// A model showing an icon.
class IconModel : public CUIFDefaultPresentationModel {
public:
    // Only the pointer is stored here, so the caller keeps the provider alive for as long as the
    // model may be asked for it.
    explicit IconModel(IUIFBitmapProvider* icon) : icon_(icon) {}
    IUIFBitmapProvider* bitmap() override { return icon_; }

private:
    IUIFBitmapProvider* icon_;
};

// A picture of rings in three colours on white (the transparent colour).
TestBitmap rings(int32_t size) {
    TestBitmap b(size, size, 0xFFFFFF);
    const int32_t c = size / 2;
    for (int32_t y = 0; y < size; ++y)
        for (int32_t x = 0; x < size; ++x) {
            const int32_t d2 = (x - c) * (x - c) + (y - c) * (y - c);
            // Squared distances are compared, which needs no square root. For size 36, c is 18 and
            // the limits are 81, 182 and 324, that is radii of 9, about 13.5 and 18. The pixel
            // (18, 8) has d2 = 100 and falls in ring 1, green; a corner lies beyond 324 and is
            // white.
            const int32_t ring = d2 < c * c / 4 ? 0 : d2 < c * c * 9 / 16 ? 1 : d2 < c * c ? 2 : 3;
            const peg::PegColour colours[] = {0xD02020, 0x20A040, 0x2040D0, 0xFFFFFF};
            b.pixels[static_cast<size_t>(y) * size + x] = colours[ring];
        }
    // The flag and the colour work together, and the colour must equal the last entry of the table
    // above, or the corners would be drawn as a white square.
    b.record.flags = peg::kBitmapHasTransparentColour;
    b.record.transparentColour = 0xFFFFFF;
    return b;
}

TEST(UifReferenceTest, ButtonsInEveryStateAndFrameKindWithBitmapsAndTexts) {
    UifKit kit;
    // Background.
    auto* background = new TestWidget(0, 0, 640, 260, new CUIFDefaultPresentationModel);
    background->visualAspect(0)->fillColor().setPacked(0xE8E8E0);
    kit.show(background);

    // Row 1: one button per visual state, raised frames (disabled ones derive the flat frame).
    struct State {
        const char* caption;
        bool enabled, active, selected;
    };
    // The last entry has the same flags as the first: its state comes from the mouse press at the
    // end of the test, not from its model.
    const State states[] = {{"Normal", true, false, false},  {"Disabled", false, false, false},
                            {"Active", true, true, false},   {"Active disabled", false, true, false},
                            {"Selected", true, false, true}, {"Selected disabled", false, false, true},
                            {"Pressed", true, false, false}};
    CUIFActionButton* pressed = nullptr;
    for (int16_t i = 0; i < 7; ++i) {
        const State& s = states[i];
        // Seven buttons at a step of 90 end at 8 + 6 * 90 + 84 = 632, inside the sheet.
        auto* button = new CUIFActionButton(static_cast<int16_t>(8 + i * 90), 8, 84, 48,
                                            new FlaggedCaption(s.caption, s.enabled, s.active, s.selected), 0, 0);
        CUIFClickable::clearClickOnPress(button);
        // Indexed by visual state. Only 0, 2 and 4 are set up below; the zeros at the odd places
        // are never read.
        const peg::PegColour fills[] = {0xC0C8D0, 0, 0xF0C040, 0, 0x60B0F0, 0, 0};
        for (int32_t state : {0, 2, 4}) {
            CUIFVisualAspect* aspect = button->visualAspect(state);
            aspect->frameKind() = CUIFVisualAspect::kFrameRaised;
            aspect->fillColor().setPacked(fills[state]);
            aspect->caption()->color().setPacked(0x000000);
        }
        kit.show(button);
        if (i == 6) pressed = button;
    }

    // Row 2: the frame kinds 1 to 8, each captioned with its number and name.
    const char* const kinds[] = {"1 None", "2 Line", "3 Double",  "4 Raised",
                                 "5 Flat", "6 3D",   "7 Rounded", "8 Ellipse"};
    // Frame kinds count from 1, so the caption's index and the column both use kind - 1. The
    // eighth button ends at 8 + 7 * 78 + 72 = 626.
    for (int16_t kind = 1; kind <= 8; ++kind) {
        auto* button = new CUIFActionButton(static_cast<int16_t>(8 + (kind - 1) * 78), 66, 72, 44,
                                            new CUIFSimpleTextPresentationModel(kinds[kind - 1], true), 0, 0);
        CUIFVisualAspect* aspect = button->visualAspect(0);
        aspect->frameKind() = kind;
        aspect->fillColor().setPacked(kind == 2 ? 0xF0F0F0 : 0xB0D8B0);
        aspect->frameColor().setPacked(0x204020);
        if (kind == 2) aspect->fillColor().setStyle(1);  // the patterned fill
        aspect->caption()->color().setPacked(0x102010);
        kit.show(button);
    }

    // Row 3: an icon from the model, a greyed and a shadowed bitmap, a wrapped text.
    TestBitmap picture = rings(36);
    // The provider refers to the picture's record, so both stay in scope until the sheet has been
    // compared.
    Held provider(new FixedBitmap(&picture.record));
    auto* icon = new CUIFActionButton(8, 120, 90, 60, new IconModel(provider.get()), 0, 0);
    icon->visualAspect(0)->frameKind() = CUIFVisualAspect::kFrame3D;
    icon->visualAspect(0)->fillColor().setPacked(0xD0D0E8);
    kit.show(icon);
    // The two bitmaps lie at 108 and 208, in step with the icon at 8 and with the labels below,
    // which are placed at 8 + i * 100.
    int16_t x = 108;
    for (int32_t style : {IUIFBitmapProvider::kStyleGreyed, IUIFBitmapProvider::kStyleShadowed}) {
        auto* widget = new TestWidget(x, 120, 90, 60, new CUIFDefaultPresentationModel);
        CUIFVisualAspect* aspect = widget->visualAspect(0);
        aspect->fillColor().setPacked(0xFFFFFF);
        aspect->frameColor().setPacked(0x808080);
        aspect->bitmap()->setBitmap(provider.get(), CUIFAlignment());
        aspect->bitmap()->setStyle(style);
        kit.show(widget);
        x = static_cast<int16_t>(x + 100);
    }
    // What each picture of the row shows, under it.
    const char* const shows[] = {"Icon", "Greyed", "Shadowed"};
    for (int16_t i = 0; i < 3; ++i) {
        auto* label = new CUIFActionButton(static_cast<int16_t>(8 + i * 100), 184, 90, 18,
                                           new CUIFSimpleTextPresentationModel(shows[i], true), 0, 0);
        label->visualAspect(0)->fillColor().setPacked(0xE8E8E0);
        label->visualAspect(0)->caption()->color().setPacked(0x000000);
        kit.show(label);
    }
    Held text(new CUIFSimpleTextProvider("Stitch width and needle position", false));
    auto* wrapped = new TestWidget(308, 120, 110, 30, new CUIFDefaultPresentationModel);
    CUIFVisualAspect* aspect = wrapped->visualAspect(0);
    aspect->fillColor().setPacked(0xFFFFF0);
    aspect->frameColor().setPacked(0x000000);
    aspect->caption()->setTextProvider(text.get());
    aspect->caption()->color().setPacked(0x000080);
    kit.show(wrapped);
    {
        // The default font's lines do not fit: the text is drawn in a smaller one.
        std::vector<std::string> lines;
        int32_t w = 110;
        int32_t h = 0;
        // Wraps the text at the widget's width of 110 and hands back the height it needs in h.
        // More than the widget's 30 rows proves that the smaller font is really called for; should
        // the text ever fit, this fails rather than leaving that case untested.
        wrapText(text->text(), getFont(3), w, h, lines);
        EXPECT_GT(h, 30);
    }

    // What each row of the sheet tests, under the rows.
    const char* const rows[] = {"Top row: a button in each visual state (the last one held down)",
                                "Middle row: the frame kinds 1 to 8, each with its number and name",
                                "Bottom row: a picture from the model, greyed, shadowed; a wrapped text"};
    for (int16_t i = 0; i < 3; ++i) {
        // Three lines at a step of 17 from 208 end at 259, just inside the sheet's 260 rows.
        auto* legend = new CUIFActionButton(8, static_cast<int16_t>(208 + i * 17), 624, 17,
                                            new CUIFSimpleTextPresentationModel(rows[i], true), 0, 0);
        legend->visualAspect(0)->fillColor().setPacked(0xE8E8E0);
        legend->visualAspect(0)->caption()->color().setPacked(0x000000);
        kit.show(legend);
    }

    // The pressed button is held down.
    const peg::PegRectangle& r = pressed->realRect();
    // With the button's corner at (548, 8) this presses (568, 28), well inside its 84 x 48 pixels.
    kit.press(r.left + 20, r.top + 20);
    kit.settle();
    // The held button takes state 2 and so the fill 0xF0C040 set for it above. Checking this first
    // tells a press that did not register from a difference in drawing.
    EXPECT_EQ(pressed->visualState(), 2);
    // The rectangle's right and bottom are inclusive, so 639 and 259 cover all 640 x 260 pixels.
    // The comparison comes before the release, which would end the pressed look.
    EXPECT_TRUE(testsupport::matchesReference(kReferences, "uif-widgets", kit.screen(), {0, 0, 639, 259}));
    kit.release(r.left + 20, r.top + 20);
}

}  // namespace uif_tests
