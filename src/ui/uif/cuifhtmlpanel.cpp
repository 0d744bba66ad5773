/*
 * Shows HTML pages in a panel: the page text becomes a tree of items that is laid out, drawn and
 * searched for taps. openPage notes the name and drops the old tree; computeClientRect loads,
 * parses and lays out the page and sets the panel's height, and drawBitmaps anchors the root at
 * the client area. Most block items place themselves beneath what their parent holds so far, while
 * text and images follow the cursor. Pointer input goes first to the item hit, then to scrolling
 * or an enclosing link. History is a list with an index, which the two buttons mirror.
 */
#include "uif/cuifhtmlpanel.h"

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "fatal/assertionfailed.h"
#include "peg/pegfont.h"
#include "peg/pegkit.h"
#include "peg/pegscreen.h"
#include "uif/cuifalignment.h"
#include "uif/cuifbutton.h"
#include "uif/cuifcolor.h"
#include "uif/cuifloadablebitmapprovider.h"
#include "uif/cuifvaluemodel.h"
#include "uif/cuifvisuallook.h"
#include "uif/iuifbitmapstreamfactory.h"
#include "uif/iuiffontprovider.h"
#include "uif/iuiftextprovider.h"
#include "uif/uifscreen.h"
#include "uif/uiftrace.h"
#include "uif/tuifownsizepool.h"

