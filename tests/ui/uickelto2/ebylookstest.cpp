#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "peg/pegfont.h"
#include "peg/pegthing.h"
#include "uickelto2/cuiwinembroidery.h"
#include "uickelto2/uikelto2ebytables.h"
#include "uif/cuifactionbutton.h"
#include "uif/cuifalignment.h"
#include "uif/cuifbargraph.h"
#include "uif/cuifbitmapdescriptor.h"
#include "uif/cuifcolor.h"
#include "uif/cuifloadablebitmapprovider.h"
#include "uif/cuifpanel.h"
#include "uif/cuiftextdescriptor.h"
#include "uif/cuifvaluebutton.h"
#include "uif/cuifvisuallook.h"
#include "uif/iuiffontprovider.h"
#include "uif/iuiftextprovider.h"

namespace uickelto2_tests {

using UICKelto2::CUIWinEmbroidery;

namespace {

std::string placement(UIF::CUIFAlignment& a) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "(%d, %d, %d, %d, %d)", a.horizontal(), a.xOffset(), a.vertical(), a.yOffset(),
                  a.reserve());
    return buffer;
}

std::string colour(const UIF::CUIFColor& c) {
    uint8_t r = 0, g = 0, b = 0;
    c.getRGB(r, g, b);
    std::string s = std::to_string(r) + "," + std::to_string(g) + "," + std::to_string(b);
    if (c.alpha() != 0) s += "/" + std::to_string(c.alpha());
    return s;
}

std::string bitmapName(UIF::IUIFBitmapProvider* provider) {
    if (provider == nullptr) return "none";
    for (uint16_t i = 0; i < UICKelto2::kEbyBitmapCount; ++i)
        if (provider == UIF::getStreamedBitmap(UICKelto2::kEbyBitmapNames[i])) return UICKelto2::kEbyBitmapNames[i];
    return "?";
}

std::string fontNumber(const peg::PegFont* font) {
    for (int32_t n = 1; n <= 4; ++n)
        if (font == UIF::getFont(n)) return "f" + std::to_string(n);
    return "f?";
}

std::string bitmapSlot(const char* what, UIF::CUIFBitmapDescriptor* d) {
    if (d == nullptr) return "";
    return std::string("; ") + what + " " + bitmapName(d->provider()) + " " + placement(d->alignment()) + " mode " +
           std::to_string(d->style());
}

std::string textSlot(const char* what, UIF::CUIFTextDescriptor* d) {
    if (d == nullptr) return "";
    std::string s = std::string("; ") + what + " ";
    s += d->textProvider() != nullptr ? "\"" + std::string(d->textProvider()->text()) + "\"" : std::string("model");
    s += " " + placement(d->alignment());
    if (d->color().isSet()) s += " " + colour(d->color());
    return s + " " + fontNumber(d->font());
}

// Every field of every aspect the widget holds, one line per state:
// "S: frame K[; fill C][; framecolour C][; bg NAME (placement) mode M][; icon ...][; text ...][; caption ...]".
std::vector<std::string> describe(UIF::CUIFWidget* widget) {
    std::vector<std::string> lines;
    for (int32_t state = 0; state <= 6; ++state) {
        UIF::CUIFVisualAspect* a = widget->findVisualAspect(state);
        if (a == nullptr) continue;
        std::string s = std::to_string(state) + ": frame " + std::to_string(a->frameKind());
        if (a->fillColor().isSet()) s += "; fill " + colour(a->fillColor());
        if (a->frameColor().isSet()) s += "; framecolour " + colour(a->frameColor());
        s += bitmapSlot("bg", a->bitmapIfAny()) + bitmapSlot("icon", a->iconIfAny()) +
             textSlot("text", a->textIfAny()) + textSlot("caption", a->captionIfAny());
        lines.push_back(s);
    }
    return lines;
}

std::string joined(const std::vector<std::string>& lines) {
    std::string s;
    for (const std::string& l : lines) s += l + "\n";
    return s;
}

}  // namespace

// Four fonts told apart (the built-in table answers one font for 3 and 4); never drawn here.
class DistinctFonts : public UIF::IUIFFontProvider {
public:
    const peg::PegFont* font(int32_t number) override { return &fonts_[number < 0 || number > 6 ? 3 : number]; }

private:
    peg::PegFont fonts_[7] = {};
};

