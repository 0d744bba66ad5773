// Every text and caption of every screen family's built tree, measured in the fonts the program
// loads: it fits the room its look leaves it in its widget (on one line, or wrapped as the widget
// draws it, in its look's font; inside the oval of an oval look, off the line of a framed look, a
// page off its frame's line), no picture or text of its own widget, of a sibling or of a child in
// any of its looks lies over it, nor does a child text of a grid's key (a 70 x 70 cell, a 70 x 65 or 65 x 60 key, a
// 240 x 94 menu tile) lie on the key's icon or, where the key's face picture has its icon and border drawn in, off the
// face's plain tone, and it reads on the fill or picture under it at a contrast of at least 4.5:1. The cases
// a look fixes so that its text cannot fit, and the text colours the machine's own looks set on their own faces below
// that contrast, are listed below.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <initializer_list>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "fsai/iabstractfactory.h"
#include "fsawin32/cfileaccessfactory.h"
#include "peg/pegrecords.h"
#include "peg/pegconstants.h"
#include "peg/pegfont.h"
#include "peg/pegkit.h"
#include "peg/pegscreen.h"
#include "peg/pegthing.h"
#include "msbi/cmsgsrcresponse.h"
#include "msbi/cmsgsysteminitialized.h"
#include "msbi/imsgbus.h"
#include "pari/cmsgparparameterchanged.h"
#include "pari/cparameter.h"
#include "pari/cvariant.h"
#include "pictures.h"
#include "programfonts.h"
#include "ui/uicutil/catalogfixture.h"
#include "shellfixture.h"
#include "threedesigns.h"
#include "support/tempdir.h"
#include "support/uikit.h"
#include "uepexp/cuepexpmgr.h"
#include "uepi/csimplestitchiterator.h"
#include "uepi/iuepmgr.h"
#include "uiceby/cuicebycombineddesign.h"
#include "uiceby/cuicebycontrol.h"
#include "uickelto2/cng2fonts.h"
#include "uickelto2/cuimainapp.h"
#include "uickelto2/cuicsewwinmuseguide.h"
#include "uickelto2/cuisubappdqp.h"
#include "uickelto2/cuisubappembroidery.h"
#include "uickelto2/cuisubappservice.h"
#include "uickelto2/cuisubappsetup.h"
#include "uickelto2/cuisubappsewing.h"
#include "uickelto2/cuiwindqp.h"
#include "uickelto2/cuiwinembroidery.h"
#include "uickelto2/cuiwinservice.h"
#include "uickelto2/cuiwinsetup.h"
#include "uickelto2/cuiwinmsgbox.h"
#include "uickelto2/cuiwinbobbinwinderspeed.h"
#include "uickelto2/cuiwinexceptions.h"
#include "uickelto2/cuiwinmaintenance.h"
#include "uickelto2/cuiwinsystemmode.h"
#include "uickelto2/cuiwinsewing.h"
#include "uickelto2/cuiwinviolatedconditions.h"
#include "uicsew/cuicsewcontrol.h"
#include "uicsew/cuicsewmuseguide.h"
#include "uicutil/cmodellanguages.h"
#include "uicutil/cuiskins.h"
#include "uicutil/cuimodelviolatedconditions.h"
#include "uicutil/cuimodelbobbinwinderspeed.h"
#include "uicutil/cuimodelexceptions.h"
#include "uicutil/cuimodelmaintenance.h"
#include "msbi/cmsgexception.h"
#include "uicutil/cuistoragedevicecatalog.h"
#include "uif/cuifbargraph.h"
#include "uif/cuifbitmapdescriptor.h"
#include "uif/cuifbutton.h"
#include "uif/cuifcarddeck.h"
#include "uif/cuifcolorbitmapprovider.h"
#include "uif/cuifloadablebitmapprovider.h"
#include "uif/cuifdefaultvaluemodel.h"
#include "uif/cuifhtmlpanel.h"
#include "uif/cuifpanel.h"
#include "uif/cuifpresentationmodel.h"
#include "uif/cuiftextdescriptor.h"
#include "uif/cuifvisuallook.h"
#include "uif/cuifwidget.h"
#include "uif/iuifbitmapprovider.h"
#include "uif/iuiffontprovider.h"
#include "uif/iuifnumericvalueprovider.h"
#include "uif/iuiftextprovider.h"

