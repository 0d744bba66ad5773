/*
 * Builds the window's 800 by 480 widget tree: a root panel holding a deck with one card each for
 * the locked state, the machine state and the wait during an update. The window's sub-mode model
 * drives that deck, through the number given to each card. The machine state card holds a second
 * deck of three pages, whose buttons write a page number into its model. The helpers return new
 * widgets that their caller must hang into a parent. On each page the list and the dialog bar must
 * both exist before the scroll buttons are tied to the list.
 */
#include "uickelto2/cuiwinsystemmode.h"

#include "uickelto2/cuimodelnotrackshown.h"
#include "uickelto2/uikelto2looks.h"
#include "uicutil/cuiactionsendmsg.h"
#include "uicutil/cuimodelparams.h"
#include "uicutil/cuimodelobservables.h"
#include "uicutil/cuimodelparams.h"
#include "uicutil/cuiparamtracker.h"
#include "uif/cuifactionbutton.h"
#include "uif/cuifalignment.h"
#include "uif/cuifbitmapdescriptor.h"
#include "uif/cuifactionselectvalue.h"
#include "uif/cuifcarddeck.h"
#include "uif/cuiflist.h"
#include "uif/cuifpanel.h"
#include "uif/cuifvisuallook.h"
#include "uif/iuifbitmapstreamfactory.h"