class EbyLooks : public ::testing::Test {
protected:
    DistinctFonts fonts_;
    template <typename W>
    W* made(W* widget) {
        made_.push_back(widget);
        return widget;
    }
    UIF::CUIFWidget* widgetFor(const char* kind) {
        if (std::string(kind) == "button") return made(new UIF::CUIFActionButton(0, 0, 130, 130, 0, 0));
        if (std::string(kind) == "value") return made(new UIF::CUIFValueButton(0, 0, 158, 64, nullptr, 0, 0));
        if (std::string(kind) == "bar") return made(new UIF::CUIFBarGraph(0, 0, 98, 28, nullptr, 0, 0));
        return made(new UIF::CUIFPanel(0, 0, 130, 130, 0, 0));
    }
    int32_t look(const char* name) {
        const int32_t i = CUIWinEmbroidery::lookIndex(name);
        EXPECT_GE(i, 0) << name;
        return i;
    }
    void TearDown() override {
        for (peg::PegThing* w : made_) delete w;
    }
    std::vector<peg::PegThing*> made_;
};

// One look of each kind, and the looks whose disabled aspects copy a complete base: every field
// of every aspect after the look ran. Aspects the look does not set are not made.
TEST_F(EbyLooks, EachKindOfLookSetsEveryFieldOfItsAspects) {
    struct Case {
        const char* look;
        const char* widget;
        std::vector<std::string> aspects;
    };
    const Case cases[] = {
        {"aspect_noFrame", "panel", {"0: frame 1"}},
        {"aspect_noFrameNormalPressed", "button", {"0: frame 1", "2: frame 1"}},
        {"aspect_PANELMAINMENUHOMEEMBROIDERYSTITCHOUTBIG",
         "panel",
         {"0: frame 1; bg PANELMAINMENUHOMEEMBROIDERYSTITCHOUTBIG (2, 84, 1, 0, 0) mode 0"}},
        {"aspect_BUTTONPANELBREADCRUMBFOLLOW_5",
         "panel",
         {"0: frame 1; bg BUTTONPANELBREADCRUMBFOLLOW (0, 0, 1, 0, 0) mode 0; icon ICONBREADCRUMBFOLDERNORMAL (0, 8, "
          "1, 0, 0) mode 0",
          "2: frame 1; icon BC_FOLDER (1, 0, 1, 0, 0) mode 0"}},
        {"aspect_BUTTONPANELSOURCEMACHINE",
         "button",
         {"0: frame 1; bg BUTTONPANELSOURCEMACHINENORMAL (1, 0, 1, 0, 0) mode 0",
          "2: frame 1; bg BUTTONPANELSOURCEMACHINEPRESSED (1, 0, 1, 0, 0) mode 0"}},
        // The previous page's pressed arrow is the normal one; the disabled arrow is its own,
        // drawn normally.
        {"aspect_BUTTONPANELPAGINGPREV",
         "button",
         {"0: frame 1; icon BUTTONPANELPAGINGPREVNORMAL (1, 0, 1, 0, 0) mode 0",
          "1: frame 1; icon BUTTONPANELPAGINGPREVDISABLED (1, 0, 1, 0, 0) mode 0",
          "2: frame 1; icon BUTTONPANELPAGINGPREVPRESSED (1, 0, 1, 0, 0) mode 0",
          "6: frame 1; icon BUTTONPANELPAGINGPREVNORMAL (1, 0, 1, 0, 0) mode 0"}},
        {"aspect_BUTTONPANELPAGINGNEXT",
         "button",
         {"0: frame 1; icon BUTTONPANELPAGINGNEXTNORMAL (1, 0, 1, 0, 0) mode 0",
          "1: frame 1; icon BUTTONPANELPAGINGNEXTDISABLED (1, 0, 1, 0, 0) mode 0",
          "2: frame 1; icon BUTTONPANELPAGINGNEXTPRESSED (1, 0, 1, 0, 0) mode 0",
          "6: frame 1; icon BUTTONPANELPAGINGNEXTPRESSED (1, 0, 1, 0, 0) mode 0"}},
        {"aspect_BUTTONIDIALOGSMALL",
         "value",
         {"0: frame 1; bg BUTTONIDIALOGSMALLNORMAL (1, 0, 1, 0, 0) mode 0; icon ICON_10_017_01NORMAL (1, 0, 1, 0, "
          "0) mode 0",
          "1: frame 1; bg BUTTONIDIALOGSMALLDISABLED (1, 0, 1, 0, 0) mode 0; icon ICON_10_017_01DISABLED (1, 0, 1, "
          "0, 0) mode 0",
          "2: frame 1; bg BUTTONIDIALOGSMALLSELECTED (1, 0, 1, 0, 0) mode 0; icon ICON_10_017_01NORMAL (1, 0, 1, 0, "
          "0) mode 0",
          "6: frame 1; bg BUTTONIDIALOGSMALLPRESSED (1, 0, 1, 0, 0) mode 0; icon ICON_10_017_01NORMAL (1, 0, 1, 0, "
          "0) mode 0"}},
        // The basting key, whose icon is a panel of its own, named at its foot, greyed while disabled.
        {"aspect_BUTTONIDIALOGSMALL_9",
         "value",
         {"0: frame 1; bg BUTTONIDIALOGSMALLNORMAL (1, 0, 1, 0, 0) mode 0; text \"Basting\" (1, 0, 2, 1, 1) 28,44,60 "
          "f2",
          "1: frame 1; bg BUTTONIDIALOGSMALLDISABLED (1, 0, 1, 0, 0) mode 0; text \"Basting\" (1, 0, 2, 1, 1) "
          "48,56,64 f2",
          "2: frame 1; bg BUTTONIDIALOGSMALLSELECTED (1, 0, 1, 0, 0) mode 0; text \"Basting\" (1, 0, 2, 1, 1) "
          "28,44,60 f2",
          "6: frame 1; bg BUTTONIDIALOGSMALLPRESSED (1, 0, 1, 0, 0) mode 0; text \"Basting\" (1, 0, 2, 1, 1) "
          "28,44,60 f2"}},
        // The disabled design button copies the complete normal aspect, caption included, and
        // changes only its background; the selected one shows the model's bitmap off centre.
        {"aspect_BUTTONPATTERNEMBROIDERY",
         "button",
         {"0: frame 1; bg BUTTONPATTERNEMBROIDERYDIMMED (1, 0, 1, 0, 0) mode 0; caption model (2, 10, 0, 6, 1) "
          "0,0,0/102 f2",
          "1: frame 1; bg BUTTONPATTERNEMBROIDERYDISABLED (1, 0, 1, 0, 0) mode 0; caption model (2, 10, 0, 6, 1) "
          "0,0,0/102 f2",
          "2: frame 1; bg BUTTONPATTERNEMBROIDERYSEL (1, 0, 1, 0, 0) mode 0; caption model (2, 10, 0, 6, 1) "
          "0,0,0/102 f2",
          "4: frame 1; bg BUTTONPATTERNFOLDERBIG (1, 0, 1, 0, 0) mode 0; icon none (1, -6, 1, 3, 0) mode 0; caption "
          "model (1, 0, 2, 8, 1) 0,0,0/51 f2",
          "6: frame 1; bg BUTTONPATTERNEMBROIDERYPRESSED (1, 0, 1, 0, 0) mode 0; caption model (2, 10, 0, 6, 1) "
          "0,0,0/102 f2"}},
        // The number search's design button writes the active design's name in the default font,
        // larger than the medium font of its other aspects; its folder aspect shows no name. Its
        // text slot, without a literal, is the design's number at the lower left, in every aspect
        // but the folder's, clear of the rest (no reserve).
        {"aspect_BUTTONPATTERNEMBROIDERY_2",
         "button",
         {"0: frame 1; bg BUTTONPATTERNEMBROIDERYDIMMED (1, 0, 1, 0, 0) mode 0; text model (0, 9, 2, 8, 0) 0,0,0/76 "
          "f2; caption model (2, 10, 0, 6, 1) 0,0,0/76 f2",
          "1: frame 1; bg BUTTONPATTERNEMBROIDERYDISABLED (1, 0, 1, 0, 0) mode 0; text model (0, 9, 2, 8, 0) "
          "0,0,0/76 f2; caption model (2, 10, 0, 6, 1) 0,0,0/76 f2",
          "2: frame 1; bg BUTTONPATTERNEMBROIDERYSEL (1, 0, 1, 0, 0) mode 0; text model (0, 9, 2, 8, 0) 0,0,0/76 "
          "f2; caption model (2, 10, 0, 6, 1) 0,0,0/51 f3",
          "4: frame 1; bg BUTTONPATTERNFOLDERBIG (1, 0, 1, 0, 0) mode 0",
          "6: frame 1; bg BUTTONPATTERNEMBROIDERYPRESSED (1, 0, 1, 0, 0) mode 0; text model (0, 9, 2, 8, 0) "
          "0,0,0/76 f2; caption model (2, 5, 0, 1, 1) 0,0,0/76 f2"}},
        {"aspect_captionRgb255_255_255", "panel", {"0: frame 1; caption model (1, 0, 1, 0, 0) 255,255,255 f1"}},
        {"aspect_ICONINFOTIME",
         "panel",
         {"0: frame 1; bg ICONINFOTIME (0, 0, 1, 0, 0) mode 0; caption model (0, 30, 1, 0, 1) 150,150,150 f1"}},
        // The free-space bar: its track's texts in aspect 0, only the bar bitmap in aspect 2.
        {"aspect_textPercent",
         "bar",
         {"0: frame 1; text \"%\" (2, 50, 1, 0, 1) 0,0,0/76 f1; caption model (2, 5, 1, 0, 0) 0,0,0/76 f1",
          "2: frame 1; icon PROGRESSBARDISKSPACE (0, 0, 1, 0, 0) mode 0"}},
        // The stitch-out's bars: the bar's name, what its count counts, at its right end, the count
        // at its left.
        {"aspect_PROGRESSBARSTITCHOUTBIG_3",
         "bar",
         {"0: frame 1; text \"Embroidery stitches\" (2, 10, 1, 0, 0) 255,255,255 f3; caption model (0, 10, 1, 0, "
          "0) 255,255,255 f1",
          "2: frame 1; icon PROGRESSBARSTITCHOUTBIG (0, 0, 1, 0, 0) mode 0"}},
        {"aspect_PROGRESSBARSTITCHOUTBIG",
         "bar",
         {"0: frame 1; text \"Colour stitches\" (2, 10, 1, 0, 0) 255,255,255 f3; caption model (0, 10, 1, 0, 0) "
          "255,255,255 f1",
          "2: frame 1; icon PROGRESSBARSTITCHOUTBIG (0, 0, 1, 0, 0) mode 0"}},
        {"aspect_ICONMAINMENUEMBROIDERY",
         "panel",
         {"0: frame 1; bg ICONMAINMENUEMBROIDERYNORMAL (2, 0, 1, 0, 0) mode 0; icon "
          "PANELMAINMENUHOMEEMBROIDERYFOLDERNORMAL (0, 0, 1, 0, 0) mode 0"}},
        {"aspect_captionRgb150_150_150",
         "button",
         {"0: frame 1; caption model (0, 5, 0, 5, 1) 150,150,150 f1",
          "2: frame 1; caption model (0, 5, 0, 5, 1) 255,255,0 f1",
          "6: frame 1; caption model (0, 5, 0, 5, 1) 150,150,150 f1"}},
        {"aspect_ICONSTATUSBARTHREADTENSIONALTERNATE10",
         "panel",
         {"0: frame 1; bg ICONSTATUSBARTHREADTENSIONALTERNATE10 (1, 0, 1, 0, 0) mode 0"}},
        // The shade panel: black with alpha byte 76, set after the colour.
        {"aspect_plain_3", "panel", {"0: frame 1; fill 0,0,0/76"}},
        // A colour button: 128,255,255 is stored as 160,240,245.
        {"aspect_textNormal",
         "value",
         {"0: frame 4; text \"Normal\" (1, 0, 1, 0, 0) 0,0,0 f3",
          "2: frame 6; fill 160,240,245; text \"Normal\" (1, 0, 1, 0, 0) 0,0,0 f3"}},
        // The endurance test, a grey button with a light cyan pressed face.
        {"aspect_textEnduranceTest",
         "value",
         {"0: frame 4; fill 192,192,192; text \"Endurance Test\" (1, 0, 1, 0, 0) 0,0,0 f3",
          "2: frame 6; fill 160,240,245; text \"Endurance Test\" (1, 0, 1, 0, 1) 0,0,0 f4"}},
    };
    for (const Case& c : cases) {
        UIF::CUIFWidget* w = widgetFor(c.widget);
        CUIWinEmbroidery::applyLook(w, look(c.look));
        EXPECT_EQ(joined(describe(w)), joined(c.aspects)) << c.look;
        // A second run finds the same aspects and writes the same values.
        CUIWinEmbroidery::applyLook(w, look(c.look));
        EXPECT_EQ(joined(describe(w)), joined(c.aspects)) << c.look << " run twice";
    }
}