namespace uickelto2_tests {

namespace textfit {

using peg::PegRectangle;

// What a look fixes so that its text cannot fit or must share its place: the screen, the help id
// of the widget, the text, the fault ("fits"; "smaller": fits only in a smaller font; "icon" or
// "text": on its own icon or text;
// "sibling"; "child"; "parent": on its parent key's icon; "contrast"; "held": the contrast
// while a button is held) and why it stands.
// An empty field matches any.
struct Allowed {
    const char* screen;
    const char* widget;
    const char* text;
    const char* fault;
    const char* reason;
};
// The dealer and customer fields' picture reaches far beyond its icon, its right part clear.
constexpr const char* kFieldNameOverItsPicture =
    "the field's name stands back over the clear part of its picture, beside the icon, and the value follows it";
const Allowed kAllowed[] = {
    {"", "", "Needle stop", "parent",
     "the needle stop key's icon is the key's whole face, its name standing on the face's top band"},
    {"", "", "Fit to window", "parent",
     "the fit key's icon is the key's whole face, its name standing on the face's top band"},
    {"sewing", "w0200", "x", "icon",
     "the repeat count lies 24 pixels in from the right edge, over the middle of the centred repeat icon"},
    {"sewing", "w4863", "+ 100%", "fits",
     "the disabled looks place the full-size background with flow ahead of the text, leaving it no room"},
    {"embroidery", "w4977", "+90\xB0", "fits",
     "the disabled look places the full-size background with flow ahead of the text, leaving it no room"},
    {"service", "", "", "text",
     "the start and stop buttons' running look centres both the letter and the value on the same spot"},
    {"exceptions", "", "", "held",
     "a held report row is filled with the kit's pressed blue (34, 153, 255), fixed for every button, on which the "
     "reports' red cannot read; it shows only while the finger is down"},
    {"service", "", "", "held",
     "a held button is filled with the kit's pressed blue (34, 153, 255), fixed for every button, on which the letter "
     "tiles' blue and green letters cannot read; it shows only while the finger is down"},
    {"service", "w4705", "First name", "fits", kFieldNameOverItsPicture},
    {"service", "w4706", "Last name", "fits", kFieldNameOverItsPicture},
    {"service", "w4707", "Telephone number", "fits", kFieldNameOverItsPicture},
    {"service", "w4708", "Mobile number", "fits", kFieldNameOverItsPicture},
    {"service", "", "-1", "child",
     "the hoop list's look, which it shares with the card decks that draw no caption, writes the hoop model's number "
     "at the list's middle, where its own hoop items lie over it"},
    {"system mode", "", "TR_XX_PARAMS Tracks", "smaller",
     "the tracks page's title stands in its 112 pixels between the service and previous-page buttons, where its first "
     "word alone is wider than the room in the bar's font; the page shows only on a machine set to debug"},
    {"setup resets", "", "0", "contrast",
     "the free-space bar's white value belongs to its active look, which a bar shows only while its model is "
     "active; the free-space model never is, so the bar shows its grey value of look 0"},
};

// The text colours that the machine's own looks set on their own faces and that read below 4.5:1
// there: the screen, the text's colour, the face's (0xRRGGBB) and what they are.
struct GivenColours {
    const char* screen;
    uint32_t text;
    uint32_t face;
    const char* what;
};
const GivenColours kGivenColours[] = {
    {"service", 0x226AFF, 0xFFFF00, "the blue letters and names of the yellow tiles, 4.3:1"},
    {"service", 0x226AFF, 0xA0F0F5, "the blue letters of the yellow tiles on their light cyan while active, 3.6:1"},
    {"service", 0x226AFF, 0xC0C0C0, "the blue letters of the grey sensor and motor tiles, 2.5:1"},
    {"service", 0xFF0000, 0xC0C0C0, "the red \"Not Yet Implemented!\" on its grey card, 2.2:1"},
};

bool given(const std::string& screen, uint32_t text, peg::PegColour face) {
    for (const GivenColours& g : kGivenColours)
        if (screen.rfind(g.screen, 0) == 0 && (text & 0xFFFFFF) == g.text && (face & 0xFFFFFF) == g.face) return true;
    return false;
}

bool allowed(const std::string& screen, const std::string& widget, const std::string& text, const char* fault) {
    for (const Allowed& a : kAllowed)
        if (screen.rfind(a.screen, 0) == 0 && std::strcmp(fault, a.fault) == 0 &&
            (*a.widget == '\0' || widget == a.widget) && (*a.text == '\0' || text == a.text))
            return true;
    return false;
}

bool meets(const PegRectangle& a, const PegRectangle& b) {
    return a.left <= b.right && b.left <= a.right && a.top <= b.bottom && b.top <= a.bottom;
}

std::string show(const PegRectangle& r) {
    return std::to_string(r.left) + "," + std::to_string(r.top) + "," + std::to_string(r.right) + "," +
           std::to_string(r.bottom);
}

// Holds a provider the way the widget does while it draws.
template <class T>
class Held {
public:
    explicit Held(T* p) : p_(p) {
        if (p_) p_->retain();
    }
    ~Held() {
        if (p_) p_->release();
    }
    Held(const Held&) = delete;
    Held& operator=(const Held&) = delete;
    T* get() const { return p_; }

private:
    T* p_;
};

// Where one look of a widget draws its face, pictures and texts, worked out as the widget draws
// them.
struct Item {
    enum Sort { kFill, kBackground, kIcon, kText };
    Sort sort;
    PegRectangle rect;
    std::string text;
    const peg::PegBitmap* bitmap = nullptr;  // a picture's pixels
    bool content = false;                    // the model's picture (a design, a stitch), not a named one
    uint32_t colour = 0;                     // a text's or a fill's: 0xTTRRGGBB, TT its transparency
    std::string picture{};                   // a named picture's name
    bool ellipse = false;                    // a fill of the ellipse inside its rectangle
    PegRectangle clip = PegRectangle::of(-32768, -32768, 32767, 32767);  // a picture's widget: it draws no further
    std::vector<PegRectangle> lines{};  // a wrapped text's lines, each placed by its own width
};

// Whether a fill covers the pixel: the kit's ellipse takes the pixels whose centres lie inside it.
bool fills(const Item& fill, int32_t x, int32_t y) {
    if (!fill.ellipse) return true;
    const double a = fill.rect.width() / 2.0, b = fill.rect.height() / 2.0;
    const double dx = (x + 0.5 - (fill.rect.left + a)) / a, dy = (y + 0.5 - (fill.rect.top + b)) / b;
    return dx * dx + dy * dy < 1.0;
}

// Whether a fill or a picture placed at its rectangle draws a pixel inside the area (a picture's
// transparent colour draws nothing, nor does a fully transparent fill).
bool drawsIn(const Item& picture, const PegRectangle& area) {
    const PegRectangle both = picture.rect.intersect(area).intersect(picture.clip);
    if (both.width() <= 0 || both.height() <= 0) return false;
    if (picture.sort == Item::kFill) {
        if (picture.colour >> 24 == 0xFF) return false;
        for (int32_t y = both.top; y <= both.bottom; ++y)
            for (int32_t x = both.left; x <= both.right; ++x)
                if (fills(picture, x, y)) return true;
        return false;
    }
    const peg::PegBitmap* b = picture.bitmap;
    if (!b || !b->readable() || !(b->flags & peg::kBitmapHasTransparentColour)) return true;
    for (int32_t y = both.top; y <= both.bottom; ++y)
        for (int32_t x = both.left; x <= both.right; ++x)
            if (!b->keyedAt(x - picture.rect.left, y - picture.rect.top)) return true;
    return false;
}

// Whether a picture draws anything but its face's plain tone in the area: an icon or a border drawn
// into it, or nothing at all (off its rounded corners). A row's plain tone is its most frequent colour
// unless that is the colour its drawn part begins with, its border's: a row of the border alone has none.
bool offThePlainFace(const Item& picture, const PegRectangle& area) {
    const peg::PegBitmap* b = picture.bitmap;
    const PegRectangle both = picture.rect.intersect(area).intersect(picture.clip);
    if (both.width() <= 0 || both.height() <= 0 || !b || !b->readable()) return false;
    for (int32_t y = both.top; y <= both.bottom; ++y) {
        const int32_t py = y - picture.rect.top;
        std::map<peg::PegColour, int32_t> tones;
        std::optional<peg::PegColour> first;
        for (int32_t px = 0; px < b->width; ++px)
            if (!b->keyedAt(px, py)) {
                const peg::PegColour c = b->pixelAt(px, py) & 0xFFFFFF;
                if (!first) first = c;
                ++tones[c];
            }
        if (tones.empty()) return true;
        const peg::PegColour plain = std::max_element(tones.begin(), tones.end(), [](const auto& a, const auto& c) {
                                         return a.second < c.second;
                                     })->first;
        if (plain == *first) return true;
        for (int32_t x = both.left; x <= both.right; ++x) {
            const int32_t px = x - picture.rect.left;
            if (b->keyedAt(px, py) || (b->pixelAt(px, py) & 0xFFFFFF) != plain) return true;
        }
    }
    return false;
}

// The fill's or picture's drawn pixels inside the area, and how many of the area's pixels it
// covers (a fill's in its own colour: a translucent one is blended on what lies under it).
std::vector<peg::PegColour> pixelsIn(const Item& picture, const PegRectangle& area) {
    std::vector<peg::PegColour> pixels;
    const PegRectangle both = picture.rect.intersect(area).intersect(picture.clip);
    if (picture.sort == Item::kFill) {
        if (both.width() <= 0 || both.height() <= 0 || picture.colour >> 24 == 0xFF) return pixels;
        for (int32_t y = both.top; y <= both.bottom; ++y)
            for (int32_t x = both.left; x <= both.right; ++x)
                if (fills(picture, x, y)) pixels.push_back(picture.colour & 0xFFFFFF);
        return pixels;
    }
    const peg::PegBitmap* b = picture.bitmap;
    if (both.width() <= 0 || both.height() <= 0 || !b || !b->readable()) return pixels;
    for (int32_t y = both.top; y <= both.bottom; ++y)
        for (int32_t x = both.left; x <= both.right; ++x) {
            const int32_t px = x - picture.rect.left, py = y - picture.rect.top;
            if (!b->keyedAt(px, py)) pixels.push_back(b->pixelAt(px, py) & 0xFFFFFF);
        }
    return pixels;
}

// The relative luminance of a colour (sRGB), and the contrast of two.
double luminance(peg::PegColour c) {
    // A channel's linear value, of each of its 256 values once: a face's median sorts by it.
    static const std::array<double, 256> linear = [] {
        std::array<double, 256> values{};
        for (size_t v = 0; v < values.size(); ++v) {
            const double x = static_cast<double>(v) / 255.0;
            values[v] = x <= 0.03928 ? x / 12.92 : std::pow((x + 0.055) / 1.055, 2.4);
        }
        return values;
    }();
    return 0.2126 * linear[(c >> 16) & 0xFF] + 0.7152 * linear[(c >> 8) & 0xFF] + 0.0722 * linear[c & 0xFF];
}

double contrast(peg::PegColour a, peg::PegColour b) {
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// A colour 0xTTRRGGBB as the screen blends it on the ground (TT its transparency).
peg::PegColour over(uint32_t colour, peg::PegColour ground) {
    const uint32_t clear = colour >> 24;
    peg::PegColour seen = 0;
    for (int shift = 0; shift <= 16; shift += 8) {
        const uint32_t ink = (colour >> shift) & 0xFF, below = (ground >> shift) & 0xFF;
        seen |= ((ink * (255 - clear) + below * clear) / 255) << shift;
    }
    return seen;
}

struct Placed {
    std::vector<Item> items;
    // A text that does not fit: what it needs against what it has.
    struct Misfit {
        std::string slot, text;
        int32_t font = 0, needed = 0, available = 0, neededHeight = 0, availableHeight = 0;
    };
    std::vector<Misfit> misfits;
    // A text that fits only in a font smaller than its look's: the text and the two heights.
    struct Shrunk {
        std::string slot, text;
        int32_t font = 0, smaller = 0;
    };
    std::vector<Shrunk> shrunk;
};

Item bitmapItem(Item::Sort sort, UIF::CUIFBitmapDescriptor* d, UIF::IUIFBitmapProvider* fallback, PegRectangle& area) {
    Item item{sort, PegRectangle::of(0, 0, -1, -1), ""};
    UIF::IUIFBitmapProvider* p = d && d->provider() ? d->provider() : fallback;
    if (!d || !p) return item;
    item.bitmap = p->pegBitmap();
    if (!item.bitmap) return item;
    if (auto* named = dynamic_cast<UIF::CUIFLoadableBitmapProvider*>(p)) item.picture = named->name();
    const PegRectangle whole = area;
    item.clip = whole;
    item.rect = d->alignment().place(whole, item.bitmap->width, item.bitmap->height, &area);
    return item;
}

// A text as the widget places it; frameKind and faceWidth are its look's frame and its widget's
// width (an oval narrows the room).
void placeText(UIF::CUIFTextDescriptor* d, const char* shown, const char* slot, PegRectangle& area, Placed& out,
               int32_t frameKind, int32_t faceWidth) {
    if (!d || !d->color().isSet() || !shown || *shown == '\0') return;
    peg::PegScreen* screen = peg::getPegScreen();
    const UIF::CUIFAlignment& alignment = d->alignment();
    const peg::PegFont* font = d->font();
    const int32_t w = screen->textWidth(shown, font, -1);
    const int32_t h = screen->textHeight(shown, font);
    PegRectangle left = area;
    const PegRectangle placed = alignment.place(area, w, h, &left);
    const int32_t room = UIF::CUIFWidget::textRoom(frameKind, faceWidth, area.width());
    if (left.right >= left.left && w <= room && !std::strchr(shown, '\n')) {
        // One line; the offset may still push it over the area's edge.
        if (placed.left < area.left || placed.right > area.right)
            out.misfits.push_back(
                {slot, shown, font->height, w + std::abs(alignment.xOffset()), area.width(), h, area.height()});
        out.items.push_back({Item::kText, placed.intersect(area), shown, nullptr, false, d->color().packed()});
        area = left;
        return;
    }
    PegRectangle a = area;
    if (room < a.width()) {
        a.left = peg::clampToInt16(int64_t{a.left} + (a.width() - room) / 2);
        a.right = peg::clampToInt16(int64_t{a.left} + room - 1);
    }
    if (alignment.horizontal() == UIF::CUIFAlignment::kLeft)
        a.left = peg::clampToInt16(int64_t{a.left} + alignment.xOffset());
    if (alignment.horizontal() == UIF::CUIFAlignment::kRight)
        a.right = peg::clampToInt16(int64_t{a.right} - alignment.xOffset());
    if (alignment.vertical() == UIF::CUIFAlignment::kTop)
        a.top = peg::clampToInt16(int64_t{a.top} + alignment.yOffset());
    if (alignment.vertical() == UIF::CUIFAlignment::kBottom)
        a.bottom = peg::clampToInt16(int64_t{a.bottom} - alignment.yOffset());
    std::vector<std::string> lines;
    int32_t width = 0, height = 0;
    for (bool last = false;;) {
        lines.clear();
        width = a.width();
        height = 0;
        UIF::wrapText(shown, font, width, height, lines);
        if ((width <= a.width() && height <= a.height()) || last) break;
        const peg::PegFont* smaller = UIF::smallerFont(font);
        if (smaller == font) last = true;
        font = smaller;
    }
    if (width > a.width() || height > a.height())
        out.misfits.push_back({slot, shown, font->height, width, a.width(), height, a.height()});
    else if (font != d->font())
        out.shrunk.push_back({slot, shown, d->font()->height, font->height});
    const int32_t lineHeight = screen->textHeight("A", font);
    const int32_t total = lineHeight * static_cast<int32_t>(std::max<size_t>(lines.size(), 1));
    left = area;
    Item item{Item::kText, alignment.place(area, std::min(width, area.width()), total, &left), shown};
    item.colour = d->color().packed();
    for (size_t i = 0; i < lines.size(); ++i) {
        PegRectangle unused = area;
        const PegRectangle at = alignment.place(area, screen->textWidth(lines[i].c_str(), font, -1), total, &unused);
        item.lines.push_back(
            PegRectangle::sized(at.left, at.top + static_cast<int32_t>(i) * lineHeight, at.width(), lineHeight));
    }
    out.items.push_back(item);
    area = left;
}

// The face a look fills before its pictures, as drawFrame draws it: the widget's rectangle (inside
// the line of a rounded frame), the ellipse in it, or a bar graph's client area.
void placeFill(UIF::CUIFWidget* w, UIF::CUIFVisualAspect* aspect, const PegRectangle& r, Placed& out) {
    const UIF::CUIFColor& fill = aspect->fillColor();
    if (!fill.isSet()) return;
    Item item{Item::kFill, r, ""};
    item.colour = fill.packed();
    const int32_t kind = aspect->frameKind();
    if (dynamic_cast<UIF::CUIFBarGraph*>(w)) {
        if (kind == UIF::CUIFVisualAspect::kFrameEllipse) return;
        item.rect = PegRectangle::sized(r.left + w->clientRect().left - w->realRect().left,
                                        r.top + w->clientRect().top - w->realRect().top, w->clientRect().width(),
                                        w->clientRect().height());
    } else if (kind == UIF::CUIFVisualAspect::kFrameRounded) {
        item.rect = PegRectangle::of(r.left + 1, r.top + 1, std::max(r.left + 1, r.right - 1),
                                     std::max(r.top + 1, r.bottom - 1));
    } else {
        item.ellipse = kind == UIF::CUIFVisualAspect::kFrameEllipse;
    }
    out.items.push_back(item);
}

// A look as drawFrame and drawBitmaps draw it: the fill, the background, the icon (the model's
// when the look has none), the text (the model's label or the look's own), the caption (the
// model's text or value); for a card deck, which draws only its cards, its fill while the card
// shown has none.
Placed placeLook(UIF::CUIFWidget* w, UIF::CUIFVisualAspect* aspect) {
    Placed out;
    // The widget's own size: a widget in a card not shown has no place on the screen yet.
    PegRectangle r = PegRectangle::sized(w->realRect().left, w->realRect().top, w->width(), w->height());
    if (auto* deck = dynamic_cast<UIF::CUIFCardDeck*>(w)) {
        if (!deck->currentCard() || !deck->currentCard()->widget() || deck->currentCard()->widget()->isTransparent())
            placeFill(w, aspect, r, out);
        return out;
    }
    placeFill(w, aspect, r, out);
    UIF::CUIFPresentationModel* model = w->presentationModel();
    const Item background = bitmapItem(Item::kBackground, aspect->bitmapIfAny(), nullptr, r);
    if (background.rect.width() > 0) out.items.push_back(background);
    {
        UIF::CUIFBitmapDescriptor* icon = aspect->iconIfAny();
        Held<UIF::IUIFBitmapProvider> modelBitmap(model && (!icon || !icon->provider()) ? model->bitmap() : nullptr);
        UIF::CUIFBitmapDescriptor fallback;
        if (!icon && modelBitmap.get()) icon = &fallback;
        // A model's colour (a thread's) is no bitmap: it fills the client area but a 3-pixel
        // margin, and like a design it is the user's.
        if (auto* colour = dynamic_cast<UIF::CUIFColorBitmapProvider*>(modelBitmap.get())) {
            Item fill{Item::kFill, PegRectangle::of(r.left + 3, r.top + 3, r.right - 3, r.bottom - 3), ""};
            fill.colour = colour->fillColor().packed();
            fill.content = true;
            out.items.push_back(fill);
        }
        Item placed = bitmapItem(Item::kIcon, icon, modelBitmap.get(), r);
        placed.content = icon == &fallback || (icon && !icon->provider());
        if (placed.rect.width() > 0) out.items.push_back(placed);
    }
    if (UIF::CUIFTextDescriptor* text = aspect->textIfAny()) {
        Held<UIF::IUIFTextProvider> label(model ? model->labelText() : nullptr);
        UIF::IUIFTextProvider* p = label.get() ? label.get() : text->textProvider();
        placeText(text, p ? p->text() : nullptr, "text", r, out, aspect->frameKind(), w->width());
    }
    if (UIF::CUIFTextDescriptor* caption = aspect->captionIfAny()) {
        Held<UIF::IUIFTextProvider> text(model ? model->textProvider() : nullptr);
        Held<UIF::IUIFNumericValueProvider> number(model && !text.get() ? model->numericValueProvider() : nullptr);
        const char* shown = text.get() ? text.get()->text() : nullptr;
        if (!shown && caption->textProvider()) shown = caption->textProvider()->text();
        std::string digits;
        if (!shown && number.get()) {
            digits = std::to_string(static_cast<int>(std::lround(number.get()->value())));
            shown = digits.c_str();
        }
        placeText(caption, shown, "caption", r, out, aspect->frameKind(), w->width());
    }
    return out;
}

// The looks a widget can show, by state.
std::vector<int32_t> statesOf(UIF::CUIFWidget* w) {
    std::vector<int32_t> states;
    for (int32_t state = 0; state < 8; ++state)
        if (w->findVisualAspect(state)) states.push_back(state);
    return states;
}

class Checker {
public:
    explicit Checker(std::string screen) : screen_(std::move(screen)) {}

    void tree(peg::PegThing* root) { node(root, "root"); }
    const std::vector<std::string>& faults() const { return faults_; }
    int32_t texts() const { return texts_; }

private:
    static std::string idOf(UIF::CUIFWidget* w) { return w->helpId() ? w->helpId() : ""; }

    static std::string nameOf(peg::PegThing* thing) {
        auto* w = dynamic_cast<UIF::CUIFWidget*>(thing);
        std::string name;
        if (w && w->styleName()) name += " name=" + std::string(w->styleName());
        if (w && w->helpId()) name += " help=" + std::string(w->helpId());
        return name;
    }

    void node(peg::PegThing* thing, const std::string& path) {
        auto* w = dynamic_cast<UIF::CUIFWidget*>(thing);
        if (w) {
            widget(w, path);
            reads(w, path);
            page(w, path);
        }
        std::vector<peg::PegThing*> kids;
        if (auto* deck = dynamic_cast<UIF::CUIFCardDeck*>(w)) {
            for (UIF::CUIFCardDeck::CCard* card : deck->cards()) kids.push_back(card->widget());
            for (size_t i = 0; i < kids.size(); ++i) node(kids[i], path + "/card" + std::to_string(i));
            return;
        }
        for (peg::PegThing* c = thing->firstChild(); c != nullptr; c = c->nextSibling()) kids.push_back(c);
        if (w) children(w, kids, path);
        if (w) onParentsIcon(w, kids, path);
        for (size_t i = 0; i < kids.size(); ++i) {
            auto* kid = dynamic_cast<UIF::CUIFWidget*>(kids[i]);
            if (kid && kids[i]->isVisible()) siblings(kids, i, path + "/" + std::to_string(i));
            node(kids[i], path + "/" + std::to_string(i));
        }
    }

    // A page's text begins where its panel does: a panel in a framed widget keeps two pixels off
    // the frame's line.
    void page(UIF::CUIFWidget* w, const std::string& path) {
        if (!dynamic_cast<UIF::CUIFHTMLPanel*>(w)) return;
        auto* frame = dynamic_cast<UIF::CUIFWidget*>(w->parent());
        UIF::CUIFVisualAspect* aspect = frame ? frame->currentAspect() : nullptr;
        if (!aspect || !aspect->frameColor().isSet() || aspect->frameKind() == UIF::CUIFVisualAspect::kFrameNone)
            return;
        const int32_t line = aspect->frameKind() == UIF::CUIFVisualAspect::kFrameDouble ? 2 : 1;
        const peg::PegPoint at = w->position();
        if (at.x < line + 2 || at.y < line + 2 || at.x + w->width() > frame->width() - line - 2)
            fault(screen_ + " " + path + nameOf(w) + ": the page at " + std::to_string(at.x) + "," +
                  std::to_string(at.y) + " in its " + std::to_string(frame->width()) + "-pixel frame" + nameOf(frame) +
                  " starts on the frame's line");
    }

    // The widget's own texts: each fits, and none lies on the look's icon or another text.
    void widget(UIF::CUIFWidget* w, const std::string& path) {
        if (w->width() <= 0 || w->height() <= 0) return;
        for (int32_t state : statesOf(w)) {
            const Placed look = placeLook(w, w->findVisualAspect(state));
            const std::string where =
                screen_ + " " + path + nameOf(w) + " rect=" + show(w->realRect()) + " look " + std::to_string(state);
            for (const Placed::Misfit& m : look.misfits) {
                if (allowed(screen_, idOf(w), m.text, "fits")) continue;
                std::ostringstream line;
                line << where << ": " << m.slot << " \"" << m.text << "\" in a " << m.font << "-pixel font needs "
                     << m.needed << " x " << m.neededHeight << ", has " << m.available << " x " << m.availableHeight;
                fault(line.str());
            }
            // A text keeps its look's font: it wraps, or its widget leaves it room.
            for (const Placed::Shrunk& m : look.shrunk) {
                if (allowed(screen_, idOf(w), m.text, "smaller")) continue;
                std::ostringstream line;
                line << where << ": " << m.slot << " \"" << m.text << "\" drops from its " << m.font
                     << "-pixel font to " << m.smaller << " pixels";
                fault(line.str());
            }
            // A text keeps off its look's frame line.
            {
                UIF::CUIFVisualAspect* aspect = w->findVisualAspect(state);
                const int32_t kind = aspect->frameKind();
                if (aspect->frameColor().isSet() && kind != UIF::CUIFVisualAspect::kFrameNone &&
                    kind != UIF::CUIFVisualAspect::kFrameEllipse) {
                    const int32_t line = kind == UIF::CUIFVisualAspect::kFrameDouble ? 2 : 1;
                    const PegRectangle r =
                        PegRectangle::sized(w->realRect().left, w->realRect().top, w->width(), w->height());
                    const PegRectangle inside =
                        PegRectangle::of(r.left + line, r.top + line, r.right - line, r.bottom - line);
                    for (const Item& text : look.items)
                        if (text.sort == Item::kText && !allowed(screen_, idOf(w), text.text, "line") &&
                            !(text.rect.left >= inside.left && text.rect.top >= inside.top &&
                              text.rect.right <= inside.right && text.rect.bottom <= inside.bottom))
                            fault(where + ": \"" + text.text + "\" at " + show(text.rect) + " lies on its frame line");
                }
            }
            // An oval's texts lie inside the oval: each corner of the text's place, or of each line
            // of a wrapped text.
            if (w->findVisualAspect(state)->frameKind() == UIF::CUIFVisualAspect::kFrameEllipse) {
                Item oval{Item::kFill, w->realRect(), ""};
                oval.ellipse = true;
                auto inside = [&](const PegRectangle& r) {
                    return fills(oval, r.left, r.top) && fills(oval, r.right, r.top) && fills(oval, r.left, r.bottom) &&
                           fills(oval, r.right, r.bottom);
                };
                for (const Item& text : look.items) {
                    if (text.sort != Item::kText || allowed(screen_, idOf(w), text.text, "fits")) continue;
                    const std::vector<PegRectangle> places =
                        text.lines.empty() ? std::vector<PegRectangle>{text.rect} : text.lines;
                    for (const PegRectangle& place : places)
                        if (!inside(place))
                            fault(where + ": \"" + text.text + "\" at " + show(place) + " runs out of its oval");
                }
            }
            for (const Item& text : look.items) {
                if (text.sort != Item::kText) continue;
                ++texts_;
                for (const Item& other : look.items)
                    if (&other != &text && other.sort != Item::kBackground && other.sort != Item::kFill &&
                        !other.content &&
                        !allowed(screen_, idOf(w), text.text, other.sort == Item::kText ? "text" : "icon") &&
                        (other.sort == Item::kText ? meets(text.rect, other.rect) : drawsIn(other, text.rect)))
                        fault(where + ": \"" + text.text + "\" at " + show(text.rect) + " lies on its own " +
                              (other.sort == Item::kIcon ? "icon" : "text \"" + other.text + "\"") + " at " +
                              show(other.rect));
            }
        }
    }

    // The texts of child i against the pictures and texts of its shown siblings: those drawn
    // after it (nearer the front of the child list: the kit draws the first child last) cover
    // it with anything, those drawn before lie under it with their icons and texts.
    void siblings(const std::vector<peg::PegThing*>& kids, size_t i, const std::string& path) {
        auto* w = dynamic_cast<UIF::CUIFWidget*>(kids[i]);
        UIF::CUIFVisualAspect* aspect = w->currentAspect();
        if (!aspect || w->isHiddenByModel()) return;
        const Placed mine = placeLook(w, aspect);
        for (size_t j = 0; j < kids.size(); ++j) {
            auto* other = dynamic_cast<UIF::CUIFWidget*>(kids[j]);
            if (j == i || !other || !kids[j]->isVisible() || other->isHiddenByModel()) continue;
            if (!meets(w->realRect(), other->realRect()) || other->realRect().width() <= 0) continue;
            UIF::CUIFVisualAspect* look = other->currentAspect();
            if (!look) continue;
            const Placed theirs = placeLook(other, look);
            for (const Item& text : mine.items) {
                if (text.sort != Item::kText || allowed(screen_, idOf(w), text.text, "sibling")) continue;
                for (const Item& item : theirs.items) {
                    if (((item.sort == Item::kBackground || item.sort == Item::kFill) && j > i) || item.content)
                        continue;
                    if (item.sort == Item::kText ? !meets(text.rect, item.rect) : !drawsIn(item, text.rect)) continue;
                    fault(screen_ + " " + path + nameOf(w) + ": \"" + text.text + "\" at " + show(text.rect) +
                          (j < i ? " is covered by " : " lies on ") + "sibling " + std::to_string(j) + nameOf(other) +
                          "'s " +
                          (item.sort == Item::kText   ? "text \"" + item.text + "\""
                           : item.sort == Item::kIcon ? "icon"
                           : item.sort == Item::kFill ? "fill"
                                                      : "picture") +
                          " at " + show(item.rect));
                }
            }
        }
    }

    // The widget's texts in every look against the pictures of its children in every look: a
    // child is drawn after its parent, so a picture it shows in any state covers the text.
    void children(UIF::CUIFWidget* w, const std::vector<peg::PegThing*>& kids, const std::string& path) {
        if (w->width() <= 0 || w->height() <= 0) return;
        for (int32_t state : statesOf(w)) {
            const Placed look = placeLook(w, w->findVisualAspect(state));
            for (const Item& text : look.items) {
                if (text.sort != Item::kText || allowed(screen_, idOf(w), text.text, "child")) continue;
                for (size_t k = 0; k < kids.size(); ++k) {
                    auto* kid = dynamic_cast<UIF::CUIFWidget*>(kids[k]);
                    if (!kid || kid->width() <= 0 || !meets(text.rect, kid->realRect())) continue;
                    for (int32_t kidState : statesOf(kid))
                        for (const Item& item : placeLook(kid, kid->findVisualAspect(kidState)).items)
                            if (item.sort != Item::kText && !item.content && drawsIn(item, text.rect))
                                fault(screen_ + " " + path + nameOf(w) + " look " + std::to_string(state) + ": \"" +
                                      text.text + "\" at " + show(text.rect) + " is covered by child " +
                                      std::to_string(k) + nameOf(kid) + "'s " +
                                      (item.sort == Item::kIcon   ? "icon"
                                       : item.sort == Item::kFill ? "fill"
                                                                  : "picture") +
                                      " at " + show(item.rect) + " in its look " + std::to_string(kidState));
                }
            }
        }
    }

    // The texts of a grid key's children (a 70 x 70 cell, a 70 x 65 or 65 x 60 key, a 240 x 94 menu
    // tile) in every look against the key's own icons in every look: a name a key carries stands
    // beside its icon, never on it; on a key whose picture is its whole face with the icon and the
    // border drawn in, it lies on the face's plain tone.
    void onParentsIcon(UIF::CUIFWidget* w, const std::vector<peg::PegThing*>& kids, const std::string& path) {
        const bool key = (w->width() == 70 && (w->height() == 70 || w->height() == 65)) ||
                         (w->width() == 65 && w->height() == 60) || (w->width() == 240 && w->height() == 94);
        if (!key) return;
        bool ownIcon = false;
        for (int32_t state : statesOf(w))
            for (const Item& item : placeLook(w, w->findVisualAspect(state)).items)
                ownIcon = ownIcon || (item.sort == Item::kIcon && !item.content);
        for (size_t k = 0; k < kids.size(); ++k) {
            auto* kid = dynamic_cast<UIF::CUIFWidget*>(kids[k]);
            if (!kid || kid->width() <= 0) continue;
            // A key built into a card not yet shown keeps its child's place within the key: set on
            // the key's own.
            const PegRectangle at = kid->realRect(), within = PegRectangle::sized(0, 0, w->width(), w->height());
            const bool local = !meets(w->realRect(), at) && at.left >= within.left && at.right <= within.right &&
                               at.top >= within.top && at.bottom <= within.bottom;
            const int32_t dx = local ? w->realRect().left : 0, dy = local ? w->realRect().top : 0;
            if (!local && !meets(w->realRect(), at)) continue;
            for (int32_t kidState : statesOf(kid))
                for (const Item& placed : placeLook(kid, kid->findVisualAspect(kidState)).items) {
                    if (placed.sort != Item::kText || allowed(screen_, idOf(kid), placed.text, "parent")) continue;
                    Item text = placed;
                    text.rect = PegRectangle::of(placed.rect.left + dx, placed.rect.top + dy, placed.rect.right + dx,
                                                 placed.rect.bottom + dy);
                    // The key's icons, and its pictures smaller than its face (a menu tile's).
                    const auto picture = [&](const Item& item) {
                        return !item.content && (item.sort == Item::kIcon || (item.sort == Item::kBackground &&
                                                                              (item.rect.width() < w->width() ||
                                                                               item.rect.height() < w->height())));
                    };
                    // A key without an icon of its own, whose picture as large as its face has the icon drawn in.
                    const auto face = [&](const Item& item) {
                        return !ownIcon && !item.content && item.sort == Item::kBackground &&
                               item.rect.width() == w->width() && item.rect.height() == w->height();
                    };
                    for (int32_t state : statesOf(w))
                        for (const Item& item : placeLook(w, w->findVisualAspect(state)).items)
                            if ((picture(item) && drawsIn(item, text.rect)) ||
                                (face(item) && offThePlainFace(item, text.rect)))
                                fault(screen_ + " " + path + "/" + std::to_string(k) + nameOf(kid) + " look " +
                                      std::to_string(kidState) + ": \"" + text.text + "\" at " + show(text.rect) +
                                      (face(item) ? " runs off the plain face, onto the icon or border, of its "
                                                    "parent's picture " +
                                                        item.picture + " at "
                                                  : " lies on its parent's icon at ") +
                                      show(item.rect) + " in its look " + std::to_string(state));
                }
        }
    }

    // The fills and pictures drawn before the widget's own, nearest first: those of the siblings
    // drawn before it (after it in the child list) with everything their shown children draw on
    // them, then its parent's, and so on up to the top of the tree it is in. An ancestor that shows
    // the same model is in the same state as the widget (-1: as each is now).
    static std::vector<Item> under(UIF::CUIFWidget* w, int32_t state) {
        std::vector<Item> layers;
        for (peg::PegThing* at = w; at->parent() != nullptr; at = at->parent()) {
            for (peg::PegThing* c = at->nextSibling(); c != nullptr; c = c->nextSibling()) drawnBy(c, layers);
            auto* u = dynamic_cast<UIF::CUIFWidget*>(at->parent());
            UIF::CUIFVisualAspect* same =
                u && state >= 0 && u->presentationModel() != nullptr && u->presentationModel() == w->presentationModel()
                    ? u->findVisualAspect(state)
                    : nullptr;
            ownPictures(at->parent(), layers, same);
        }
        return layers;
    }

    // The fills and pictures a shown thing and its shown children draw, topmost first.
    static void drawnBy(peg::PegThing* thing, std::vector<Item>& layers) {
        auto* u = dynamic_cast<UIF::CUIFWidget*>(thing);
        if (!thing->isVisible() || (u && u->isHiddenByModel())) return;
        for (peg::PegThing* c = thing->firstChild(); c != nullptr; c = c->nextSibling()) drawnBy(c, layers);
        ownPictures(thing, layers);
    }

    static void ownPictures(peg::PegThing* thing, std::vector<Item>& layers, UIF::CUIFVisualAspect* look = nullptr) {
        auto* u = dynamic_cast<UIF::CUIFWidget*>(thing);
        if (!u || !thing->isVisible() || u->isHiddenByModel() || !u->currentAspect()) return;
        const Placed p = placeLook(u, look ? look : u->currentAspect());
        for (auto it = p.items.rbegin(); it != p.items.rend(); ++it)
            if (it->sort != Item::kText) layers.push_back(*it);
    }

    // Each text of each of the widget's looks, and of the look a held button shows, reads on what
    // lies under it: the topmost fill or picture that covers most of the text's place, the look's
    // own or one drawn before the widget, at a contrast of at least 4.5:1 with its median pixel (a
    // translucent text as blended on it).
    void reads(UIF::CUIFWidget* w, const std::string& path) {
        if (!w->currentAspect() || w->isHiddenByModel() || w->width() <= 0 || w->height() <= 0) return;
        for (int32_t state : statesOf(w)) {
            std::optional<std::vector<Item>> below;
            reads(w, w->findVisualAspect(state), state, path, below);
        }
        std::optional<std::vector<Item>> below;
        // While held, a button shows its look 6 or 2 filled with the kit's pressed fill.
        auto* button = dynamic_cast<UIF::CUIFButton*>(w);
        UIF::CUIFVisualAspect* held = w->findVisualAspect(6) ? w->findVisualAspect(6) : w->findVisualAspect(2);
        if (!held) held = w->findVisualAspect(0);
        if (button && button->isEnabled() && held &&
            (held->fillColor().isSet() || held->frameKind() == UIF::CUIFVisualAspect::kFrame3D)) {
            UIF::CUIFVisualAspect pressed(*held);
            pressed.fillColor().setPacked(UIF::CUIFButton::kPressedFill);
            reads(w, &pressed, kHeld, path, below);
        }
    }

    void reads(UIF::CUIFWidget* w, UIF::CUIFVisualAspect* aspect, int32_t state, const std::string& path,
               std::optional<std::vector<Item>>& below) {
        const Placed mine = placeLook(w, aspect);
        std::vector<Item> layers;
        for (auto it = mine.items.rbegin(); it != mine.items.rend(); ++it)
            if (it->sort == Item::kBackground || it->sort == Item::kFill) layers.push_back(*it);
        bool joined = false;
        for (const Item& text : mine.items) {
            const uint32_t clear = text.colour >> 24;
            if (text.sort != Item::kText || clear > 128 || text.rect.width() <= 0 || text.rect.height() <= 0) continue;
            if (allowed(screen_, idOf(w), text.text, state == kHeld ? "held" : "contrast")) continue;
            if (!joined) {
                if (!below) below = under(w, state == kHeld ? -1 : state);
                layers.insert(layers.end(), below->begin(), below->end());
                joined = true;
            }
            const std::optional<Face> face = faceUnder(layers, 0, text.rect);
            if (!face || face->layer->content) continue;  // a design or stitch: its colours are the user's
            const peg::PegColour seen = over(text.colour, face->colour);
            if (contrast(seen, face->colour) < 4.5 && !given(screen_, text.colour, face->colour)) {
                const Item& layer = *face->layer;
                std::ostringstream line;
                line << screen_ << " " << path << nameOf(w)
                     << (state == kHeld ? std::string(" held") : " look " + std::to_string(state)) << ": \""
                     << text.text << "\" at " << show(text.rect) << " in " << std::hex << (text.colour & 0xFFFFFF)
                     << " reads at " << std::dec << std::lround(contrast(seen, face->colour) * 10) / 10.0 << ":1 on "
                     << std::hex << face->colour
                     << (layer.sort == Item::kFill   ? " (the fill"
                         : layer.sort == Item::kIcon ? " (the icon " + layer.picture
                                                     : " (the picture " + layer.picture)
                     << " at " << show(layer.rect) << ")";
                fault(line.str());
            }
        }
    }

    // The face under an area from the layer `from` down: the median pixel of the topmost layer
    // that covers most of the area, a translucent fill blended on the face under it; none when
    // no layer covers it.
    struct Face {
        peg::PegColour colour;
        const Item* layer;
    };
    static std::optional<Face> faceUnder(const std::vector<Item>& layers, size_t from, const PegRectangle& area) {
        for (size_t k = from; k < layers.size(); ++k) {
            const Item& layer = layers[k];
            std::vector<peg::PegColour> pixels = pixelsIn(layer, area);
            if (pixels.size() * 2 < static_cast<size_t>(area.width()) * static_cast<size_t>(area.height())) continue;
            if (layer.content) return Face{0, &layer};
            std::nth_element(pixels.begin(), pixels.begin() + static_cast<ptrdiff_t>(pixels.size() / 2), pixels.end(),
                             [](peg::PegColour a, peg::PegColour b) { return luminance(a) < luminance(b); });
            Face face{pixels[pixels.size() / 2], &layer};
            if (layer.sort == Item::kFill && layer.colour >> 24 != 0) {
                // On nothing known (a card not shown) a translucent fill tells nothing.
                const std::optional<Face> ground = faceUnder(layers, k + 1, area);
                if (!ground || ground->layer->content) return ground;
                face.colour = over(layer.colour, ground->colour);
            }
            return face;
        }
        return std::nullopt;
    }

    static constexpr int32_t kHeld = -1;  // the look a held button shows

    void fault(const std::string& line) {
        if (seen_.insert(line).second) faults_.push_back(line);
    }

    std::string screen_;
    std::vector<std::string> faults_;
    std::set<std::string> seen_;
    int32_t texts_ = 0;
};

}  // namespace textfit

using namespace textfit;

// The pictures, with the languages of the working folder in the setup's language list and its
// skins in the appearance page's lists.
class LanguagePictures : public PictureFactory {
public:
    using PictureFactory::PictureFactory;
    UIF::CUIFValueModel* languagesModel() override { return new UICUtil::CModelLanguages(); }
    UIF::CUIFValueModel* themesModel() override { return new UICUtil::CUISkins::CModelThemes(); }
    UIF::CUIFValueModel* texturesModel() override { return new UICUtil::CUISkins::CModelTextures(); }
};

class TextsFit : public ShellFixture {
protected:
    void SetUp() override {
        // The program's own fonts, as the application loads them from its data folder.
        UICKelto2::CNG2Fonts::unloadFonts();
        copyProgramFonts(dir_);
        std::filesystem::copy_file(TQX_APPDATA_DIR "/SewMuseGuide1.xml", dir_.file("AppData/SewMuseGuide1.xml"));
        for (const char* archive :
             {"ui_language_english.zip", "ui_language_german.zip", "ui_skin_1.zip", "ui_skin_2.zip"})
            std::filesystem::copy_file(std::string(TQX_GENERATED_APPDATA "/") + archive,
                                       dir_.file(std::string("AppData/") + archive));
        FSAI::IAbstractFactory::setInstance(new FSAWin32::CFileAccessFactory(dir_.file("prog")));
        UEPI::IUepMGR::setInstance(new UEPExp::CUepExpMGR());  // the design engine
        ShellFixture::SetUp();
        showPictures<LanguagePictures>({TQX_UI_TABLES_DIR "/museguidepictures.csv",
                                        TQX_UI_TABLES_DIR "/dqppictures.csv", TQX_UI_TABLES_DIR "/ebypictures.csv"});
    }
    void TearDown() override {
        ShellFixture::TearDown();
        UEPI::IUepMGR::deleteInstance();
        FSAI::IAbstractFactory::deleteInstance();
        UICKelto2::CNG2Fonts::unloadFonts();
    }
    void onUi(testsupport::FunctionRef fn) {
        ShellFixture::onUi(fn);
        kit_.settle();
        UIF::CUIFWidget::flushInvalidArea();
        kit_.settle();
        threads_.drain();
    }
    bool show(UICI::IUISubApp* app, int32_t runMode, int32_t subMode) {
        if (!enter(runMode, subMode)) return false;
        onUi([&] { app->showMainWindow(runMode, subMode); });
        return true;
    }
    // Shows the cards of a window's decks one after the other, and lets their faders run.
    template <class Window>
    void selectCards(Window* window, std::initializer_list<std::pair<const char*, int32_t>> cards) {
        onUi([&] {
            for (const auto& [deck, card] : cards) {
                auto* d = dynamic_cast<UIF::CUIFCardDeck*>(window->widgetNamed(deck));
                ASSERT_NE(d, nullptr) << deck;
                d->model()->setValue(d->model()->minimum() + static_cast<float>(card));
            }
        });
        onUi([&] { kit_.ticks(24); });
    }
    // A screen's needle card with its needle page and its reminder page (two needle types listed),
    // shown on the window's main deck and left again.
    template <class Window>
    void checkNeedleCard(Window* window, const std::string& screen, const char* mainDeck, int32_t card,
                         const char* pageDeck) {
        onUi([&] { publishParameter(212, new PARI::CVariant(std::vector<std::string>{"UNIVERSAL", "JEANS"})); });
        selectCards(window, {{mainDeck, card}});
        check(screen + " needle card", window->rootWidget());
        selectCards(window, {{pageDeck, 1}});
        check(screen + " needle reminder", window->rootWidget());
        selectCards(window, {{mainDeck, 0}});
    }
    // A tree whose texts are all pages of an HTML panel (which the check does not measure) has
    // none to find: `texts` false.
    void check(const std::string& screen, peg::PegThing* root, bool texts = true) {
        ASSERT_NE(root, nullptr) << screen;
        Checker checker(screen);
        onUi([&] { checker.tree(root); });
        if (texts) {
            EXPECT_GT(checker.texts(), 0) << screen;
        }
        for (const std::string& fault : checker.faults()) ADD_FAILURE() << fault;
    }