namespace UIF {

void* CUIFHTMLPanel::operator new(size_t size) {
    return TUIFOwnSizePool<CUIFHTMLPanel>::allocate(size, "cuifhtmlpanel");
}

void CUIFHTMLPanel::operator delete(void* address) { TUIFOwnSizePool<CUIFHTMLPanel>::free(address); }

namespace {

constexpr const char* kHtmlSource = "cuifhtmlpanel";
// A tag name read from the text must be shorter than this, so at most 19 characters.
constexpr size_t kMaxTagName = 20;

struct Entity {
    const char* text;
    uint8_t byte;
};

// Each name includes its closing semicolon, so none is a prefix of another and the order of the
// entries does not affect which one matches.
constexpr Entity kEntities[] = {
    {"&quot;", 34},    {"&amp;", 38},     {"&lt;", 60},      {"&gt;", 62},      {"&nbsp;", 160},   {"&iexcl;", 161},
    {"&cent;", 162},   {"&pound;", 163},  {"&curren;", 164}, {"&yen;", 165},    {"&brvbar;", 166}, {"&sect;", 167},
    {"&uml;", 168},    {"&copy;", 169},   {"&ordf;", 170},   {"&laquo;", 171},  {"&not;", 172},    {"&shy;", 173},
    {"&reg;", 174},    {"&macr;", 175},   {"&deg;", 176},    {"&plusmn;", 177}, {"&sup2;", 178},   {"&sup3;", 179},
    {"&acute;", 180},  {"&micro;", 181},  {"&para;", 182},   {"&middot;", 183}, {"&cedil;", 184},  {"&sup1;", 185},
    {"&ordm;", 186},   {"&raquo;", 187},  {"&frac14;", 188}, {"&frac12;", 189}, {"&frac34;", 190}, {"&iquest;", 191},
    {"&Agrave;", 192}, {"&Aacute;", 193}, {"&Acirc;", 194},  {"&Atilde;", 195}, {"&Auml;", 196},   {"&Aring;", 197},
    {"&AElig;", 198},  {"&Ccedil;", 199}, {"&Egrave;", 200}, {"&Eacute;", 201}, {"&Ecirc;", 202},  {"&Euml;", 203},
    {"&Igrave;", 204}, {"&Iacute;", 205}, {"&Icirc;", 206},  {"&Iuml;", 207},   {"&ETH;", 208},    {"&Ntilde;", 209},
    {"&Ograve;", 210}, {"&Oacute;", 211}, {"&Ocirc;", 212},  {"&Otilde;", 213}, {"&Ouml;", 214},   {"&times;", 215},
    {"&Oslash;", 216}, {"&Ugrave;", 217}, {"&Uacute;", 218}, {"&Ucirc;", 219},  {"&Uuml;", 220},   {"&Yacute;", 221},
    {"&THORN;", 222},  {"&szlig;", 223},  {"&agrave;", 224}, {"&aacute;", 225}, {"&acirc;", 226},  {"&atilde;", 227},
    {"&auml;", 228},   {"&aring;", 229},  {"&aelig;", 230},  {"&ccedil;", 231}, {"&egrave;", 232}, {"&eacute;", 233},
    {"&ecirc;", 234},  {"&euml;", 235},   {"&igrave;", 236}, {"&iacute;", 237}, {"&icirc;", 238},  {"&iuml;", 239},
    {"&eth;", 240},    {"&ntilde;", 241}, {"&ograve;", 242}, {"&oacute;", 243}, {"&ocirc;", 244},  {"&otilde;", 245},
    {"&ouml;", 246},   {"&divide;", 247}, {"&oslash;", 248}, {"&ugrave;", 249}, {"&uacute;", 250}, {"&ucirc;", 251},
    {"&uuml;", 252},   {"&yacute;", 253}, {"&thorn;", 254},  {"&yuml;", 255},   {"&OElig;", 69},   {"&oelig;", 101},
    {"&Scaron;", 83},  {"&scaron;", 115}, {"&Yuml;", 255},   {"&fnof;", 102},   {"&circ;", 94},    {"&tilde;", 126},
    {"&ndash;", 45},   {"&mdash;", 45},   {"&lsquo;", 145},  {"&rsquo;", 146},  {"&sbquo;", 44},   {"&ldquo;", 34},
    {"&rdquo;", 34},   {"&bdquo;", 132},  {"&dagger;", 134}, {"&Dagger;", 135}, {"&bull;", 149},   {"&hellip;", 133},
    {"&permil;", 137}, {"&lsaquo;", 139}, {"&rsaquo;", 155}, {"&euro;", 128},   {"&trade;", 153},
};

bool isWhite(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// Colours by name for "color" and "bgcolor"; false for an unknown name.
bool namedColour(const std::string& name, uint32_t& colour) {
    static const struct {
        const char* name;
        uint32_t colour;
    } kNames[] = {{"black", 0x000000},  {"green", 0x00FF00}, {"blue", 0x0000FF}, {"red", 0xFF0000},
                  {"yellow", 0xFFFF00}, {"white", 0xFFFFFF}, {"gray", 0x808080}, {"silver", 0xC0C0C0}};
    for (const auto& entry : kNames) {
        if (name == entry.name) {
            colour = entry.colour;
            return true;
        }
    }
    // The colour is left untouched here, so callers set their fallback beforehand: white for a
    // background, black for text.
    return false;
}

const peg::PegFont* fontOf(CUIFHTMLItem* item, CUIFColor& colour) {
    // A font element without a colour attribute neither sets the colour nor asks its parent, so
    // the value must start out cleared rather than hold whatever the caller had.
    colour.clear();
    return getFont(item->font(colour, false));
}

int32_t textWidth(const char* text, const peg::PegFont* font) {
    peg::PegScreen* screen = peg::getPegScreen();
    return screen ? screen->textWidth(text, font, -1) : 0;
}

int32_t lineHeight(const peg::PegFont* font) { return font ? font->height : 0; }

// The first and last rows of a line of the text that its letters ink (first > last: none).
void inkedRows(const std::string& text, const peg::PegFont* font, int32_t& first, int32_t& last) {
    // These start values give first > last, the "no ink" answer, until a set bit is met.
    first = INT32_MAX;
    last = -1;
    if (!font) return;
    for (size_t i = 0; i < text.size();) {
        size_t used = 0;
        const uint32_t code = peg::decodeCharacter(text.c_str() + i, text.size() - i, used);
        // Advances by at least one byte even when nothing was decoded, or the loop would never
        // end.
        i += used > 0 ? used : 1;
        peg::PegGlyph glyph;
        if (!peg::findGlyph(font, code, glyph)) continue;
        const peg::PegFont& page = *glyph.page;
        for (int32_t row = 0; row < page.height; ++row) {
            const uint8_t* bits = page.data + static_cast<size_t>(row) * page.bytesPerLine;
            for (uint32_t c = glyph.column; c < glyph.column + glyph.width; ++c) {
                // Pixels are packed eight to a byte, leftmost in the highest bit: column 10 is
                // byte 1, shifted right by 5. One set bit settles the row, so the scan then moves
                // to the next.
                if ((bits[c / 8] >> (7 - c % 8) & 1) == 0) continue;
                first = std::min(first, row);
                last = std::max(last, row);
                break;
            }
        }
    }
}

peg::PegRectangle screenRect(CUIFHTMLItem::Point origin, CUIFHTMLItem* item) {
    const CUIFHTMLItem::Point at = item->position();
    // Added in 64 bits, since the sum of two 32-bit coordinates may not fit in 32.
    return peg::PegRectangle::sized(int64_t{origin.x} + at.x, int64_t{origin.y} + at.y, item->width(), item->height());
}

// The y at which block items start: below what the parent holds so far.
int32_t blockTop(CUIFHTMLItem* item, CUIFHTMLItem::Point cursor) {
    // layoutChildren grows the parent after each child, so the parent's height is the lower edge
    // of the earlier siblings. A root has no parent and uses the cursor.
    return item->parent() ? item->parent()->height() : cursor.y;
}

// "x1,y1,x2,y2": four numbers, each saturated to 32 bits (a number beyond its type would leave
// sscanf's result undefined).
bool readCorners(const std::string& text, long (&corners)[4]) {
    const char* at = text.c_str();
    for (int i = 0; i < 4; ++i) {
        // strtoll skips blanks before a number, so "10, 20" reads well, but a blank before the
        // comma fails. On failure the corners read so far stay filled, so callers must heed the
        // result.
        if (i > 0 && *at++ != ',') return false;
        char* end = nullptr;
        const long long number = std::strtoll(at, &end, 0);
        if (end == at) return false;
        corners[i] = static_cast<long>(std::clamp<long long>(number, INT32_MIN, INT32_MAX));
        at = end;
    }
    return true;
}

// Set by pointer moves, cleared by pointer down and read at pointer up, to tell a drag from a tap.
// It is shared by all panels.
bool dragging = false;
CUIFLoadableBitmapProvider* hourglass = nullptr;

IUIFBitmapProvider* hourglassProvider() {
    if (!hourglass) {
        // Made at first use and retained once, so the same provider serves all panels from then
        // on.
        hourglass = new CUIFLoadableBitmapProvider(CUIFHTMLPanel::kHourglass, nullptr);
        hourglass->retain();
        hourglass->setTransparentColor(255, 255, 255);
    }
    return hourglass;
}

}  // namespace

// --- Elements ---

size_t CUIFHTMLPanel::CItemDefault::parse(const char* text, size_t length) {
    // Answers the characters consumed, closing tag included. For a b element around the text hi,
    // the opening tag ends at index 2, the content runs from 3 to 5 and the result is 5 + 4 = 9.
    size_t i = 0;
    while (i < length && isWhite(text[i])) ++i;
    if (i >= length || text[i] != '<') return 0;
    ++i;
    while (i < length && isWhite(text[i])) ++i;
    // An item without a tag name of its own adopts the one in the text. A name that is too long
    // leaves tag_ empty, and the test below then fails because the next character is neither ">"
    // nor a blank.
    if (tag_.empty()) {
        size_t j = i;
        while (text[j] && !isWhite(text[j]) && text[j] != '>') ++j;
        if (text[j] && j - i < kMaxTagName) tag_.assign(text + i, j - i);
    }
    const size_t n = tag_.size();
    // The character after the name must end it, otherwise the item for b would also take br. The
    // length test comes first and keeps the comparison inside the text.
    if (i + n >= length || std::strncmp(text + i, tag_.c_str(), n) != 0 || (text[i + n] != '>' && text[i + n] != ' '))
        return 0;
    size_t close = i + n;
    while (close < length && text[close] && text[close] != '>') ++close;
    if (close >= length || text[close] != '>') return 0;
    if (close > i + n) attributes_.assign(text + i + n, close - (i + n));
    const size_t contentStart = close + 1;
    const std::string closing = "</" + tag_ + ">";
    const char* found = findClosing(text + contentStart, closing);
    size_t contentEnd = 0;
    bool hasContent = false;
    if (found) {
        // The search runs through the whole page, not just the length given here. A closing tag
        // beyond that length belongs outside the enclosing element's content, so this element
        // counts as having none.
        contentEnd = static_cast<size_t>(found - text);
        hasContent = contentEnd < length;
    } else if (tag_ == "html" || tag_ == "body" || tag_ == "li" || tag_ == "ul") {
        // These four may lack a closing tag and then take the remaining text as their content.
        contentEnd = length - 1;
        hasContent = true;
    }
    // Only the opening tag is consumed, so the text after it becomes a sibling instead of a child.
    if (!hasContent) return contentStart;
    size_t pos = contentStart;
    while (pos < contentEnd) {
        while (pos < contentEnd && isWhite(text[pos])) ++pos;
        if (pos >= contentEnd) break;
        size_t used = contentEnd - pos;
        CUIFHTMLItem* item = createFromText(text + pos, used);
        // Happens when no kind accepts the text or the nesting limit is reached. The rest of the
        // content is skipped, yet the element still consumes it, so its siblings parse as usual.
        if (!item) break;
        addChild(item);
        pos += used;
    }
    // For an unclosed element this can exceed length, as no closing tag was there to count. The
    // caller's loop runs only while its position is below the content's end, so it simply stops.
    return contentEnd + closing.size();
}

int32_t CUIFHTMLPanel::CItemDefault::cappedWidth(int32_t width) {
    const std::string value = attribute("width");
    long number = 0;
    if (!readHtmlNumber(value, number)) return width;
    // A percentage refers to the nearest ancestor with a numeric width attribute, not to the room
    // available: "50%" inside width="400" caps at 200. Without such an ancestor the width stays as
    // it is.
    if (value.find('%') != std::string::npos) {
        for (CUIFHTMLItem* up = parent(); up; up = up->parent()) {
            long outer = 0;
            if (!readHtmlNumber(up->attribute("width"), outer)) continue;
            // Both factors are saturated to 32 bits by readHtmlNumber, so the 64-bit product
            // cannot overflow.
            const int64_t capped = int64_t{number} * outer / 100;
            if (capped < width) width = static_cast<int32_t>(std::max<int64_t>(capped, INT32_MIN));
            break;
        }
        return width;
    }
    // The attribute can only narrow the item; a number at or above the available width changes
    // nothing.
    if (number < width) width = static_cast<int32_t>(std::max<long>(number, INT32_MIN));
    return width;
}

CUIFHTMLItem::Point CUIFHTMLPanel::CItemDefault::layout(Point cursor, int32_t width) {
    return layoutChildren(cursor, cappedWidth(width));
}

void CUIFHTMLPanel::CItemDefault::drawBackground(Point origin, CUIFHTMLPanel* panel) {
    const std::string name = attribute("bgcolor");
    if (name.empty()) return;
    // Stays white when the table does not know the name.
    uint32_t colour = 0xFFFFFF;
    namedColour(name, colour);
    const peg::PegRectangle rect = screenRect(origin, this);
    if (!rect.isEmpty()) panel->screenDrawRectangle(rect, {colour, colour, peg::kFillPlain}, 0);
}

void CUIFHTMLPanel::CItemDefault::drawChildren(Point origin, CUIFHTMLPanel* panel) {
    const peg::PegRectangle rect = screenRect(origin, this);
    // One test skips the whole subtree, which works because layout grew this box to cover the
    // children.
    if (!rect.overlaps(panel->clipRect())) return;
    for (CUIFHTMLItem* child : children()) child->draw({rect.left, rect.top}, panel);
}

void CUIFHTMLPanel::CItemDefault::draw(Point origin, CUIFHTMLPanel* panel) {
    drawBackground(origin, panel);
    drawChildren(origin, panel);
}

// --- Text ---

CUIFHTMLPanel::CItemText::~CItemText() {
    // Undoes the retain and the registration made in model(); a model left observed would later
    // notify a deleted item.
    for (auto& [name, model] : models_) {
        model->removeObserver(this);
        model->release();
    }
}

size_t CUIFHTMLPanel::CItemText::parse(const char* text, size_t length) {
    size_t run = 0;
    while (run < length && text[run] && text[run] != '<') ++run;
    if (run == 0) return 0;
    text_.clear();
    for (size_t i = 0; i < run; ++i) {
        // Numeric references, which begin with "&#", are copied unchanged, as are names the table
        // lacks.
        if (text[i] == '&' && (i + 1 >= run || text[i + 1] != '#')) {
            bool replaced = false;
            for (const Entity& entity : kEntities) {
                const size_t n = std::strlen(entity.text);
                if (i + n <= run && std::strncmp(text + i, entity.text, n) == 0) {
                    text_.push_back(static_cast<char>(entity.byte));
                    // The loop itself adds the last step. In "a&lt;b" the entity starts at 1 and
                    // has 4 characters, so i becomes 4 and the next round reads the b at 5.
                    i += n - 1;
                    replaced = true;
                    break;
                }
            }
            if (replaced) continue;
        }
        text_.push_back(text[i]);
    }
    // Counts the source characters, not the decoded ones, since the caller advances through the
    // source with it.
    return run;
}

CUIFHTMLItem::Point CUIFHTMLPanel::CItemText::layout(Point cursor, int32_t width) {
    if (!text_.empty()) {
        CUIFColor colour;
        const peg::PegFont* font = fontOf(this, colour);
        // Room from the cursor to the right margin: at x 30 with width 200 the text gets 170.
        int32_t w = width - cursor.x;
        int32_t h = 0;
        lines_.clear();
        if (wrapText(text_.c_str(), font, w, h, lines_) && !lines_.empty()) {
            setWidth(w);
        } else {
            // When wrapping yields nothing, the text stays one line of its full width, even past
            // the margin.
            lines_.assign(1, text_);
            setWidth(textWidth(text_.c_str(), font));
        }
        // draw divides this height by the number of lines to get the step back, so the two must
        // stay in keeping.
        setHeight(static_cast<int32_t>(lines_.size()) * lineHeight(font));
    }
    // With the width set and no children, the base answers the point just right of the text: from
    // x 30 with width 50, the next sibling starts at 80 on the same y.
    return layoutChildren(cursor, width);
}

CUIFValueModel* CUIFHTMLPanel::CItemText::model(const std::string& name) {
    auto it = models_.find(name);
    if (it != models_.end()) return it->second;
    IUIFBitmapStreamFactory* factory = getBitmapStreamFactory();
    CUIFValueModel* found = factory ? factory->parameterModel(name.c_str()) : nullptr;
    if (found) {
        // Retained and observed once per name, since later calls find it in models_; the
        // destructor relies on this pairing. A name without a model is not stored, so it is looked
        // up again at the next draw.
        found->retain();
        found->addObserver(this);
        models_[name] = found;
    }
    return found;
}

std::string CUIFHTMLPanel::CItemText::substitute(const std::string& line) {
    if (line.find('$') == std::string::npos) return line;
    std::string out;
    size_t i = 0;
    while (i < line.size()) {
        if (line[i] == '$' && i + 1 < line.size() && line[i + 1] == '$') {
            bool done = false;
            // Each later "$$" is tried as the end of the name until a model answers to it. With a
            // model t showing 20, "Now $$t$$ C" becomes "Now 20 C"; without one, "$$t$$" comes out
            // as "$t$".
            for (size_t close = line.find("$$", i + 2); close != std::string::npos;
                 close = line.find("$$", close + 2)) {
                const std::string name = line.substr(i + 2, close - i - 2);
                if (name.empty()) continue;
                if (CUIFValueModel* found = model(name)) {
                    if (IUIFTextProvider* text = found->textProvider()) {
                        // Held while its text is copied. A null text adds nothing, but the
                        // placeholder still disappears, as it does for a model without a text
                        // provider.
                        text->retain();
                        if (const char* shown = text->text()) out += shown;
                        text->release();
                    }
                    i = close + 2;
                    done = true;
                    break;
                }
            }
            if (done) continue;
            ++i;  // the first "$" of the pair is dropped
        }
        out.push_back(line[i]);
        ++i;
    }
    return out;
}

void CUIFHTMLPanel::CItemText::draw(Point origin, CUIFHTMLPanel* panel) {
    // Kept so that modelChanged knows which panel to repaint.
    panel_ = panel;
    const peg::PegRectangle rect = screenRect(origin, this);
    if (text_.empty() || lines_.empty() || !rect.overlaps(panel->clipRect())) return;
    // The test above has ruled out an empty lines_, so this cannot divide by zero.
    const int32_t step = height() / static_cast<int32_t>(lines_.size());
    CUIFColor colour;
    const peg::PegFont* font = fontOf(this, colour);
    // Only the direct parent is asked, so text in a further element within the link gets no
    // underline.
    const bool underline = parent() && !parent()->attribute("href").empty();
    const peg::PegColourSet set{colour.packed() & 0xFFFFFF, colour.packed() & 0xFFFFFF, peg::kFillNone};
    // Only whole lines show: one whose letters the panel's visible part cuts at its top or foot is
    // left out until scrolling brings it in whole (unless not even one line fits).
    const peg::PegRectangle& shown = panel->clipRect();
    const bool wholeLines = shown.height() >= step;
    int32_t y = rect.top;
    for (const std::string& line : lines_) {
        const std::string drawn = substitute(line);
        bool cut = false;
        // The glyph rows are examined only for lines whose box crosses an edge. With y 95, a step
        // of 20 and the bottom at 110, ink down to row 14 ends at 109 and is drawn, while ink down
        // to row 17 would reach 112 and is not.
        if (wholeLines && (y < shown.top || y + step - 1 > shown.bottom)) {
            int32_t first = 0, last = -1;
            inkedRows(drawn, font, first, last);
            cut = first <= last && (y + first < shown.top || y + last > shown.bottom);
        }
        if (!cut) {
            panel->drawTextString(drawn.c_str(), peg::PegPoint::of(rect.left, y), set, font);
            if (underline) screenDrawLine(panel, rect.left, y + step - 2, rect.left + width(), y + step - 2, set, 1);
        }
        y += step;
    }
}

void CUIFHTMLPanel::CItemText::modelChanged() {
    // draw fetches the new value by way of substitute; the line breaks found by layout stay.
    // Before the first draw there is no panel and nothing to repaint.
    if (panel_) panel_->invalidate(false);
}

// --- Images ---

CUIFHTMLPanel::CItemImg::~CItemImg() {
    // Withdraws what draw registered while provider_ is still held.
    unregisterBitmaps(this, nullptr);
    exchangeRetained(provider_, static_cast<IUIFBitmapProvider*>(nullptr));
}

size_t CUIFHTMLPanel::CItemImg::parse(const char* text, size_t length) {
    const size_t used = CItemDefault::parse(text, length);
    if (used == 0) return 0;
    std::string source = attribute("src");
    if (source.empty()) return used;
    const size_t slash = source.rfind('/');
    // The folder and a three-letter extension are cut off: "img/home.gif" becomes "home" and is
    // requested as "language::home". A longer extension such as ".jpeg" stays.
    if (slash != std::string::npos) source.erase(0, slash + 1);
    if (source.size() > 3 && source[source.size() - 4] == '.') source.resize(source.size() - 4);
    auto* provider = new CUIFLoadableBitmapProvider(("language::" + source).c_str(), nullptr);
    provider->setTransparentColor(255, 255, 255);
    exchangeRetained(provider_, static_cast<IUIFBitmapProvider*>(provider));
    return used;
}

CUIFHTMLItem::Point CUIFHTMLPanel::CItemImg::layout(Point cursor, int32_t width) {
    if (provider_) {
        // The size must be set before the base layout, which starts from the item's own width when
        // it places what follows. Without a bitmap the item keeps the size it had.
        if (const peg::PegBitmap* bitmap = provider_->pegBitmap()) {
            setWidth(bitmap->width);
            setHeight(bitmap->height);
        }
    }
    return CItemDefault::layout(cursor, width);
}

void CUIFHTMLPanel::CItemImg::draw(Point origin, CUIFHTMLPanel* panel) {
    const peg::PegRectangle rect = screenRect(origin, this);
    if (provider_ && provider_->pegBitmap() && rect.overlaps(panel->clipRect())) {
        provider_->draw(panel, CUIFAlignment(), 0, rect, nullptr);
        // Done when the image is drawn within the clip area; the destructor takes it back.
        registerBitmap(this, provider_);
    }
    CItemDefault::draw(origin, panel);
}

bool CUIFHTMLPanel::CItemImg::click(Point) {
    toggleAnimations(this, nullptr);
    // Answering true ends the panel's handling of the tap, so no enclosing link is looked for.
    return true;
}

bool CUIFHTMLPanel::CItemImg::drag(bool pressed, Point, int32_t dx, int32_t) {
    // A false answer lets the panel scroll instead.
    return pressed && pointerDragged(this, nullptr, pressed, dx);
}

void CUIFHTMLPanel::CItemImg::bitmapChanged(IUIFBitmapProvider*) {
    // drawBitmaps places the root at the client area's corner, so the sum up to the root is the
    // place where the image was drawn.
    const Point at = absolutePosition();
    CUIFWidget::invalidateArea(peg::PegRectangle::sized(at.x, at.y, width(), height()));
}

// --- Blocks ---

CUIFHTMLItem::Point CUIFHTMLPanel::CItemBR::layout(Point, int32_t width) {
    // A root has no parent to measure, and the block positions below depend on the parent's
    // height.
    if (!parent()) return {};
    const Point end = CItemDefault::layout({0, parent()->height()}, width);
    (void)end;
    // The next sibling starts at the left edge, beneath this item.
    return {0, position().y + height()};
}

CUIFHTMLItem::Point CUIFHTMLPanel::CItemP::layout(Point, int32_t width) {
    if (!parent()) return {};
    // Leaves 10 above the content, and the next line adds 10 below. With the parent at 40 and
    // content 20 high, the paragraph sits at 50, is 30 high and the next item starts at 80. The
    // height is added to, so a tree must be laid out only once.
    CItemDefault::layout({0, parent()->height() + 10}, width);
    setHeight(height() + 10);
    return {0, position().y + height()};
}

CUIFHTMLItem::Point CUIFHTMLPanel::CItemUL::layout(Point cursor, int32_t width) {
    return CItemDefault::layout({0, blockTop(this, cursor)}, width);
}

CUIFHTMLItem::Point CUIFHTMLPanel::CItemLI::layout(Point cursor, int32_t width) {
    CUIFColor colour;
    // The indent follows the item's font and is kept for draw, which places the bullet and the
    // content by it.
    indent_ = textWidth("ooooo", fontOf(this, colour));
    const Point at{0, blockTop(this, cursor)};
    if (children().empty()) {
        setWidth(indent_);
        return CItemDefault::layout(at, width);
    }
    // The children are placed as if there were no indent and draw moves them right by it. So they
    // get that much less room, 165 of 200 for an indent of 35, and the item's width is increased
    // by the same amount afterwards.
    CItemDefault::layout(at, width - indent_);
    setWidth(CUIFHTMLItem::width() + indent_);
    return {0, position().y + height()};
}

void CUIFHTMLPanel::CItemLI::draw(Point origin, CUIFHTMLPanel* panel) {
    const peg::PegRectangle rect = screenRect(origin, this);
    // The bullet scales with the indent: 36 gives a side of 7, placed 18 from the left and 6 from
    // the top.
    const int32_t side = indent_ / 6 + 1;
    const peg::PegRectangle bullet =
        peg::PegRectangle::sized(int64_t{rect.left} + indent_ / 2, int64_t{rect.top} + indent_ / 6, side, side);
    const std::string type = attribute("type");
    if (type == "square")
        panel->screenDrawRectangle(bullet, {0, 0, peg::kFillPlain}, 0);
    else if (type == "circle")
        panel->screenDrawEllipse(bullet, {0, 0, peg::kFillNone}, 1);
    else
        panel->screenDrawEllipse(bullet, {0, 0, peg::kFillPlain}, 1);
    CItemDefault::draw({origin.x + indent_, origin.y}, panel);
}

CUIFHTMLItem::Point CUIFHTMLPanel::CItemTable::layout(Point cursor, int32_t width) {
    long number = 0;
    if (readHtmlNumber(attribute("width"), number) && number < width)
        width = static_cast<int32_t>(std::max<long>(number, INT32_MIN));
    CItemDefault::layout({0, blockTop(this, cursor)}, width);
    // Whatever follows the table begins a new line at the left edge, wherever the last row's
    // cursor ended.
    return {0, position().y + height()};
}

CUIFHTMLItem::Point CUIFHTMLPanel::CItemTR::layout(Point cursor, int32_t width) {
    CItemDefault::layout({0, blockTop(this, cursor)}, width);
    // The row's height is known only after all cells are laid out; stretching them to it makes
    // their backgrounds fill the row.
    for (CUIFHTMLItem* cell : children()) cell->setHeight(height());
    return {0, position().y + height()};
}

// --- Fonts ---

int32_t CUIFHTMLPanel::CItemB::font(CUIFColor& colour, bool) { return CUIFHTMLItem::font(colour, true); }

int32_t CUIFHTMLPanel::CItemA::font(CUIFColor& colour, bool bold) {
    // The ancestors are asked first because they may set a colour too, which the link colour must
    // then replace.
    const int32_t number = CUIFHTMLItem::font(colour, bold);
    colour.setPacked(0x0000FF);
    return number;
}

// The parent is not asked, so an enclosing element's colour and bold setting do not reach text
// inside this one.
int32_t CUIFHTMLPanel::CItemFont::font(CUIFColor& colour, bool bold) {
    const std::string name = attribute("color");
    if (!name.empty()) {
        uint32_t packed = 0x000000;
        namedColour(name, packed);
        colour.setPacked(packed);
    }
    // Bold overrides the size attribute. Otherwise sizes 0 to 7 map to font numbers 1, 3, 5 and 6,
    // and a missing or other size gives 3.
    if (bold) return 4;
    long size = 0;
    if (!readHtmlNumber(attribute("size"), size)) return 3;
    switch (size) {
        case 0:
        case 1:
        case 2:
            return 1;
        case 3:
            return 3;
        case 4:
        case 5:
            return 5;
        case 6:
        case 7:
            return 6;
        default:
            return 3;
    }
}

// --- Image maps ---

void CUIFHTMLPanel::CItemMap::resolve() {
    // The id takes precedence over the name. Only siblings are searched, and the first whose
    // usemap equals "#" plus that name is bound; without a match bound_ keeps its value.
    std::string name = attribute("id");
    if (name.empty()) name = attribute("name");
    if (name.empty() || !parent()) return;
    const std::string wanted = "#" + name;
    // Maps never bind to maps (themselves included): a map takes its place from what it binds.
    for (CUIFHTMLItem* sibling : parent()->children()) {
        if (dynamic_cast<CItemMap*>(sibling)) continue;
        if (sibling->attribute("usemap") == wanted) {
            bound_ = sibling;
            return;
        }
    }
}

size_t CUIFHTMLPanel::CItemArea::parse(const char* text, size_t length) {
    const size_t used = CItemDefault::parse(text, length);
    if (used == 0) return 0;
    long corners[4];
    // Only rectangles with four readable corners get a place and size: "10,20,110,60" gives
    // position 10,20 and 100 by 40. Other shapes are still consumed but stay as they were.
    if (attribute("shape") == "rect" && readCorners(attribute("coords"), corners)) {
        // Limited to 16 bits before subtracting, so that the differences fit in 32 bits.
        auto clamp = [](long v) { return static_cast<int32_t>(std::clamp<long>(v, -32768, 32767)); };
        setPosition({clamp(corners[0]), clamp(corners[1])});
        setWidth(clamp(corners[2]) - clamp(corners[0]));
        setHeight(clamp(corners[3]) - clamp(corners[1]));
    }
    return used;
}

// --- History items ---

CUIFHTMLPanel::CScrollHistoryItem::CScrollHistoryItem(CUIFHTMLPanel* panel, CUIFButton* button, uint8_t direction)
    : direction_(direction), button_(button), panel_(panel) {
    TQX_CHECK_AS(panel != nullptr && button != nullptr, kHtmlSource);
    button->addAction(this);
}

void CUIFHTMLPanel::CScrollHistoryItem::perform(peg::PegThing*) {
    if (!panel_) return;
    // Direction 1 stands for back, anything else for forward; setBackButton passes 1 and
    // setForwardButton 0.
    if (direction_ == 1)
        panel_->goBack();
    else
        panel_->goForward();
}

void CUIFHTMLPanel::CScrollHistoryItem::updateButton() {
    if (!panel_ || !button_->presentationModel()) return;
    CUIFPresentationModel* model = button_->presentationModel();
    // The buttons show or hide as a pair: both vanish when there is nowhere to go, and otherwise
    // both are visible with the useless one disabled.
    if (!panel_->canGoBack() && !panel_->canGoForward()) {
        model->setVisible(false);
        return;
    }
    model->setVisible(true);
    model->setEnabled(direction_ == 1 ? panel_->canGoBack() : panel_->canGoForward());
}

// --- Panel ---

CUIFHTMLPanel::CUIFHTMLPanel(int16_t x, int16_t y, int16_t width, int16_t height, uint16_t id, uint16_t style)
    : CUIFPanel(x, y, width, height, id, style), minimumHeight_(height) {}

// The initial height is kept as the minimum, below which a short or missing page does not shrink
// the panel.
CUIFHTMLPanel::CUIFHTMLPanel(int16_t x, int16_t y, int16_t width, int16_t height, CUIFPresentationModel* model,
                             uint16_t id, uint16_t style)
    : CUIFPanel(x, y, width, height, model, id, style), minimumHeight_(height) {
    addVisualAspect(new CUIFVisualAspect(0));
}

CUIFHTMLPanel::~CUIFHTMLPanel() {
    deleteRoot();
    for (CScrollHistoryItem** item : {&back_, &forward_}) {
        // Detached while the panel still holds the item, before its reference is given up.
        if (*item) (*item)->detach();
        exchangeRetained(*item, static_cast<CScrollHistoryItem*>(nullptr));
    }
}

void CUIFHTMLPanel::initPrototypes() {
    // The prototype list is shared by all panels, and a second registration would only add
    // duplicates.
    if (CUIFHTMLItem::hasPrototypes()) return;
    // Order matters, as the first kind to accept the text wins. The CItemDefault without a name
    // adopts any tag, so it must come after the specific elements. CItemText takes runs that do
    // not begin with "<".
    for (CUIFHTMLItem* item : std::initializer_list<CUIFHTMLItem*>{
             new CItemDefault("!"), new CItemImg, new CItemMap, new CItemArea, new CItemBR, new CItemLI, new CItemUL,
             new CItemTable, new CItemTR, new CItemFont, new CItemP, new CItemB, new CItemA, new CItemDefault,
             new CItemText})
        CUIFHTMLItem::registerPrototype(item);
}

void CUIFHTMLPanel::deleteRoot() {
    delete root_;
    // Null is the signal for computeClientRect to load and parse the current page.
    root_ = nullptr;
}

void CUIFHTMLPanel::updateHistoryButtons() {
    if (back_) back_->updateButton();
    if (forward_) forward_->updateButton();
}

std::string CUIFHTMLPanel::pageNameOf(const char* name) {
    std::string normalised = name;
    // "help/start" becomes "start.htm", while "help/start.html" keeps its extension and becomes
    // "start.html".
    if (normalised.find('.') == std::string::npos) normalised += ".htm";
    const size_t slash = normalised.rfind('/');
    if (slash != std::string::npos) normalised.erase(0, slash + 1);
    return normalised;
}

int32_t CUIFHTMLPanel::pageHeight(const char* name, int32_t width) {
    IUIFBitmapStreamFactory* factory = getBitmapStreamFactory();
    if (!factory || !name || !*name || width <= 0) return 0;
    const char* text = factory->openPage(pageNameOf(name).c_str());
    if (!text) return 0;
    const std::string page = text;
    size_t length = page.size();
    initPrototypes();
    // Measures on a separate tree that is deleted again, so the page shown, its history and the
    // panel's height stay untouched.
    CUIFHTMLItem* root = CUIFHTMLItem::createFromText(page.c_str(), length);
    if (!root) return 0;
    root->layout({0, 0}, width);
    root->resolve();
    const int32_t height = root->height();
    delete root;
    return height;
}

void CUIFHTMLPanel::openPage(const char* name, bool record) {
    if (!name || !*name) return;
    const std::string normalised = pageNameOf(name);
    // Opening the current page again neither reloads it nor adds to the history. Callers that want
    // a reload clear page_ first.
    if (normalised == page_) return;
    page_ = normalised;
    if (record) {
        // Opening a page after going back discards the pages ahead: from a, b, c at index 0,
        // opening d leaves a, d at index 1.
        if (index_ + 1 < static_cast<int32_t>(history_.size()))
            history_.erase(history_.begin() + (index_ + 1), history_.end());
        history_.push_back(page_);
        index_ = static_cast<int32_t>(history_.size()) - 1;
        updateHistoryButtons();
    }
    initPrototypes();
    deleteRoot();
    // While the panel is not visible, only the name is kept; the page is parsed when
    // computeClientRect is next called.
    if (hasStatus(peg::kStatusVisible) && isVisible()) {
        computeClientRect();
        modelChanged();
    }
}

void CUIFHTMLPanel::setForwardButton(CUIFButton* button) {
    if (forward_) forward_->detach();
    exchangeRetained(forward_, new CScrollHistoryItem(this, button, 0));
    forward_->updateButton();
}

void CUIFHTMLPanel::setBackButton(CUIFButton* button) {
    if (back_) back_->detach();
    exchangeRetained(back_, new CScrollHistoryItem(this, button, 1));
    back_->updateButton();
}

void CUIFHTMLPanel::goForward() {
    if (!canGoForward()) return;
    const std::string next = history_[static_cast<size_t>(index_ + 1)];
    // With false, openPage leaves the history and the index alone, so the index moves here and the
    // buttons are updated after it.
    openPage(next.c_str(), false);
    ++index_;
    updateHistoryButtons();
}

void CUIFHTMLPanel::goBack() {
    if (!canGoBack()) return;
    const std::string previous = history_[static_cast<size_t>(index_ - 1)];
    openPage(previous.c_str(), false);
    --index_;
    updateHistoryButtons();
}

void CUIFHTMLPanel::clearHistory() {
    history_.clear();
    // The page on view stays; the next recorded one becomes entry 0.
    index_ = -1;
    updateHistoryButtons();
}

void CUIFHTMLPanel::computeClientRect() {
    IUIFBitmapStreamFactory* factory = getBitmapStreamFactory();
    if (!root_ && factory && !page_.empty()) {
        const char* text = factory->openPage(page_.c_str());
        // root_ stays null on failure, so each later call tries the source again.
        if (!text) {
            auto writer = trace.writer(TCSI::TL_WARNING, TCSI::TC_DEFAULT);
            if (BTI::ITypedWriter* w = writer.get()) *w << "Failed to load HTM-Page: " << page_.c_str();
        } else {
            const std::string page = text;  // the source's text may go with the next page
            size_t length = page.size();
            root_ = CUIFHTMLItem::createFromText(page.c_str(), length);
        }
        if (root_ && client_.width() > 0) {
            root_->layout({0, 0}, client_.width());
            root_->resolve();
            // Held between the minimum and the largest 16-bit value, so the cast cannot wrap on a
            // very long page. This happens before the base class does its own computation.
            setHeight(static_cast<int16_t>(std::clamp<int32_t>(root_->height(), minimumHeight_, INT16_MAX)));
        } else if (!root_) {
            setHeight(minimumHeight_);  // nothing to show: an empty panel of its minimum height
        }
    }
    CUIFPanel::computeClientRect();
}

void CUIFHTMLPanel::drawBitmaps() {
    if (root_) {
        // Set at every draw, because the client area may have moved. hitTest and absolutePosition
        // then work in the same coordinates as the drawing.
        root_->setPosition({client_.left, client_.top});
        root_->draw({0, 0}, this);
    }
    // A mark of 0,0 means none; otherwise the bitmap is centred on it.
    if (linkMark_.x > 0 && linkMark_.y > 0) {
        if (const peg::PegBitmap* bitmap = hourglassProvider()->pegBitmap()) {
            screenDrawBitmap(
                this, peg::PegPoint::of(linkMark_.x - bitmap->width / 2, linkMark_.y - bitmap->height / 2).packed(),
                bitmap, false);
        }
    }
}

void CUIFHTMLPanel::followLink(CUIFHTMLItem* link, const std::string& href) {
    notifyPressObservers(this);
    const CUIFHTMLItem::Point at = link->absolutePosition();
    linkMark_ = peg::PegPoint::of(int64_t{at.x} + link->width() / 2, int64_t{at.y} + link->height() / 2);
    invalidate(true);
    // The mark applies to the invalidate call above alone, so later draws show no hourglass.
    linkMark_ = {};
    // Text after the script prefix is handed to the factory and the current page stays open; any
    // other target is opened as a page and recorded.
    const size_t script = href.find("script://");
    if (script != std::string::npos) {
        if (IUIFBitmapStreamFactory* factory = getBitmapStreamFactory())
            factory->runScript(href.c_str() + script + std::strlen("script://"));
        invalidate(false);
        return;
    }
    openPage(href.c_str(), true);
}

int32_t CUIFHTMLPanel::message(const peg::PegMessage& message) {
    switch (message.type) {
        case peg::kMsgHide: {
            const int32_t result = CUIFPanel::message(message);
            deleteRoot();
            // Hiding returns the panel to its first page: a history of a, b, c shrinks to a. The
            // name is copied since the history is cleared next, and page_ must be empty or
            // openPage would ignore a page already current.
            const std::string keep = history_.empty() ? page_ : history_.front();
            page_.clear();
            history_.clear();
            index_ = -1;
            openPage(keep.c_str(), true);
            return result;
        }
        case peg::kMsgShow:
            if (CUIFPresentationModel* model = presentationModel()) {
                if (IUIFTextProvider* text = model->textProvider()) {
                    // Held until openPage has used the text. Each showing starts a fresh history
                    // from the model's page, before the base class handles the message.
                    text->retain();
                    history_.clear();
                    index_ = -1;
                    page_.clear();
                    openPage(text->text(), true);
                    text->release();
                }
            }
            return CUIFPanel::message(message);
        case peg::kMsgPointerMove:
            if (message.data != 0 && root_) {
                const CUIFHTMLItem::Point at{message.point.x, message.point.y};
                CUIFHTMLItem* hit = root_->hitTest(at);
                const int32_t dy = message.user[1];
                // The item under the pointer gets the movement first; the panel scrolls only when
                // there is none or it declines.
                if (!hit || !hit->drag(true, at, message.user[0], dy)) {
                    CUIFValueModel* scroll = scrollModel();
                    // Moving down lowers the value, so the page follows the pointer: from 100, a
                    // dy of 30 gives 70, kept within the model's range.
                    float value = scroll->value() - static_cast<float>(dy);
                    value = std::min(value, scroll->maximum());
                    value = std::max(value, scroll->minimum());
                    scroll->setValue(value);
                }
                // A single vertical step of more than 5 marks a drag, which lasts until the next
                // pointer down; smaller tremors still count as a tap.
                dragging = dragging || dy > 5 || dy < -5;
            }
            return 0;
        case peg::kMsgPointerDown:
            dragging = false;
            return 0;
        case peg::kMsgPointerUp:
            // The end of a drag must not click an item or follow a link.
            if (dragging) return 0;
            if (root_) {
                const CUIFHTMLItem::Point at{message.point.x, message.point.y};
                CUIFHTMLItem* hit = root_->hitTest(at);
                if (hit && hit->click(at)) return 0;
                // The hit is the deepest item, usually the text, while the href sits on an element
                // around it.
                for (CUIFHTMLItem* item = hit; item; item = item->parent()) {
                    // A copy, not a reference into the item: followLink may open a page, which
                    // deletes the whole tree. For the same reason the code returns right after it
                    // without touching item.
                    const std::string href = item->attribute("href");
                    if (!href.empty()) {
                        followLink(item, href);
                        return 0;
                    }
                }
            }
            // Last: the handler may open another page.
            if (plainTap_) plainTap_(message.point);
            return 0;
        default:
            return CUIFPanel::message(message);
    }
}

}  // namespace UIF