// Aspects a look leaves out are made by the widget when first fetched: a disabled one as the
// copy of its base (kind 4 becoming 5, the fill gone, bitmaps in the disabled drawing).
TEST_F(EbyLooks, ADisabledAspectTheLookLeavesOutIsTheCopyOfItsCompleteBase) {
    UIF::CUIFWidget* colourButton = widgetFor("value");
    CUIWinEmbroidery::applyLook(colourButton, look("aspect_textEnduranceTest"));
    colourButton->visualAspect(1);
    colourButton->visualAspect(3);
    EXPECT_EQ(joined(describe(colourButton)),
              joined({"0: frame 4; fill 192,192,192; text \"Endurance Test\" (1, 0, 1, 0, 0) 0,0,0 f3",
                      "1: frame 5; text \"Endurance Test\" (1, 0, 1, 0, 0) 0,0,0 f3",
                      "2: frame 6; fill 160,240,245; text \"Endurance Test\" (1, 0, 1, 0, 1) 0,0,0 f4",
                      "3: frame 6; fill 160,240,245; text \"Endurance Test\" (1, 0, 1, 0, 1) 0,0,0 f4"}));
    UIF::CUIFWidget* source = widgetFor("button");
    CUIWinEmbroidery::applyLook(source, look("aspect_BUTTONPANELSOURCEMACHINE"));
    source->visualAspect(1);
    EXPECT_EQ(describe(source)[1], "1: frame 1; bg BUTTONPANELSOURCEMACHINENORMAL (1, 0, 1, 0, 0) mode 2");
}

