#include "uickelto2/cuiactioncontexthelp.h"

#include <algorithm>
#include <cstdlib>
#include <functional>

#include "fatal/assertionfailed.h"
#include "peg/pegfont.h"
#include "peg/pegkit.h"
#include "peg/pegscreen.h"
#include "uici/imiemapaction.h"
#include "uickelto2/uikelto2looks.h"
#include "uickelto2/uikelto2screen.h"
#include "uif/cuifactionbutton.h"
#include "uif/cuifalignment.h"
#include "uif/cuifbitmapdescriptor.h"
#include "uif/cuifcarddeck.h"
#include "uif/cuifclickable.h"
#include "uif/cuifcolor.h"
#include "uif/cuifcontexthelpdialog.h"
#include "uif/cuifdefaultvaluemodel.h"
#include "uif/cuifhtmlpanel.h"
#include "uif/cuifloadablebitmapprovider.h"
#include "uif/cuifpanel.h"
#include "uif/cuifsimpletextprovider.h"
#include "uif/cuiftextdescriptor.h"
#include "uif/cuifvisuallook.h"
#include "uif/iuiffontprovider.h"

namespace UICKelto2 {

namespace {

using UIF::CUIFAlignment;
using UIF::CUIFVisualAspect;

const CUIFAlignment kCentred{1, 0, 1, 0, 0};

CUIFVisualAspect* frameOff(UIF::CUIFWidget* widget, int32_t state) {
    CUIFVisualAspect* aspect = widget->visualAspect(state);
    aspect->frameKind() = CUIFVisualAspect::kFrameNone;
    return aspect;
}

// Frame off and an empty black caption in the default font.
void emptyCaption(UIF::CUIFWidget* widget) {
    frameOff(widget, 0)->caption()->set(nullptr, kCentred, UIF::CUIFColor(0, 0, 0, 0), UIF::getFont(3));
}

// A paging button: its picture by state (normal, disabled, pressed, pressed and disabled).
UIF::CUIFActionButton* pagingButton(int16_t x, int16_t y, const char* normal, const char* disabled,
                                    const char* pressed) {
    auto* button = new UIF::CUIFActionButton(x, y, 64, 64, 0, 0);
    button->setStyleName("scroll");
    button->setRepeatMode(UIF::CUIFClickable::kRepeatAuto);
    background(frameOff(button, 0), normal);
    background(button->visualAspect(1), disabled);
    background(frameOff(button, 2), pressed);
    background(button->visualAspect(3), disabled);
    return button;
}

}  // namespace

CUIActionContextHelp::CWinContextHelp::CWinContextHelp(UICI::IMIEMapAction* encoderActionMap)
    : encoderActionMap_(encoderActionMap) {
    build();
    helpModel()->addObserver(this);
}

CUIActionContextHelp::CWinContextHelp::~CWinContextHelp() { helpModel()->removeObserver(this); }

// A shown page card opens each new page at once, its history starting again as when the card is
// shown (which takes the page from the model).
void CUIActionContextHelp::CWinContextHelp::modelChanged() {
    const char* page = helpModel()->page();
    if (html_ == nullptr || page == nullptr || !html_->hasStatus(peg::kStatusVisible)) return;
    if (UIF::CUIFHTMLPanel::pageNameOf(page) == html_->page()) return;
    html_->clearHistory();
    html_->openPage(page, true);
}

void CUIActionContextHelp::CWinContextHelp::build() {
    root_ = new UIF::CUIFPanel(0, 0, 800, 480, 0, 0);
    root_->addStatus(peg::kStatusStaysInFront);
    frameOff(root_, 0);

    UIF::CUIFDefaultValueModel* cards = pageModel();
    cards->setMaximum(cards->minimum() + 1);
    auto* deck = new UIF::CUIFCardDeck(0, 0, 800, 480, cards, 0, 0);
    deck->addStatus(peg::kStatusStaysInFront);
    emptyCaption(deck);
    root_->add(deck, false);

    auto* intro = new UIF::CUIFPanel(0, 0, 800, 480, 0, 0);
    background(frameOff(intro, 0), "PANELMAINMENUHELPNORMAL");
    deck->addCard(intro);

    auto* page = new UIF::CUIFPanel(0, 0, 800, 480, 0, 0);
    page->addStatus(peg::kStatusStaysInFront);
    frameOff(page, 0)->icon()->setBitmap(namedBitmap("PANELMAINMENUHELPLIGHTNORMAL"), kCentred);
    deck->addCard(page);

    // The sheet that carries the page: a light face of its own, drawn at whatever size its place
    // gives it; the rest of the screen stays in sight around it.
    const peg::PegRectangle at = sheetFor(peg::PegPoint{0, 0});
    sheet_ = new UIF::CUIFPanel(at.left, at.top, at.width(), at.height(), 0, 0);
    sheet_->addStatus(peg::kStatusStaysInFront);
    CUIFVisualAspect* face = sheet_->visualAspect(0);
    face->frameKind() = CUIFVisualAspect::kFrameRounded;
    face->fillColor().setPacked(0xECF0F4);
    face->frameColor().setPacked(0x5A6E82);
    page->add(sheet_, false);

    text_ = new UIF::CUIFPanel(kSheetMargin, kSheetMargin, kTextWidth, at.height() - 2 * kSheetMargin, 0, 0);
    text_->addStatus(peg::kStatusStaysInFront);
    frameOff(text_, 0);
    sheet_->add(text_, false);

    // No shorter than the shortest sheet's text: a page that needs less leaves the rest blank.
    auto* html = new UIF::CUIFHTMLPanel(0, 0, kTextWidth, kSheetFewest - 2 * kSheetMargin, helpModel(), 0, 0);
    html_ = html;
    emptyCaption(html);
    if (encoderActionMap_ != nullptr) {
        html->addShowAction(encoderActionMap_->createPushValueAction(kKnobSlow, html->scrollModel(), 0, 20));
        html->addShowAction(encoderActionMap_->createPushValueAction(kKnobFast, html->scrollModel(), 0, 40));
        html->addHideAction(encoderActionMap_->createPopAction(kKnobSlow));
        html->addHideAction(encoderActionMap_->createPopAction(kKnobFast));
    }
    // A tap on the page's text that follows no link asks for the element beneath, as a touch
    // beside the text does: every element can be asked while the help stays open.
    html->setPlainTapHandler([this](const peg::PegPoint& point) {
        if (auto* dialog = dynamic_cast<UIF::CUIFContextHelpDialog*>(root_->parent())) dialog->askAt(point);
    });
    text_->add(html, false);

    // The buttons in a column at the sheet's right edge: close at the top, the paging at the bottom.
    previous_ = pagingButton(0, 0, "BUTTONPAGINGTUTORIALPREVNORMAL", "BUTTONPAGINGTUTORIALPREVDISABLED",
                             "BUTTONPAGINGTUTORIALPREVPRESSED");
    sheet_->add(previous_, false);
    html->setForwardButton(previous_);
    next_ = pagingButton(0, 0, "BUTTONPAGINGTUTORIALNEXTNORMAL", "BUTTONPAGINGTUTORIALNEXTDISABLED",
                         "BUTTONPAGINGTUTORIALNEXTPRESSED");
    sheet_->add(next_, false);
    html->setBackButton(next_);

    close_ = new UIF::CUIFActionButton(0, 0, 67, 69, 0, 0);
    background(frameOff(close_, 0), "BUTTONPANELCLOSENORMAL");
    frameOff(close_, 2);
    CUIFVisualAspect* alert = frameOff(close_, 4);
    background(alert, "BACK", Place{1, 0, 0, 0, 1});
    alert->icon()->setBitmap(namedBitmap("I_SMALL_ALERT"), kCentred);
    background(frameOff(close_, 6), "BUTTONPANELCLOSEPRESSED");
    close_->addAction(closeAction());
    UIF::CUIFClickable::clearClickOnPress(close_);
    sheet_->add(close_, false);
    buttons_ = {previous_, next_, close_};
    place(at);

    // The hint on its tab, over both cards; it takes its place once the screen beneath is known.
    const peg::PegRectangle home = tabAtHome();
    tab_ = new UIF::CUIFPanel(home.left, home.top, home.width(), home.height(), 0, 0);
    tab_->addStatus(peg::kStatusStaysInFront);
    CUIFVisualAspect* tabFace = tab_->visualAspect(0);
    tabFace->frameKind() = CUIFVisualAspect::kFrameRounded;
    tabFace->fillColor().setPacked(0xF6F8FA);
    tabFace->frameColor().setPacked(0x405468);
    // A line of its own for each line of the hint, so that each is drawn as it is.
    const int16_t lineHeight = static_cast<int16_t>((home.height() - 2 * kTabMarginY) / kHintLines.size());
    for (size_t i = 0; i < kHintLines.size(); ++i) {
        auto* line = new UIF::CUIFPanel(kTabMarginX, static_cast<int16_t>(kTabMarginY + i * lineHeight),
                                        static_cast<int16_t>(home.width() - 2 * kTabMarginX), lineHeight, 0, 0);
        frameOff(line, 0)->caption()->set(new UIF::CUIFSimpleTextProvider(kHintLines[i], false), kCentred,
                                          UIF::CUIFColor(0x1E, 0x2A, 0x36, 0), UIF::getFont(kHintFont));
        tab_->add(line, false);
    }
    root_->add(tab_, false);
}

void CUIActionContextHelp::CWinContextHelp::place(const peg::PegRectangle& at) {
    const auto width = static_cast<int16_t>(at.width());
    const auto height = static_cast<int16_t>(at.height());
    sheet_->setPosition({at.left, at.top});
    sheet_->setWidth(width);
    sheet_->setHeight(height);
    text_->setHeight(static_cast<int16_t>(height - 2 * kSheetMargin));
    previous_->setPosition({static_cast<int16_t>(width - 70), static_cast<int16_t>(height - 76)});
    next_->setPosition({static_cast<int16_t>(width - 70), static_cast<int16_t>(height - 149)});
    close_->setPosition({static_cast<int16_t>(width - 71), 4});
}

peg::PegRectangle CUIActionContextHelp::CWinContextHelp::sheetFor(const peg::PegPoint& touched,
                                                                  const std::vector<peg::PegRectangle>& elements,
                                                                  const peg::PegRectangle& tab, int16_t height) {
    const bool onLeft = touched.x >= 400;
    const peg::PegRectangle half = peg::PegRectangle::sized(onLeft ? 4 : 404, kSheetTop, kSheetWidth,
                                                            std::clamp(height, kSheetFewest, kSheetHeight));
    const int32_t shortest = std::min<int32_t>(half.height(), kSheetShortest);
    const int32_t side = onLeft ? half.right : half.left;
    const int32_t nearest = onLeft ? side - kSheetNarrower : side - kSheetWider;
    const int32_t farthest = onLeft ? side + kSheetWider : side + kSheetNarrower;
    // The lines an edge may stand on: the half's own, and those along each element's sides.
    std::vector<int32_t> tops{half.top}, sides{side}, feet{half.bottom};
    const auto add = [](std::vector<int32_t>& lines, int32_t line, int32_t from, int32_t to) {
        if (line >= from && line <= to && std::find(lines.begin(), lines.end(), line) == lines.end())
            lines.push_back(line);
    };
    for (const peg::PegRectangle& e : elements) {
        for (const int32_t y : {int32_t{e.top}, e.bottom + 1}) add(tops, y, half.top, half.top + kSheetLower);
        for (const int32_t x : {e.left - 1, int32_t{e.left}, int32_t{e.right}, e.right + 1})
            add(sides, x, nearest, farthest);
        for (const int32_t y : {e.top - 1, int32_t{e.bottom}}) add(feet, y, half.top + shortest - 1, kRoom.bottom);
    }
    // And those along the hint's tab, which the sheet stays clear of.
    add(tops, tab.bottom + 1, half.top, half.top + kSheetLower);
    add(feet, tab.top - 1, half.top + shortest - 1, kRoom.bottom);
    // And the sheet's own height below each line its top may stand on.
    for (const int32_t top : tops) add(feet, top + half.height() - 1, half.top + shortest - 1, kRoom.bottom);
    struct Choice {
        int32_t cuts = 0;
        int32_t moved = 0;
        int32_t area = 0;
        peg::PegRectangle at;
        bool operator<(const Choice& o) const {
            if (cuts != o.cuts) return cuts < o.cuts;
            if (moved != o.moved) return moved < o.moved;
            return area > o.area;
        }
    };
    Choice best;
    best.at = half;
    best.cuts = INT32_MAX;
    for (const int32_t top : tops)
        for (const int32_t x : sides)
            for (const int32_t y : feet) {
                Choice c;
                c.at =
                    onLeft ? peg::PegRectangle::of(half.left, top, x, y) : peg::PegRectangle::of(x, top, half.right, y);
                if (c.at.height() < shortest || c.at.contains(touched) || c.at.overlaps(tab)) continue;
                c.moved = std::abs(top - half.top) + std::abs(x - side) + std::abs(y - half.bottom);
                c.area = c.at.width() * c.at.height();
                // Counted only as far as it could still be the better one.
                for (const peg::PegRectangle& e : elements)
                    if (c.at.overlaps(e) && !c.at.contains(e) && ++c.cuts > best.cuts) break;
                if (c < best) best = c;
            }
    return best.at;
}

void CUIActionContextHelp::CWinContextHelp::visitBeneath(
    const std::function<void(peg::PegThing*, const peg::PegRectangle&, bool, bool)>& visit) const {
    peg::PegThing* dialog = root_ != nullptr ? root_->parent() : nullptr;
    peg::PegThing* screen = dialog != nullptr ? dialog->parent() : nullptr;
    if (screen == nullptr) return;
    const peg::PegRectangle card = root_->clientRect();
    const std::function<void(peg::PegThing*)> walk = [&](peg::PegThing* thing) {
        for (; thing != nullptr; thing = thing->nextSibling()) {
            if (thing == dialog || !thing->hasStatus(peg::kStatusVisible)) continue;
            const peg::PegRectangle shown = thing->clipRect().shifted(-card.left, -card.top).intersect(kRoom);
            if (shown.isEmpty()) continue;
            auto* widget = thing->type() == peg::kTypeWidget ? static_cast<UIF::CUIFWidget*>(thing) : nullptr;
            UIF::CUIFVisualAspect* look = widget != nullptr ? widget->currentAspect() : nullptr;
            const bool key = widget != nullptr && dynamic_cast<UIF::CUIFClickable*>(widget) != nullptr;
            visit(thing, shown, key, widget == nullptr || key || (look != nullptr && !look->drawsNothing()));
            walk(thing->firstChild());
        }
    };
    walk(screen->firstChild());
}

std::vector<peg::PegRectangle> CUIActionContextHelp::CWinContextHelp::elementsBeneath() const {
    std::vector<peg::PegRectangle> out;
    if (sheet_ == nullptr || sheet_->parent() == nullptr) return out;
    visitBeneath([&](peg::PegThing*, const peg::PegRectangle& shown, bool, bool element) {
        // The ground the sheet lies on: taller than any sheet, or wider and lower than its top
        // can stand clear of.
        const bool ground = shown.height() > kSheetHeight ||
                            (shown.width() > kSheetWidth + kSheetWider && shown.bottom >= kSheetTop + kSheetLower);
        if (element && !ground) out.push_back(shown);
    });
    return out;
}

std::vector<CUIActionContextHelp::CWinContextHelp::Beneath> CUIActionContextHelp::CWinContextHelp::facesBeneath()
    const {
    std::vector<Beneath> out;
    visitBeneath([&](peg::PegThing*, const peg::PegRectangle& shown, bool key, bool face) {
        if (face && !(shown == kRoom)) out.push_back({shown, key});
    });
    return out;
}

int16_t CUIActionContextHelp::CWinContextHelp::sheetHeightFor(int32_t textHeight) {
    return static_cast<int16_t>(std::clamp<int32_t>(textHeight + 2 * kSheetMargin, kSheetFewest, kSheetHeight));
}

peg::PegRectangle CUIActionContextHelp::CWinContextHelp::tabAtHome() {
    const peg::PegFont* font = UIF::getFont(kHintFont);
    peg::PegScreen* screen = peg::getPegScreen();
    int32_t widest = 0;
    for (const char* line : kHintLines)
        if (screen != nullptr) widest = std::max(widest, screen->textWidth(line, font, -1));
    const int32_t lineHeight = screen != nullptr ? screen->textHeight("A", font) : 16;
    const int32_t width = widest + 2 * kTabMarginX;
    const int32_t height = static_cast<int32_t>(kHintLines.size()) * lineHeight + 2 * kTabMarginY;
    return peg::PegRectangle::sized(kTabCentre - width / 2, kRoom.bottom + 2 - height, width, height);
}

peg::PegRectangle CUIActionContextHelp::CWinContextHelp::tabFor(const std::vector<Beneath>& things,
                                                                const peg::PegRectangle& home) {
    peg::PegRectangle best = home;
    const int32_t width = home.width(), height = home.height();
    int32_t bestCrossed = INT32_MAX, bestCovered = INT32_MAX, bestMoved = INT32_MAX;
    // Standing on the frame's bottom edge, or hanging from its top one.
    for (const int32_t top : {int32_t{home.top}, int32_t{kRoom.top - 1}})
        for (int32_t left = kRoom.left - 1; left + width - 1 <= kRoom.right + 1; ++left) {
            const peg::PegRectangle at = peg::PegRectangle::sized(left, top, width, height);
            // Lower on the bottom edge than anywhere on the top one.
            const int32_t moved = std::abs(left - home.left) + (top == home.top ? 0 : 1000);
            // Of the places that cross as few, the one that covers the least of what it crosses:
            // the end of a wide title rather than the lines of a text.
            const auto [crossed, covered] = tabCost(things, at, bestCrossed);
            if (crossed < bestCrossed || (crossed == bestCrossed && covered < bestCovered) ||
                (crossed == bestCrossed && covered == bestCovered && moved < bestMoved)) {
                best = at;
                bestCrossed = crossed;
                bestCovered = covered;
                bestMoved = moved;
            }
        }
    return best;
}

std::pair<int32_t, int32_t> CUIActionContextHelp::CWinContextHelp::tabCost(const std::vector<Beneath>& things,
                                                                           const peg::PegRectangle& at, int32_t most) {
    int32_t crossed = 0, covered = 0;
    for (const Beneath& b : things) {
        if (!b.shown.overlaps(at)) continue;
        const peg::PegRectangle inside =
            peg::PegRectangle::of(b.shown.left + 3, b.shown.top + 3, b.shown.right - 3, b.shown.bottom - 3);
        if (b.key || !inside.contains(at)) {
            ++crossed;
            const peg::PegRectangle common = b.shown.intersect(at);
            covered += common.width() * common.height();
        }
        if (crossed > most) break;
    }
    return {crossed, covered};
}

void CUIActionContextHelp::CWinContextHelp::moved(UIF::CUIFWidget* part, const peg::PegRectangle& was) {
    if (!part->hasStatus(peg::kStatusVisible)) return;
    const std::function<void(peg::PegThing*)> recompute = [&](peg::PegThing* thing) {
        if (thing->type() == peg::kTypeWidget) static_cast<UIF::CUIFWidget*>(thing)->computeClientRect();
        for (peg::PegThing* child = thing->firstChild(); child != nullptr; child = child->nextSibling())
            recompute(child);
    };
    recompute(part);
    if (!(was == part->realRect())) UIF::CUIFWidget::invalidateArea(was.unite(part->realRect()));
}

void CUIActionContextHelp::CWinContextHelp::placeTab() {
    if (tab_ == nullptr || root_->parent() == nullptr) return;
    const peg::PegRectangle card = root_->clientRect();
    std::vector<Beneath> things = facesBeneath();
    // A shown sheet keeps its place; the tab keeps clear of it as of a key.
    if (sheet_->hasStatus(peg::kStatusVisible))
        things.push_back({sheet_->realRect().shifted(-card.left, -card.top), true});
    const peg::PegRectangle at = tabFor(things);
    const peg::PegRectangle was = tab_->realRect();
    // Where it stands is as clear as the rule's place: it stays, rather than following a mark that blinks.
    if (tabCost(things, was.shifted(-card.left, -card.top)) <= tabCost(things, at)) return;
    tab_->setPosition({at.left, at.top});
    moved(tab_, was);
}

void CUIActionContextHelp::CWinContextHelp::touchedAt(const peg::PegPoint& point, const char* page) {
    if (sheet_ == nullptr || sheet_->parent() == nullptr) return;
    // Points and the kit's rectangles are the window's; the sheet's place is its card's, which
    // covers the help's root (a card not yet shown has no place of its own).
    const peg::PegRectangle card = root_->clientRect();
    const peg::PegRectangle tab = tab_->realRect().shifted(-card.left, -card.top);
    const peg::PegRectangle at =
        sheetFor({static_cast<int16_t>(point.x - card.left), static_cast<int16_t>(point.y - card.top)},
                 elementsBeneath(), tab, sheetHeightFor(UIF::CUIFHTMLPanel::pageHeight(page, kTextWidth)));
    const peg::PegRectangle was = sheet_->realRect();
    place(at);
    moved(sheet_, was);
}

bool CUIActionContextHelp::CWinContextHelp::holdsPoint(const peg::PegPoint& point) {
    if (sheet_ == nullptr || !sheet_->hasStatus(peg::kStatusVisible)) return false;
    return std::any_of(buttons_.begin(), buttons_.end(),
                       [&](const peg::PegThing* button) { return button->realRect().contains(point); });
}

peg::PegThing* CUIActionContextHelp::CWinContextHelp::window() { return root_; }

void CUIActionContextHelp::CWinContextHelp::close() {
    if (root_ != nullptr) root_->destroyLater();
}

CUIActionContextHelp::CUIActionContextHelp(UICI::IMIEMapAction* encoderActionMap)
    : encoderActionMap_(encoderActionMap) {
    TQX_CHECK(encoderActionMap != nullptr);
}

void CUIActionContextHelp::performWithValue(float) {
    auto* window = new CWinContextHelp(encoderActionMap_);
    auto* dialog = new UIF::CUIFContextHelpDialog(window);
    if (dialog->open(screenRoot())) window->placeTab();
}

void CUIActionCloseContextHelp::performWithValue(float) { UIF::closeContextHelp(); }

}  // namespace UICKelto2