    testsupport::TempDir dir_;
    testsupport::UiKit kit_;
};

TEST_F(TextsFit, OnTheSewingScreensTheAdviceWindowAndSetup) {
    ASSERT_TRUE(show(app_->sewingApp(), 0, 0));
    check("sewing", app_->sewingApp()->mainWindow()->rootWidget());
    onUi([&] {
        UICKelto2::CUICSewWinMuseGuide window(app_->sewingApp()->museGuide());
        UIF::CUIFWidget* root = window.createWidgets();
        Checker checker("advice");
        checker.tree(root);
        for (const std::string& fault : checker.faults()) ADD_FAILURE() << fault;
        delete root;
    });
    ASSERT_TRUE(show(app_->setupApp(), 3, 1));
    check("setup", app_->setupApp()->mainWindow()->rootWidget());
    // The appearance page with its welcome text, the folder's themes and the theme's wallpapers.
    onUi([&] {
        publishParameter(335, new PARI::CVariant(int32_t{101}));
        publishParameter(259, new PARI::CVariant(std::string("Welcome to your machine")));
    });
    selectCards(app_->setupApp()->mainWindow(), {{"setupPageDeck", 5}});
    check("setup appearance", app_->setupApp()->mainWindow()->rootWidget());
    // The versions page before the machine has read a version: each such row says so.
    selectCards(app_->setupApp()->mainWindow(), {{"setupPageDeck", 6}, {"machineSettingsDeck", 3}, {"infoDeck", 1}});
    check("setup versions unread", app_->setupApp()->mainWindow()->rootWidget());
    // The language list with the folder's languages, on its page of the machine settings.
    selectCards(app_->setupApp()->mainWindow(), {{"machineSettingsDeck", 1}});
    check("setup languages", app_->setupApp()->mainWindow()->rootWidget());
    // The buttonhole calibration with its results, on its page of the machine settings' service.
    onUi([&] {
        publishParameter(268, new PARI::CVariant(41));
        publishParameter(269, new PARI::CVariant(57));
    });
    selectCards(app_->setupApp()->mainWindow(), {{"machineSettingsDeck", 4}, {"serviceDeck", 2}});
    check("setup buttonhole calibration", app_->setupApp()->mainWindow()->rootWidget());
    // Its result, passed and failed, on the third step's card.
    for (const auto& [card, screen] :
         {std::pair{3, "setup buttonhole calibration passed"}, std::pair{4, "setup buttonhole calibration failed"}}) {
        bus_->getMsgBus()->sendMsg(new MSBI::CMsgSrcResponse(card));
        onUi([&] { kit_.ticks(24); });
        check(screen, app_->setupApp()->mainWindow()->rootWidget());
    }
    bus_->getMsgBus()->sendMsg(new MSBI::CMsgSrcResponse(0));
    // The update page and its save page, with the numbers of their version block.
    onUi([&] {
        publishParameter(454, new PARI::CVariant("4.2.17"));
        publishParameter(455, new PARI::CVariant("2.0.1"));
        publishParameter(507, new PARI::CVariant("1.9.3"));
    });
    for (const auto& [card, screen] : {std::pair{1, "setup update"}, std::pair{7, "setup save"}}) {
        selectCards(app_->setupApp()->mainWindow(), {{"serviceDeck", card}});
        check(screen, app_->setupApp()->mainWindow()->rootWidget());
    }
    // The versions page with its numbers, on its dark plate.
    onUi([&] {
        publishParameter(445, new PARI::CVariant("3.1.4"));
        publishParameter(449, new PARI::CVariant("5.0.2"));
        for (const auto& [parameter, value] : {std::pair{457, 65536}, std::pair{513, 118272}, std::pair{456, 262144},
                                               std::pair{474, 1204377}, std::pair{491, 88412}})
            publishParameter(parameter, new PARI::CVariant(value));
    });
    selectCards(app_->setupApp()->mainWindow(), {{"machineSettingsDeck", 3}, {"infoDeck", 1}});
    check("setup versions", app_->setupApp()->mainWindow()->rootWidget());
    // The dealer page with the names the dealer entered.
    onUi([&] {
        const char* entered[] = {"Nadelwerk Sewing Centre", "Hauptstrasse 12", "8001 Zurich", "+41 44 123 45 67"};
        for (int32_t i = 0; i < 4; ++i) publishParameter(284 + i, new PARI::CVariant(entered[i]));
    });
    selectCards(app_->setupApp()->mainWindow(), {{"machineSettingsDeck", 3}, {"infoDeck", 2}});
    check("setup dealer", app_->setupApp()->mainWindow()->rootWidget());
    // The named tiles: the resets with their free-space name, the sewing settings' tie-up, the home.
    selectCards(app_->setupApp()->mainWindow(), {{"machineSettingsDeck", 5}, {"resetDeck", 0}});
    check("setup resets", app_->setupApp()->mainWindow()->rootWidget());
    selectCards(app_->setupApp()->mainWindow(), {{"setupPageDeck", 1}, {"sewingSettingsDeck", 0}});
    check("setup sewing settings", app_->setupApp()->mainWindow()->rootWidget());
    onUi([&] { app_->setupApp()->showMainWindow(3, 160); });
    onUi([&] { kit_.ticks(24); });
    check("setup home", app_->setupApp()->mainWindow()->rootWidget());
    ASSERT_TRUE(enter(0, 0));
}

// The modify screen in combination mode, its length readout showing the stitch length.
TEST_F(TextsFit, OnTheModifyScreen) {
    ASSERT_TRUE(show(app_->sewingApp(), 0, 0));
    UICKelto2::CUIWinSewing* sewing = app_->sewingApp()->mainWindow();
    onUi([&] {
        publishParameter(81, new PARI::CVariant(true));
        publishParameter(555, new PARI::CVariant(1), new PARI::CVariant(0), new PARI::CVariant(1));
    });
    selectCards(sewing, {{"mainViewDeck", 11}});
    check("sewing modify", sewing->rootWidget());
    selectCards(sewing, {{"mainViewDeck", 0}});
    onUi([&] { publishParameter(81, new PARI::CVariant(false)); });
}

// The cards the edge bar opens with the texts of their pages: the page numbers of the needle
// card's needle and reminder pages and of the presser foot card's grid and search pages, and, on
// a machine set to debug, the thread tension card's calibration page.
TEST_F(TextsFit, OnTheEdgeBarsCards) {
    ASSERT_TRUE(show(app_->sewingApp(), 0, 0));
    UICKelto2::CUIWinSewing* sewing = app_->sewingApp()->mainWindow();
    onUi([&] {
        publishParameter(368, new PARI::CVariant(std::vector<std::string>{"4", "1A", "3A", "2A"}));
        publishParameter(350, new PARI::CVariant("3A"));
        // The edge bar's tension at its default: its grey value at the top of the status bar.
        publishParameter(14, new PARI::CVariant(4.0f), new PARI::CVariant(0.0f), new PARI::CVariant(9.0f),
                         new PARI::CVariant(4.0f));
    });
    struct Card {
        const char* deck;
        int32_t card;
        const char* screen;
    };
    checkNeedleCard(sewing, "sewing", "mainViewDeck", 12, "needlePageDeck");
    for (const Card& c : {Card{"mainViewDeck", 8, "sewing presser foot card"},
                          Card{"presserFootPageDeck", 1, "sewing presser foot search"}}) {
        selectCards(sewing, {{c.deck, c.card}});
        check(c.screen, sewing->rootWidget());
    }
    onUi([&] {
        publishParameter(259, new PARI::CVariant(MSBI::CMsgSystemInitialized::kDebugText));
        publishParameter(630, new PARI::CVariant(5), new PARI::CVariant(-5), new PARI::CVariant(5),
                         new PARI::CVariant(0));
        publishParameter(629, new PARI::CVariant(-2), new PARI::CVariant(-5), new PARI::CVariant(5),
                         new PARI::CVariant(0));
        publishParameter(632, new PARI::CVariant(0), new PARI::CVariant(-5), new PARI::CVariant(5),
                         new PARI::CVariant(0));
    });
    selectCards(sewing, {{"mainViewDeck", 7}});
    check("sewing thread tension calibration", sewing->rootWidget());
    onUi([&] { publishParameter(259, new PARI::CVariant("Welcome")); });
    selectCards(sewing, {{"mainViewDeck", 0}});
}

// The stitch-regulator and embroidery screens, and their needle cards' needle and reminder pages.
TEST_F(TextsFit, OnTheStitchRegulatorScreens) {
    ASSERT_TRUE(show(app_->dqpApp(), 6, 6));
    UICKelto2::CUIWinDQP* dqp = app_->dqpApp()->mainWindow();
    check("stitch regulator", dqp->rootWidget());
    checkNeedleCard(dqp, "stitch regulator", "mainDeck", 5, "needlePages");
}

TEST_F(TextsFit, OnTheEmbroideryScreens) {
    ASSERT_TRUE(show(app_->embroideryApp(), 1, 0));
    UICKelto2::CUIWinEmbroidery* embroidery = app_->embroideryApp()->mainWindow();
    check("embroidery", embroidery->rootWidget());
    checkNeedleCard(embroidery, "embroidery", "mainDeck", 3, "needleDeck");
    ASSERT_TRUE(enter(0, 0));
}

// With three designs of one colour each, on the edit screen, the stitch-out road, the colour
// screen, the file screen and the size check, whose values and names come from the designs.
TEST_F(TextsFit, OnTheEmbroideryScreensWithADesign) {
    ASSERT_TRUE(show(app_->embroideryApp(), 1, 0));
    UICEby::CUICEbyCombinedDesign* design = app_->embroideryApp()->getCombinedDesign();
    onUi([&] { addThreeOneColourDesigns(*design); });
    // The stitch-out road with its counters under way: the stitches sewn of the design and of its
    // colour, the minutes left.
    onUi([&] {
        UICEby::CUICEbyControl* control = app_->embroideryApp()->getControl();
        control->setCurrentStitchIndex(27);
        control->setTotalRemainingStitchingTime(12);
        control->setLayerRemainingStitchingTime(3);
    });
    for (const int32_t view : {0, 6, 7, 8, 12, 23, 30, 31}) {
        onUi([&] { app_->embroideryApp()->getControl()->setValue(static_cast<float>(view)); });
        onUi([&] { kit_.ticks(12); });
        check("embroidery with a design, view " + std::to_string(view),
              app_->embroideryApp()->mainWindow()->rootWidget());
    }
    onUi([&] { design->removeAllDesigns(); });
    ASSERT_TRUE(enter(0, 0));
}

// The violated-conditions window with conditions listed whose cards write texts (the presser
// foot's, the notice's, the stitch-regulator foot's and the module's), each card shown in turn
// with the paging row's page number; and the message boxes on the popup panel the window shares
// (notices, cancellable notices and questions) and on the entry questions' panel, each shown by a
// box of its type.
TEST_F(TextsFit, OnTheViolatedConditionsWindowAndTheMessageBoxes) {
    const std::vector<int32_t> items{24, 49, 3, 7};
    UICUtil::CUIModelViolatedConditions* model = nullptr;
    UICKelto2::CUIWinViolatedConditions* window = nullptr;
    UIF::CUIFPanel* root = nullptr;
    onUi([&] {
        model = new UICUtil::CUIModelViolatedConditions(nullptr);
        ASSERT_TRUE(model->create());
        for (int32_t item : items) model->update(item, false);
        window = new UICKelto2::CUIWinViolatedConditions(model);
        root = window->createRootWidget();
        kit_.manager().add(root);
    });
    for (int32_t item : items) {
        check("violated conditions, item " + std::to_string(item), root);
        onUi([&] { kit_.click(455, 420); });  // the forward button
    }
    onUi([&] {
        peg::PegThing::destroy(root);
        delete window;
        static_cast<UIF::CUIFValueModel*>(model)->release();
    });
    // The Latin and the Cyrillic text keyboard with a text typed into the field, on both pages
    // of their layouts.
    for (int32_t type : {5, 12}) {
        std::unique_ptr<UICKelto2::CUIWinMsgBox> box;
        UIF::CUIFWidget* boxes = nullptr;
        onUi([&] {
            box = std::make_unique<UICKelto2::CUIWinMsgBox>(type, "", UICKelto2::CUIWinMsgBox::ParameterPtr());
            boxes = box->createRootWidget();
            kit_.manager().add(boxes);
            box->textModel()->setText("Anna's Quilts 42");
        });
        check("keyboard " + std::to_string(type), boxes);
        onUi([&] {
            peg::PegThing::destroy(boxes);
            box.reset();
        });
    }
    for (int32_t type : {0, 1, 2, 7, 11}) {
        std::unique_ptr<UICKelto2::CUIWinMsgBox> box;
        UIF::CUIFWidget* boxes = nullptr;
        onUi([&] {
            box = std::make_unique<UICKelto2::CUIWinMsgBox>(type, "Cant Overwrite Combination - it is read only!",
                                                            UICKelto2::CUIWinMsgBox::ParameterPtr());
            boxes = box->createRootWidget();
            kit_.manager().add(boxes);
        });
        check("message box " + std::to_string(type), boxes);
        onUi([&] {
            peg::PegThing::destroy(boxes);
            box.reset();
        });
    }
}

// The state windows, each with what it shows filled in: the exceptions window with two reports,
// the maintenance window with a lubrication due (its texts are the help pages of its HTML panel),
// the bobbin winder's speed and the system-mode window's machine-state view.
TEST_F(TextsFit, OnTheStateWindows) {
    auto checkTree = [&](const std::string& screen, const std::function<UIF::CUIFPanel*()>& build, bool texts = true) {
        UIF::CUIFPanel* root = nullptr;
        onUi([&] {
            root = build();
            kit_.manager().add(root);
        });
        onUi([&] { kit_.ticks(12); });
        check(screen, root, texts);
        onUi([&] { peg::PegThing::destroy(root); });
    };
    UICUtil::CUIModelExceptions* reports = app_->exceptionsModel();
    onUi([&] {
        reports->onMsgException(MSBI::CMsgException(2, 5, "Stepper motor X did not reach its reference position"));
        reports->onMsgException(MSBI::CMsgException(2, 6, "Thread tension actuator reports an overload"));
    });
    checkTree("exceptions", [&] { return app_->exceptionsWindow()->createRootWidget(); });
    onUi([&] { reports->confirmAction()->perform(nullptr); });

    // The maintenance tree alone: the window's own opening is modal.
    struct MaintenanceTree : UICKelto2::CUIWinMaintenance {
        using CUIWinMaintenance::CUIWinMaintenance;
        void modelChanged() override {}
    };
    UICUtil::CUIModelMaintenance* maintenance = nullptr;
    MaintenanceTree* maintenanceWindow = nullptr;
    onUi([&] {
        maintenance = new UICUtil::CUIModelMaintenance();
        ASSERT_TRUE(maintenance->create());
        maintenanceWindow = new MaintenanceTree(maintenance);
        maintenance->onParameterAnnounced(
            MMU::CRcPtrConst<PARI::CParameter>(new PARI::CParameter(254, new PARI::CVariant(3))));
    });
    checkTree(
        "maintenance", [&] { return maintenanceWindow->createRootWidget(); }, false);
    onUi([&] {
        delete maintenanceWindow;
        maintenance->terminate();
    });

    onUi([&] {
        publishParameter(258, new PARI::CVariant(60), new PARI::CVariant(20), new PARI::CVariant(100),
                         new PARI::CVariant(60));
    });
    UICKelto2::CUIWinBobbinWinderSpeed* winder = nullptr;
    onUi([&] { winder = new UICKelto2::CUIWinBobbinWinderSpeed(app_->bobbinWinderSpeedModel()); });
    checkTree("bobbin winder", [&] { return winder->createRootWidget(); });
    onUi([&] { delete winder; });

    checkTree("system mode", [&] { return app_->systemModeWindow()->createRootWidget(); });
}

TEST_F(TextsFit, OnTheServiceScreens) {
    ASSERT_TRUE(show(app_->serviceApp(), 2, 1));
    check("service", app_->serviceApp()->serviceWindow()->rootWidget());
}

}  // namespace uickelto2_tests

namespace uickelto2_tests {

// The practical stitches on a storage device under their own titles, as the pattern grid lists
// them, and after them the decorative, buttonhole and quilting stitches, whose tiles' names are
// drawn alike.
class TextsFitInThePatternGrid : public TextsFit {
protected:
    void SetUp() override {
        devices_ = uicutil_tests::catalogtest::installManager();
        uicutil_tests::catalogtest::FakeDevice& device = *devices_->add("Practical");
        for (const char* source :
             {"practical/practical.txt", "decorative/decorative.txt", "buttonhole/buttonhole.txt", "quilt/quilt.txt"})
            uicutil_tests::catalogtest::listStitches(device, source);
        TextsFit::SetUp();
    }
    void TearDown() override {
        TextsFit::TearDown();
        uicutil_tests::catalogtest::removeManager();
    }
    uicutil_tests::catalogtest::FakeManager* devices_ = nullptr;
};

TEST_F(TextsFitInThePatternGrid, OnTheSingleSelectionWithThePracticalStitches) {
    ASSERT_TRUE(show(app_->sewingApp(), 0, 0));
    UICKelto2::CUIWinSewing* sewing = app_->sewingApp()->mainWindow();
    onUi([&] {
        auto* mode = new PARI::CParameter(81, new PARI::CVariant(false));  // single-pattern mode
        mode->setTempValue(new PARI::CVariant(false));
        PARI::CMsgPARParameterChanged::CMsgPARParameterChangedSender().send(MMU::CRcPtrConst<PARI::CParameter>(mode));
    });
    onUi([&] { sewing->control()->stitchCategoryModel()->setValue(1); });
    onUi([&] {
        dynamic_cast<UIF::CUIFCardDeck*>(sewing->widgetNamed("mainViewDeck"))->model()->setValue(1);
        kit_.ticks(24);
    });
    check("sewing pattern grid", sewing->rootWidget());
}

// A folder of designs on the machine, each numbered by the device as it lists it, as the number
// search's tiles show them: their names and their numbers, plain and chosen.
class TextsFitOnTheNumberSearch : public TextsFit {
protected:
    void SetUp() override {
        devices_ = uicutil_tests::catalogtest::installManager();
        std::shared_ptr<uicutil_tests::catalogtest::Medium> motifs =
            devices_->add(UICEby::CUICEbyControl::kUserDesigns)->medium->folder("Motifs");
        int32_t number = 1;
        for (const char* design : {"Frame", "Star", "Flower", "Leaf", "Wave border", "Knot"})
            motifs->entry(
                design, {uicutil_tests::catalogtest::longParam(UICEby::CUICEbyControl::kNodeIndexProperty, number++)});
        TextsFit::SetUp();
    }
    void TearDown() override {
        TextsFit::TearDown();
        uicutil_tests::catalogtest::removeManager();
    }
    uicutil_tests::catalogtest::FakeManager* devices_ = nullptr;
};

TEST_F(TextsFitOnTheNumberSearch, OnItsDesignTiles) {
    ASSERT_TRUE(show(app_->embroideryApp(), 1, 0));
    UICUtil::CUIStorageDeviceCatalog* catalog = app_->embroideryApp()->getStorageDeviceCatalog();
    onUi([&] {
        catalog->openDevice(UICEby::CUICEbyControl::kUserDesigns, UICUtil::CUIStorageDeviceCatalog::ParameterPtr(),
                            false);
    });
    onUi([&] { catalog->setValue(0); });
    ASSERT_STREQ(catalog->currentFolder()->getName().c_str(), "Motifs");
    onUi([&] { app_->embroideryApp()->getControl()->setValue(1); });
    onUi([&] { catalog->setValue(1); });
    onUi([&] { kit_.ticks(12); });
    check("number search", app_->embroideryApp()->mainWindow()->widgetNamed("numberSearchCard"));
    ASSERT_TRUE(enter(0, 0));
}

}  // namespace uickelto2_tests