namespace UICKelto2 {

namespace systemmodetree {
using UIF::CUIFActionButton;
using UIF::CUIFCardDeck;
using UIF::CUIFPanel;
using UIF::CUIFVisualAspect;

constexpr int32_t kNone = CUIFVisualAspect::kFrameNone;
constexpr int32_t kRaised = CUIFVisualAspect::kFrameRaised;
constexpr int32_t k3D = CUIFVisualAspect::kFrame3D;
constexpr int32_t kLine = 2;  // a one-pixel frame
constexpr Rgb kGrey{192, 192, 192};
constexpr Rgb kLightGrey{232, 232, 232};
constexpr Rgb kCyan{128, 255, 255};
constexpr Rgb kBrightCyan{0, 255, 255};
constexpr Rgb kBlue{0, 0, 255};
// A Place reads as horizontal alignment, x offset, vertical alignment, y offset and clip. As a
// horizontal alignment 0 is left, 1 centre and 2 right; a negative y offset moves up, as with the
// raised arrow in pageButton.
constexpr Place kCentre{1, 0, 1, 0, 0};
constexpr Place kCentreClipped{1, 0, 1, 0, 1};
constexpr Place kRowCaption{0, 12, 1, 0, 1};
constexpr Place kRowIcon{0, 7, 1, 0, 1};

CUIFPanel* container(CUIFPanel* panel) {
    panel->addStatus(kContainer);
    return panel;
}

CUIFPanel* screen(int32_t frameKind = kNone) {
    auto* panel = container(new CUIFPanel(0, 0, 800, 480, 0, 0));
    look(panel, 0, frameKind);
    return panel;
}

// The deck brings its own model, and the maximum is set from the minimum so that there is one
// whole value for each card: with a minimum of 0, three cards give the range 0 to 2. The caller
// must add just as many cards as it announces, or a value would be left without a card.
CUIFCardDeck* indexDeck(int16_t x, int16_t y, int16_t width, int16_t height, int32_t cards) {
    auto* deck = new CUIFCardDeck(x, y, width, height, 0, 0);
    // Set directly and not through container(), which would hand the deck back as a plain
    // CUIFPanel.
    deck->addStatus(kContainer);
    look(deck, 0, kNone);
    deck->model()->setMaximum(deck->model()->minimum() + static_cast<float>(cards - 1));
    return deck;
}

// A grey raised button that turns cyan while pressed.
CUIFActionButton* barButton(int16_t x, int16_t width) {
    // Starting 6 down and 64 high, the button ends at 70 in the 74 high dialog bar. Only looks 0
    // (normal) and 2 (pressed) are set up here; a caller that wants disabled looks adds to them
    // itself.
    auto* button = new CUIFActionButton(x, 6, width, 64, 0, 0);
    fill(look(button, 0, kRaised), kGrey);
    fill(look(button, 2, k3D), kCyan);
    return button;
}

// A name under a bar button's label or picture: the normal type, or the small one on a narrow button.
void addName(CUIFActionButton* button, const char* name, int32_t font = 3) {
    // The strip takes 44 to 62 of the button's 64 pixels and is as wide as the button, so a
    // centred name stays in the middle at either width, 64 or 100.
    auto* panel = new CUIFPanel(0, 44, button->width(), 18, 0, 0);
    text(look(panel, 0, kNone), name, font, kBlack, kCentreClipped);
    button->add(panel, false);
}

// A pink scroll button named after its help page, in the small type.
// Its name is part of its looks, so that it greys with the arrow while the list cannot scroll
// that way and the pink reads as the way the list can go.
CUIFActionButton* scrollButton(int16_t x, const char* helpId, const char* name, const char* normal,
                               const char* disabled) {
    // The offset centres the name on 32 + 21 = 53, the same height as the middle of addName's
    // strip, 44 + 9, so the names of all the bar's buttons line up although they are made in two
    // ways.
    constexpr Place kName{1, 0, 1, 21, 1};
    auto* button = new CUIFActionButton(x, 6, 64, 64, 0, 0);
    button->setStyleName("scroll");
    button->setHelpId(helpId);
    CUIFVisualAspect* enabled = look(button, 0, kRaised);
    fill(enabled, {255, 153, 187});
    icon(enabled, normal);
    text(enabled, name, 2, kBlack, kName);
    icon(button->visualAspect(1), disabled);
    text(button->visualAspect(1), name, 2, {128, 128, 128}, kName);
    CUIFVisualAspect* pressed = look(button, 2, k3D);
    fill(pressed, kCyan);
    icon(pressed, normal);
    text(pressed, name, 2, kBlack, kName);
    button->setRepeatMode(1);
    return button;
}

// A page button: its arrow, raised to leave room under it for the name of the page it selects.
CUIFActionButton* pageButton(int16_t x, const char* enabled, const char* disabled, CUIFCardDeck* pages, int32_t page,
                             const char* name) {
    // The arrow's centre moves from 32 up to 24, so a picture of up to 40 pixels ends at 44, just
    // where the strip with the name begins.
    constexpr Place kArrow{1, 0, 1, -8, 0};
    CUIFActionButton* button = barButton(x, 100);
    button->setStyleName("scroll");
    icon(button->visualAspect(0), enabled, kArrow);
    // Looks 1 and 3 both take the disabled picture, and 0 and 2 the enabled one.
    icon(button->visualAspect(1), disabled, kArrow);
    icon(button->visualAspect(2), enabled, kArrow);
    icon(button->visualAspect(3), disabled, kArrow);
    button->setRepeatMode(1);
    // The button writes a fixed page number and does not step from the current one. The numbers
    // follow the order in which machineStateCard adds the pages: 0 observables, 1 parameters, 2
    // tracks. A change of that order has to be followed in every call of pageButton.
    button->addAction(new UIF::CUIFActionSelectValue(pages->model(), static_cast<float>(page)));
    addName(button, name);
    return button;
}

// A mode button: its short label, and under it the run mode it switches the machine to.
CUIFActionButton* modeButton(int16_t x, const char* label, const char* mode, UICI::IUIAction* change) {
    CUIFActionButton* button = barButton(x, 64);
    text(button->visualAspect(0), label, 4, kBlack, kCentreClipped);
    // The pressed look takes the label one type smaller, 3 instead of 4, and leaves it unclipped.
    text(button->visualAspect(2), label, 3, kBlack, kCentre);
    addName(button, mode, 2);
    button->addAction(change);
    return button;
}

CUIFPanel* titlePanel(int16_t x, int16_t width, const char* title) {
    auto* panel = new CUIFPanel(x, 6, width, 64, 0, 0);
    text(look(panel, 0, kNone), title, 3, kBlack, kCentre);
    return panel;
}

// A list item: a grey row with the row's caption and icon, cyan while active, green when selected.
CUIFActionButton* rowButton(int16_t x, int16_t y, int16_t width, int16_t height, int32_t font) {
    auto* item = new CUIFActionButton(x, y, width, height, 0, 0);
    // The selected look, 4, uses type 4 whatever font the caller asked for. The track rows, made
    // with font 3, therefore change type when selected, while the observables' rows, made with
    // font 4, only change colour.
    for (int32_t state : {0, 2, 4}) {
        CUIFVisualAspect* aspect = look(item, state, state == 2 ? k3D : kRaised);
        fill(aspect, state == 0 ? kGrey : state == 2 ? kBrightCyan : Rgb{0, 255, 0});
        caption(aspect, state == 4 ? 4 : font, state == 2 ? kBlue : kBlack, kRowCaption);
        // There is no picture yet: the null bitmap only fixes where the icon goes, just as
        // caption() above gets a type, a colour and a place but no words.
        aspect->icon()->setBitmap(nullptr, UIF::CUIFAlignment(kRowIcon.horizontal, kRowIcon.xOffset, kRowIcon.vertical,
                                                              kRowIcon.yOffset, kRowIcon.clip));
    }
    return item;
}

UIF::CUIFList* pageList(int16_t x, int16_t y, int16_t width, int16_t height, UIF::CUIFValueModel* model,
                        int32_t perStep) {
    auto* list = new UIF::CUIFList(x, y, width, height, model, 0, 0);
    list->addStatus(kContainer);
    list->setStyleName("list");
    look(list, 0, kNone);
    // Each caller passes the number of row buttons it then adds (6, 12 and 9), so that one step
    // moves the list by a full page. Change the two together.
    list->setItemsPerStep(perStep);
    return list;
}

// The two buttons already hang in the panel when this is returned. They are handed out as well
// because the page has to tie them to its list, which the bar does not know.
struct Bar {
    CUIFPanel* panel;
    CUIFActionButton* up;
    CUIFActionButton* down;
};

// The dialog bar every page has: delimiter, escape, scrolling and the two mode buttons.
Bar dialogBar(UICUtil::IUIWinSystemMode* window) {
    // 406 + 74 = 480, the bottom of the screen. The fixed buttons take x from 8 to 144 and from
    // 512 to 792, so whatever a page adds to its bar, a title or page buttons, has to fit between
    // 144 and 512.
    auto* panel = container(new CUIFPanel(0, 406, 800, 74, 0, 0));
    panel->setStyleName("_dialogbar");
    look(panel, 0, kNone);
    auto* delimiter = new CUIFPanel(0, 0, 800, 2, 0, 0);
    delimiter->setStyleName("_delemiter");
    fill(look(delimiter, 0, kLine), {128, 128, 128});
    panel->add(delimiter, false);
    CUIFActionButton* escape = barButton(692, 100);
    escape->setStyleName("esc");
    // Replaces the grey that barButton filled in, for the normal look only; the pressed one stays
    // cyan.
    fill(escape->visualAspect(0), {164, 164, 164});
    background(escape->visualAspect(0), "ESC");
    escape->addAction(window->closeAction());
    panel->add(escape, false);
    CUIFActionButton* up = scrollButton(512, "w0326", "Scroll up", "SCROLLUP", "SCROLL_UP_DISABLED");
    panel->add(up, false);
    CUIFActionButton* down = scrollButton(584, "w0219", "Scroll down", "SCROLLDOWN", "SCROLL_DOWN_DISABLED");
    panel->add(down, false);
    // The first argument chooses the run mode, 0 for sewing and 2 for service, and has to agree
    // with the name shown on the button.
    panel->add(modeButton(8, "SEW", "To sewing", window->createChangeModeAction(0, 0)), false);
    panel->add(modeButton(80, "SRC", "To service", window->createChangeModeAction(2, 0)), false);
    return {panel, up, down};
}

// A line of words across the screen under the mode's pictures: its name (font 4, 50 high) or
// what goes on (the normal font 3, 30 high).
CUIFPanel* modeText(int16_t y, const char* words, int32_t font, Rgb colour) {
    auto* panel = new CUIFPanel(0, y, 800, font == 4 ? 50 : 30, 0, 0);
    text(look(panel, 0, kNone), words, font, colour, kCentreClipped);
    return panel;
}

CUIFPanel* lockedCard() {
    CUIFPanel* card = screen();
    CUIFVisualAspect* black = card->visualAspect(0);
    fill(black, kBlack);
    background(black, "ICONECONORMAL");
    // A two-card deck in the corner: the first card is an empty panel and the second holds the
    // button, so while the first one shows there is nothing to touch. The empty card must
    // therefore be added first.
    CUIFCardDeck* deck = indexDeck(730, 340, 70, 70, 2);
    deck->setSelectionMode(0);
    auto* empty = container(new CUIFPanel(0, 0, 70, 70, 0, 0));
    look(empty, 0, kNone);
    deck->addCard(empty);
    auto* holder = container(new CUIFPanel(0, 0, 70, 70, 0, 0));
    look(holder, 0, kNone);
    auto* unlock = new CUIFActionButton(0, 0, 70, 70, 0, 0);
    unlock->setStyle(0);
    CUIFVisualAspect* normal = look(unlock, 0, kNone);
    background(normal, "PANELMAINMENUECONORMAL");
    icon(normal, "BUTTONPANELCLOSENORMAL");
    CUIFVisualAspect* pressed = look(unlock, 2, kNone);
    background(pressed, "PANELMAINMENUECONORMAL");
    icon(pressed, "BUTTONPANELCLOSEPRESSED");
    // One touch sends the key code twice, first as pressed and then as released. The order
    // matters: without the second message, or with the two swapped, the key would be left reported
    // as held down.
    unlock->addAction(
        new UICUtil::CUIActionSendMsg("CMsgKICKeyStateChanged", "<KeyCode>523</KeyCode><KeyPressed>1</KeyPressed>"));
    unlock->addAction(
        new UICUtil::CUIActionSendMsg("CMsgKICKeyStateChanged", "<KeyCode>523</KeyCode><KeyPressed>0</KeyPressed>"));
    holder->add(unlock, false);
    deck->addCard(holder);
    card->add(deck, false);
    card->add(modeText(285, "Machine locked", 4, kLightGrey), false);
    card->add(modeText(330, "The lock ends at the machine's next change of mode", 3, kGrey), false);
    card->add(modeText(365, "A host tool changes the mode and so ends the lock", 3, kGrey), false);
    return card;
}

CUIFPanel* waitCard() {
    CUIFPanel* card = screen();
    auto* picture = new CUIFPanel(428, 163, 106, 136, 0, 0);
    background(look(picture, 0, kNone), "ICON_12_054_01NORMAL");
    card->add(picture, false);
    // Each of the two cards has a single dot, one at the left end and one at the right (79 + 21 =
    // 100, the deck's width). As the deck steps by itself, the dot seems to jump from side to
    // side.
    CUIFCardDeck* dots = indexDeck(344, 222, 100, 24, 2);
    dots->setAutoStep(CUIWinSystemMode::kDotStepTicks);
    for (int16_t x : {int16_t{0}, int16_t{79}}) {
        auto* strip = container(new CUIFPanel(0, 0, 100, 24, 0, 0));
        look(strip, 0, kNone);
        auto* dot = new CUIFPanel(x, 0, 21, 21, 1, 0);
        fill(look(dot, 0, CUIFVisualAspect::kFrameEllipse), kBlue);
        strip->add(dot, false);
        dots->addCard(strip);
    }
    card->add(dots, false);
    auto* hourglass = new CUIFPanel(275, 201, 64, 64, 0, 0);
    background(look(hourglass, 0, kNone), "HOURGLASS_SMALL");
    card->add(hourglass, false);
    card->add(modeText(310, "DQP Firmware Update", 4, kBlack), false);
    card->add(modeText(355, "New firmware for the DQP foot", 3, kBlack), false);
    card->add(modeText(390, "Wait: when the update ends, the machine returns to its previous mode", 3, kBlack), false);
    return card;
}

CUIFPanel* observablesPage(UICUtil::IUIWinSystemMode* window, CUIFCardDeck* pages) {
    CUIFPanel* page = screen();
    // The list ends at 4 + 401 = 405, just above the dialog bar at 406, and its six rows of 64
    // need 384 of that height.
    UIF::CUIFList* list = pageList(8, 4, 784, 401, window->createObservablesModel(), 6);
    for (int16_t i = 0; i < 6; ++i) list->addItem(rowButton(0, static_cast<int16_t>(64 * i), 784, 64, 4));
    page->add(list, false);
    Bar bar = dialogBar(window);
    bar.panel->add(pageButton(368, "NEXT_PAGE_ENABLED", "NEXT_PAGE_DISABLED", pages, 1, "Parameters"), false);
    page->add(bar.panel, false);
    // The scroll buttons come from scrollButton without any action, so it is these two calls that
    // make them move the list. A page that left them out would have two dead buttons in its bar.
    list->createBackItem(bar.up);
    list->createForwardItem(bar.down);
    return page;
}

CUIFPanel* parametersPage(UICUtil::IUIWinSystemMode* window, CUIFCardDeck* pages) {
    CUIFPanel* page = screen();
    Bar bar = dialogBar(window);
    bar.panel->add(titlePanel(152, 102, "Params"), false);
    bar.panel->add(pageButton(260, "PREVIOUS_PAGE_ENABLED", "PREVIOUS_PAGE_DISABLED", pages, 0, "Observables"), false);
    bar.panel->add(pageButton(368, "NEXT_PAGE_ENABLED", "NEXT_PAGE_DISABLED", pages, 2, "Tracks"), false);
    page->add(bar.panel, false);
    UIF::CUIFList* list = pageList(8, 4, 784, 401, new UICUtil::CUIModelParams(), 12);
    for (int16_t i = 0; i < 12; ++i) {
        auto* item = new CUIFActionButton(0, static_cast<int16_t>(32 * i), 784, 32, 0, 0);
        // Normal and pressed get the same frame, fill and type, so a row does not change when
        // touched: the parameters are only there to be read.
        for (int32_t state : {0, 2}) {
            CUIFVisualAspect* aspect = look(item, state, kRaised);
            fill(aspect, kGrey);
            text(aspect, "Param", 3, kBlack, {0, 5, 1, 0, 0});
            caption(aspect, 3, kBlue, {2, 5, 1, 0, 0});
        }
        list->addItem(item);
    }
    page->add(list, false);
    // What a row tells, in the strip the twelve rows leave under them.
    auto* legend = new CUIFPanel(8, 386, 784, 20, 0, 0);
    text(look(legend, 0, kNone),
         "Each row: parameter name (number of its objects) and, at the right, its value; grey names: no value", 3,
         kBlack, {0, 8, 1, 0, 1});
    page->add(legend, false);
    list->createBackItem(bar.up);
    list->createForwardItem(bar.down);
    return page;
}

CUIFPanel* tracksPage(UICUtil::IUIWinSystemMode* window, CUIFCardDeck* pages) {
    CUIFPanel* page = screen();
    // The list, the graph panel and the text for the empty graph all work on this one tracker.
    // That is how a track switched in the list reaches the curves and the text; a tracker of its
    // own for any of them would break the link.
    UICUtil::CUIParamTracker* tracker = window->paramTrackerModel();
    UIF::CUIFList* list = pageList(8, 300, 785, 104, tracker, 9);
    // The columns are the outer loop, so the items run down before they run across: item 4 is
    // column 1, row 1, at x 261 and y 34. The last column ends at 522 + 260 = 782 and the last row
    // at 68 + 34 = 102, within the list's 785 by 104.
    for (int16_t column = 0; column < 3; ++column)
        for (int16_t row = 0; row < 3; ++row)
            list->addItem(rowButton(static_cast<int16_t>(261 * column), static_cast<int16_t>(34 * row), 260, 34, 3));
    page->add(list, false);
    Bar bar = dialogBar(window);
    bar.panel->add(pageButton(260, "PREVIOUS_PAGE_ENABLED", "PREVIOUS_PAGE_DISABLED", pages, 1, "Parameters"), false);
    // The page name's first word alone is wider than its room: it wraps and takes a smaller type.
    bar.panel->add(titlePanel(147, 112, "TR_XX_PARAMS Tracks"), false);
    page->add(bar.panel, false);
    auto* tracks = new CUIFPanel(8, 7, 784, 291, tracker, 0, 0);
    CUIFVisualAspect* frame = look(tracks, 0, kLine);
    fill(frame, kGrey);
    frameColour(frame, {128, 128, 128});
    page->add(tracks, false);
    // What the graph is for, above the curves' plot area and left of their labels; and, in its
    // middle while it stands empty, that no track is switched on.
    auto* hint = new CUIFPanel(23, 12, 490, 40, 0, 0);
    text(look(hint, 0, kNone),
         "Each track is the samples of a trace parameter, named TR_...: touch one below to switch its curve on or off",
         3, {64, 64, 64}, {0, 0, 0, 0, 1});
    page->add(hint, false);
    // The text hangs on a model made from the tracker, so no code on this page has to show or hide
    // it.
    auto* empty = new CUIFPanel(8, 130, 784, 30, new CUIModelNoTrackShown(tracker), 0, 0);
    text(look(empty, 0, kNone), "No track is switched on", 4, {64, 64, 64}, kCentreClipped);
    page->add(empty, false);
    list->createBackItem(bar.up);
    list->createForwardItem(bar.down);
    return page;
}

CUIFPanel* machineStateCard(UICUtil::IUIWinSystemMode* window) {
    CUIFPanel* card = screen();
    CUIFCardDeck* pages = indexDeck(0, 0, 800, 480, 3);
    // The pages get the deck while it is still empty. That works because their buttons need only
    // its model, which indexDeck has already set up for three cards.
    pages->addCard(observablesPage(window, pages));
    pages->addCard(parametersPage(window, pages));
    pages->addCard(tracksPage(window, pages));
    card->add(pages, false);
    return card;
}
UIF::CUIFPanel* build(CUIWinSystemMode* window) {
    UIF::IUIFBitmapStreamFactory* factory = UIF::getBitmapStreamFactory();
    // The factory may be missing and may have no background model; either way skin is null, and
    // the root is then made by the constructor that takes no model.
    UIF::CUIFPresentationModel* skin = factory != nullptr ? factory->backgroundImageModel() : nullptr;
    auto* root =
        container(skin != nullptr ? new CUIFPanel(0, 0, 800, 480, skin, 0, 0) : new CUIFPanel(0, 0, 800, 480, 0, 0));
    CUIFVisualAspect* rootLook = look(root, 0, kNone);
    caption(rootLook, 3, kBlack, kCentre);
    background(rootLook, "SWGBACKGROUND", {}, true);

    // Unlike the decks from indexDeck, this one runs on the window's model, and its cards are told
    // apart by the sub-mode number each gets before it is added. A new sub-mode needs a card with
    // its number here.
    auto* modes = new CUIFCardDeck(0, 0, 800, 480, window->subModeModel(), 0, 0);
    modes->addStatus(kContainer);
    modes->setStyleName("default");
    look(modes, 0, kNone);
    modes->setSelectionMode(1);
    CUIFPanel* locked = lockedCard();
    locked->setIntValue(CUIWinSystemMode::kLockedSubMode);
    modes->addCard(locked);
    CUIFPanel* machineState = machineStateCard(window);
    // The machine state is the card for having no sub-mode, neither locked nor waiting.
    machineState->setIntValue(CUIWinSystemMode::kNoSubMode);
    modes->addCard(machineState);
    CUIFPanel* wait = waitCard();
    wait->setIntValue(CUIWinSystemMode::kWaitSubMode);
    modes->addCard(wait);
    root->add(modes, false);
    return root;
}

}  // namespace systemmodetree

// Every call builds a whole new tree and keeps no pointer to it here; the caller receives the
// root.
UIF::CUIFPanel* CUIWinSystemMode::createRootWidget() { return systemmodetree::build(this); }

}  // namespace UICKelto2