TEST(EbyBitmaps, OneSharedProviderPerNameWithWhiteTransparentExceptTheTutorialPanel) {
    UIF::CUIFStreamedBitmapProvider* folder = CUIWinEmbroidery::bitmap("BC_FOLDER");
    ASSERT_NE(folder, nullptr);
    EXPECT_EQ(CUIWinEmbroidery::bitmap("BC_FOLDER"), folder);
    EXPECT_EQ(folder, UIF::getStreamedBitmap("BC_FOLDER"));  // the one of every screen
    // Every name but one: white is transparent, set again on every call.
    for (uint16_t i = 0; i < UICKelto2::kEbyBitmapCount; ++i) {
        const char* name = UICKelto2::kEbyBitmapNames[i];
        EXPECT_EQ(CUIWinEmbroidery::bitmapIndex(name), i) << name;
        if (std::string(name) == "PANELMAINMENUTUTORIALLIGHTNORMAL") continue;
        UIF::CUIFStreamedBitmapProvider* p = CUIWinEmbroidery::bitmapAt(i);
        p->setTransparentColor(1, 2, 3);
        EXPECT_EQ(CUIWinEmbroidery::bitmap(name)->transparentColor() & 0xFFFFFFu, 0xFFFFFFu) << name;
    }
    UIF::CUIFLoadableBitmapProvider* tutorial = UIF::getStreamedBitmap("PANELMAINMENUTUTORIALLIGHTNORMAL");
    const uint32_t before = tutorial->transparentColor();
    EXPECT_EQ(CUIWinEmbroidery::bitmap("PANELMAINMENUTUTORIALLIGHTNORMAL"), tutorial);
    EXPECT_EQ(tutorial->transparentColor(), before);
    EXPECT_EQ(CUIWinEmbroidery::bitmapAt(-1), nullptr);  // the getter without a name
    for (const char* unknown : {"", "BC_FOLDERX", "bc_folder", "AAAA", "ZZZZ"}) {
        EXPECT_EQ(CUIWinEmbroidery::bitmapIndex(unknown), -1) << unknown;
        EXPECT_EQ(CUIWinEmbroidery::bitmap(unknown), nullptr) << unknown;
    }
    EXPECT_EQ(CUIWinEmbroidery::bitmap(nullptr), nullptr);
}

TEST(EbyLookNames, EveryLookIsFoundByItsNameAndNoOtherName) {
    for (uint16_t i = 0; i < UICKelto2::kEbyLookCount; ++i)
        EXPECT_EQ(CUIWinEmbroidery::lookIndex(UICKelto2::kEbyLookRows[i].name), i) << UICKelto2::kEbyLookRows[i].name;
    for (const char* unknown : {"", "aspect", "aspect_", "NoFrame", "aspectNoFrame", "aspect_noframe", "aspect_Zzz"})
        EXPECT_EQ(CUIWinEmbroidery::lookIndex(unknown), -1) << unknown;
}

}  // namespace uickelto2_tests
