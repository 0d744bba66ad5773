/*
 * Builds the widget tree of the 800 by 480 window that shows violated conditions one at a time.
 * createRootWidget() puts a list over the conditions model; the list's item holds a deck of cards,
 * and each card carries the number of the condition item it explains. A table fixes which cards
 * exist and in what order, and conditionCard() turns each row into a plain picture panel or hands
 * it to a special builder. The confirm and paging strips are small decks as well, driven by
 * models, so the code here wires everything up once and does no switching itself.
 */
#include "uickelto2/cuiwinviolatedconditions.h"

#include "uici/imiemapaction.h"
#include "uici/iuiwinadapter.h"
#include "uickelto2/uikelto2looks.h"
#include "uif/cuifactionbutton.h"
#include "uif/cuifcarddeck.h"
#include "uif/cuifhtmlpanel.h"
#include "uif/cuiflist.h"
#include "uif/cuifmaxvaluemodel.h"
#include "uif/cuifpanel.h"
#include "uif/cuifsimpletextpresentationmodel.h"
#include "uif/cuifvisuallook.h"
#include "uif/iuifbitmapstreamfactory.h"

namespace UICKelto2 {

namespace {
using UIF::CUIFActionButton;
using UIF::CUIFCardDeck;
using UIF::CUIFPanel;
using UIF::CUIFVisualAspect;

// The list, its item button, the deck and the cards all share this size, so a card fills the
// list's area exactly. The child positions in the special cards are fixed pixels chosen within 530
// by 300 and do not follow a change here.
constexpr int16_t kCardWidth = 530;
constexpr int16_t kCardHeight = 300;
constexpr int32_t kNone = CUIFVisualAspect::kFrameNone;

// Picture cards: the item and its picture, in the order they join the deck
// (the special cards take their places in the same sequence).
struct PictureCard {
    // Becomes the card's int value through card(), so it must be the condition's item number, not
    // the row's position. The first row, for example, is item 24.
    int32_t item;
    // A null row needs a matching case in conditionCard() or a row in toolCard()'s table; with
    // neither it still compiles but gives an empty card.
    const char* picture;  // null: a card of its own kind
    // Handed on as the last argument of background(); it has no effect on rows without a picture,
    // since the special builders never receive it.
    bool opaque;
};
// Several items may share one picture, as 50, 51 and 52 do, but each item number has a single row.
// The numbers are in no sorted order, so a row's place says nothing about its item.
constexpr PictureCard kConditionCards[] = {
    {24, nullptr, false},         {23, nullptr, false},         {19, "ANIMATION_105", false},
    {20, "ANIMATION_106", false}, {21, "ANIMATION_50", false},  {15, "ANIMATION_61", false},
    {5, "ANIMATION_25", false},   {7, nullptr, false},          {14, "ANIMATION_47", true},
    {18, "ANIMATION_12", false},  {12, "ANIMATION_46", false},  {3, nullptr, false},
    {1, "ANIMATION_40", false},   {34, "ANIMATION_101", false}, {36, "ANIMATION_53", false},
    {17, "ANIMATION_48", true},   {38, "ANIMATION_54", true},   {30, "ANIMATION_53", false},
    {31, "ANIMATION_34", true},   {32, "ANIMATION_35", false},  {33, "ANIMATION_36", false},
    {39, "ANIMATION_37", false},  {40, "ANIMATION_53", false},  {41, "ANIMATION_43", false},
    {42, "ANIMATION_58", false},  {8, "ANIMATION_59", false},   {4, "ANIMATION_100", false},
    {45, "ANIMATION_81", false},  {6, "ANIMATION_80", false},   {48, "ANIMATION_24", false},
    {43, "ANIMATION_62", false},  {35, "ANIMATION_103", false}, {49, nullptr, false},
    {50, "ANIMATION_48", true},   {51, "ANIMATION_48", true},   {52, "ANIMATION_48", true},
    {54, "ANIMATION_104", false}, {56, "ANIMATION_200", false}, {46, "ANIMATION_81", false},
    {47, "ANIMATION_81", false},  {57, nullptr, false},         {2, "ANIMATION_40", false},
    {9, "ANIMATION_100", false},  {67, "ANIMATION_110", false}, {59, nullptr, false},
    {63, nullptr, false},         {60, nullptr, false},         {58, nullptr, false},
    {10, "BRUSHEXHOOPS", false},  {61, nullptr, false},         {29, "ANIMATION_RAISETHREADER", true},
    {62, nullptr, false},         {16, "ANIMATION_110", false},
};
// kCards also sets the range of the deck in createRootWidget(). Adding or removing a row without
// changing kCards stops the build here, instead of leaving a deck whose maximum does not match its
// cards.
static_assert(sizeof(kConditionCards) / sizeof(kConditionCards[0]) == CUIWinViolatedConditions::kCards);

// Common start of every condition card: full size, the item number as its value, and a frameless
// look for state 0 that callers then decorate through visualAspect(0). It does not set kContainer,
// so a builder that adds children sets that status itself.
CUIFPanel* card(int32_t item) {
    auto* panel = new CUIFPanel(0, 0, kCardWidth, kCardHeight, 0, 0);
    panel->setIntValue(item);
    look(panel, 0, kNone);
    return panel;
}

// Frameless panel that is ready to take children. It serves for the frames of the animations and
// for the tool tiles, which need no item value of their own.
CUIFPanel* plainConditionPanel(int16_t x, int16_t y, int16_t width, int16_t height) {
    auto* panel = new CUIFPanel(x, y, width, height, 0, 0);
    panel->addStatus(kContainer);
    look(panel, 0, kNone);
    return panel;
}

// A deck of two frames stepping for ever.
CUIFCardDeck* twoFrameDeck(int16_t x, int16_t y, int16_t width, int16_t height, int32_t ticks) {
    auto* deck = new CUIFCardDeck(x, y, width, height, 0, 0);
    deck->addStatus(kContainer);
    look(deck, 0, kNone);
    // With ticks of 0 the deck gets no automatic step; addTile() uses this for its banderole deck.
    if (ticks > 0) deck->setAutoStep(ticks);
    // The range is set relative to the model's own minimum, so minimum and minimum + 1 stand for
    // the two frames. Callers must add exactly two cards, in the order they are to appear.
    deck->model()->setMaximum(deck->model()->minimum() + 1);
    return deck;
}

// The presser foot moving up (24) or down (23).
CUIFPanel* footCard(int32_t item) {
    CUIFPanel* panel = card(item);
    panel->addStatus(kContainer);
    const bool raised = item == 24;
    CUIFCardDeck* deck = raised ? twoFrameDeck(225, 107, 80, 82, CUIWinViolatedConditions::kFootStepTicks)
                                : twoFrameDeck(223, 105, 80, 82, CUIWinViolatedConditions::kFootStepTicks);
    // Top edge of the foot in the first and second frame. Screen y grows downwards, so 11 then 0
    // lifts the foot for item 24, and 0 then 12 lowers it for item 23. The casts are needed
    // because the values depend on a run-time condition, and braces reject a narrowing from int.
    const int16_t offsets[2] = {static_cast<int16_t>(raised ? 11 : 0), static_cast<int16_t>(raised ? 0 : 12)};
    for (int16_t y : offsets) {
        CUIFPanel* frame = plainConditionPanel(0, 0, 80, 82);
        background(frame->visualAspect(0), raised ? "ICON_07_023_03" : "ICON_07_023_02", {2, 0, 2, 0, 0});
        auto* foot = new CUIFPanel(0, y, 65, 57, 1, 0);
        background(look(foot, 0, kNone), "ICON_07_023_01", {0, 0, 0, 0, 0});
        frame->add(foot, false);
        deck->addCard(frame);
    }
    panel->add(deck, false);
    return panel;
}

// The module's cable with the signal running between machine and module.
CUIFPanel* moduleCard() {
    CUIFPanel* panel = card(7);
    panel->addStatus(kContainer);
    background(panel->visualAspect(0), "HOURGLASS_SMALL", {1, 0, 0, 40, 0});
    CUIFCardDeck* deck = twoFrameDeck(7, 94, 373, 101, CUIWinViolatedConditions::kModuleStepTicks);
    // Both frames are alike except for the marker. At x 235 it lies over the machine, which spans
    // 207 to 283; at 171 it overlaps the module's right edge at 179. Stepping from one to the
    // other makes the signal appear to run from machine to module.
    for (int16_t markerX : {int16_t{235}, int16_t{171}}) {
        CUIFPanel* frame = plainConditionPanel(0, 0, 373, 101);
        auto* machine = new CUIFPanel(207, 24, 76, 64, 0, 0);
        background(look(machine, 0, kNone), "SEWINGMACHINE", {0, 0, 1, 0, 0});
        frame->add(machine, false);
        auto* module = new CUIFPanel(81, 37, 98, 59, 0, 0);
        background(look(module, 0, kNone), "EMBROIDERYMODULE", {2, 0, 1, 0, 0});
        frame->add(module, false);
        // Spans x 174 to 216, so it reaches a little way into both the module (ending at 179) and
        // the machine (starting at 207) and leaves no gap. If either picture is moved, the cable
        // and both marker positions have to move with it.
        auto* cable = new CUIFPanel(174, 64, 42, 4, 0, 0);
        fill(look(cable, 0, 2), {0, 128, 0});
        frame->add(cable, false);
        auto* marker = new CUIFPanel(markerX, 60, 13, 13, 1, 0);
        fill(look(marker, 0, CUIFVisualAspect::kFrameEllipse), {0, 0, 255});
        frame->add(marker, false);
        deck->addCard(frame);
    }
    panel->add(deck, false);
    return panel;
}

CUIFPanel* dqpFootCard() {
    CUIFPanel* panel = card(3);
    panel->addStatus(kContainer);
    auto* foot = new CUIFPanel(225, 104, 73, 90, 0, 0);
    background(look(foot, 0, kNone), "DQPFOOT");
    panel->add(foot, false);
    // One panel carries both the letters and the arrow, as text and background of the same look.
    // It ends at x 234 and so overlaps the foot picture, which starts at 225.
    auto* label = new CUIFPanel(151, 94, 83, 53, 0, 0);
    UIF::CUIFVisualAspect* labelLook = look(label, 0, kNone);
    text(labelLook, "DQP", 4, kBlack, {2, 0, 2, 0, 1});
    background(labelLook, "ARROW_SMALL_UP", {2, 0, 0, 0, 0});
    panel->add(label, false);
    return panel;
}

CUIFPanel* textCard() {
    CUIFPanel* panel = card(49);
    text(panel->visualAspect(0),
         "Upper Mainshaft Position is not synchronized! Normal Operation is not possible anymore! Please contact "
         "your Dealer for further Information.",
         4, {255, 0, 0}, {1, 0, 1, 0, 1});
    return panel;
}

// A tool tile with its recommendation banderole.
enum class Tile { Plate, Foot, Needle };

// Builds one tile and adds it to the parent, which must already be a container. Size and state
// pictures come from the kind; position and icon come from the caller. For a needle tileIcon is
// ignored, which is why toolCard() can pass null there.
void addTile(CUIFPanel* parent, Tile kind, int16_t x, int16_t y, const char* tileIcon) {
    struct Kind {
        int16_t size[2];
        const char* normal;
        const char* active;
        const char* pressed;
    };
    static constexpr Kind kinds[] = {{{120, 100},
                                      "BUTTONPANELNEEDLESELECTIONSTITCHPLATENORMAL",
                                      "BUTTONPANELNEEDLESELECTIONSTITCHPLATESELECTED",
                                      nullptr},
                                     {{115, 115},
                                      "BUTTONPANELPRESSERFOOTDIMMED",
                                      "BUTTONPANELPRESSERFOOTALTERNATE",
                                      "BUTTONPANELPRESSERFOOTPRESSED"},
                                     {{105, 105},
                                      "BUTTONPANELNEEDLESELECTIONDIMMED",
                                      "BUTTONPANELNEEDLESELECTIONSELECTED",
                                      "BUTTONPANELNEEDLESELECTIONPRESSED"}};
    // The enum value is the index, so the rows of kinds must stay in the order Plate, Foot,
    // Needle.
    const Kind& k = kinds[static_cast<int>(kind)];
    CUIFPanel* tile = plainConditionPanel(x, y, k.size[0], k.size[1]);
    UIF::CUIFVisualAspect* normal = tile->visualAspect(0);
    background(normal, k.normal);
    icon(normal, kind == Tile::Needle ? "ICONNEEDLESELECTIONBIG_PUNCH" : tileIcon);
    background(look(tile, 2, kNone), k.active);
    // The plate has no pressed picture, so its tile gets no look for state 6 at all.
    if (k.pressed != nullptr) background(look(tile, 6, kNone), k.pressed);
    if (kind == Tile::Needle) {
        auto* banderole = new CUIFPanel(64, 10, 38, 49, 0, 0);
        background(look(banderole, 0, kNone), "ICONBANDEROLERIGHTRECOMMENDATIONALTERNATE", {2, 0, 0, 0, 0});
        tile->add(banderole, false);
    } else {
        // Plate and foot tiles carry the banderole in a deck whose first card shows it and whose
        // second is bare, so it can be hidden by moving the deck's model. The needle tile has it
        // as a fixed child instead.
        CUIFCardDeck* deck = twoFrameDeck(79, 10, 38, 49, 0);
        auto* shown = new CUIFPanel(0, 0, 38, 49, 0, 0);
        background(look(shown, 0, kNone), "ICONBANDEROLERIGHTRECOMMENDATIONALTERNATE", {2, 0, 0, 0, 0});
        deck->addCard(shown);
        auto* plain = new CUIFPanel(0, 0, 38, 49, 0, 0);
        look(plain, 0, kNone);
        deck->addCard(plain);
        tile->add(deck, false);
    }
    parent->add(tile, false);
}

// Finds the item's row and places its tiles on the card. For item 57 the needle starts at y -2,
// the foot at 94 and the plate at 200; the plate is 100 high, so the column ends at 300, the
// card's height.
CUIFPanel* toolCard(int32_t item) {
    struct Tools {
        int32_t item;
        int16_t plate[2];
        const char* plateIcon;
        int16_t foot[2];
        const char* footIcon;
        bool needle;
    };
    static constexpr Tools tools[] = {
        {57, {205, 200}, "ICONNEEDLESELECTIONSTITCH_PLATE_PUNCH", {207, 94}, "PRESSER_FOOT_45", true},
        {59, {203, 165}, "ICONNEEDLESELECTIONSTITCH_PLATE_STEP_CUT", {206, 30}, "PRESSER_FOOT_48", false},
        {60, {0, 0}, nullptr, {206, 89}, "PRESSER_FOOT_93", false},
        {58, {203, 165}, "ICONNEEDLESELECTIONSTITCH_PLATE_STEP_CUT", {206, 30}, "PRESSER_FOOT_44C", false},
        {61, {203, 165}, "ICONNEEDLESELECTIONSTITCH_PLATE_ZZ90", {206, 30}, "PRESSER_FOOT_49", false},
        {62, {203, 165}, "ICONNEEDLESELECTIONSTITCH_PLATE_ZZ0", {206, 30}, "PRESSER_FOOT_26", false},
    };
    CUIFPanel* panel = card(item);
    panel->addStatus(kContainer);
    for (const Tools& t : tools) {
        if (t.item != item) continue;
        // A null plate icon means the condition concerns no plate. Item 60 is such a row, and its
        // {0, 0} position is never used.
        if (t.plateIcon != nullptr) addTile(panel, Tile::Plate, t.plate[0], t.plate[1], t.plateIcon);
        addTile(panel, Tile::Foot, t.foot[0], t.foot[1], t.footIcon);
        if (t.needle) addTile(panel, Tile::Needle, 212, -2, nullptr);
    }
    return panel;
}

// The help page, scrolled by both knobs while it is shown.
CUIFPanel* helpCard() {
    CUIFPanel* panel = card(63);
    panel->addStatus(kContainer);
    auto* page = new UIF::CUIFHTMLPanel(0, 0, kCardWidth, kCardHeight, 0, 0);
    fill(look(page, 0, kNone), {255, 255, 255});
    page->openPage("m22.htm", true);
    // Without an action map the page is still built and shown, just without scrolling by the
    // knobs.
    if (UICI::IMIEMapAction* knobs = UICI::IUIWinAdapter::encoderActionMap()) {
        for (int32_t knob : {1, 2}) {
            // Showing the page pushes its scroll model onto the knob and hiding it pops that
            // again, so the knob gets back what it controlled before. The two actions must stay
            // paired for each knob; a push without its pop would leave the knob tied to a page
            // that is no longer shown.
            page->addShowAction(knobs->createPushValueAction(knob, page->scrollModel(), 720, 0));
            page->addHideAction(knobs->createPopAction(knob));
        }
    }
    panel->add(page, false);
    return panel;
}

// A row with a picture needs nothing more than card() and a background. Rows without one are told
// apart by item number, and the default branch takes the tool items 57 to 62, which toolCard()
// looks up in its own table.
CUIFPanel* conditionCard(const PictureCard& entry) {
    if (entry.picture != nullptr) {
        CUIFPanel* panel = card(entry.item);
        background(panel->visualAspect(0), entry.picture, {}, entry.opaque);
        return panel;
    }
    switch (entry.item) {
        case 24:
        case 23:
            return footCard(entry.item);
        case 7:
            return moduleCard();
        case 3:
            return dqpFootCard();
        case 49:
            return textCard();
        case 63:
            return helpCard();
        default:
            return toolCard(entry.item);
    }
}

// Arrow with pictures for the normal, disabled and pressed states. It gets no action here;
// createRootWidget() hands the finished button to the list.
CUIFActionButton* pagingButton(int16_t x, const char* normal, const char* disabled, const char* pressed) {
    auto* button = new CUIFActionButton(x, 0, 70, 60, 0, 0);
    button->setRepeatMode(1);
    icon(look(button, 0, kNone), normal);
    icon(button->visualAspect(1), disabled);
    icon(look(button, 6, kNone), pressed);
    return button;
}

// Card for the answers deck, holding one button that fills it. The value is what the card is
// matched by in the deck. A null model is allowed and selects the button constructor without one.
CUIFPanel* answerCard(int32_t value, UIF::CUIFPresentationModel* model, UIF::IUIFActionCB* action, const char* normal,
                      const char* pressed, const char* help) {
    auto* panel = new CUIFPanel(0, 0, 130, 60, 0, 0);
    panel->addStatus(kContainer);
    look(panel, 0, kNone);
    panel->setIntValue(value);
    auto* button =
        model != nullptr ? new CUIFActionButton(0, 0, 130, 60, model, 0, 0) : new CUIFActionButton(0, 0, 130, 60, 0, 0);
    button->setStyle(0);
    background(look(button, 0, kNone), normal);
    background(look(button, 2, kNone), pressed);
    background(look(button, 6, kNone), pressed);
    button->addAction(action);
    button->setHelpId(help);
    panel->add(button, false);
    return panel;
}
}  // namespace

// Adds the cards in table order but leaves the deck's range and selection mode alone; the caller
// has to set both, as createRootWidget() does.
void CUIWinViolatedConditions::addConditionCards(UIF::CUIFCardDeck* deck) {
    for (const PictureCard& entry : kConditionCards) deck->addCard(conditionCard(entry));
}

UIF::CUIFPanel* CUIWinViolatedConditions::createRootWidget() {
    // Must not be null: its actions and its confirmation model are fetched below without a check.
    UICUtil::CUIModelViolatedConditions* conditions = model();
    UIF::IUIFBitmapStreamFactory* factory = UIF::getBitmapStreamFactory();
    // Both the factory and its model may be missing; the root is then made without a model and
    // keeps the background picture set below.
    UIF::CUIFPresentationModel* skin = factory != nullptr ? factory->backgroundImageModel() : nullptr;
    auto* root = skin != nullptr ? new CUIFPanel(0, 0, 800, 480, skin, 0, 0) : new CUIFPanel(0, 0, 800, 480, 0, 0);
    root->addStatus(kContainer);
    // In help mode the window's page (the picture, its pause key, the arrows and that the window
    // closes by itself) answers wherever the close and confirm keys' own pages do not.
    root->setHelpId("conditions");
    UIF::CUIFVisualAspect* rootLook = look(root, 0, kNone);
    background(rootLook, "SWGBACKGROUND", {}, true);
    icon(rootLook, "PANELPOPUPANIMATION");
    caption(rootLook, 3, kBlack, {});

    auto* list = new UIF::CUIFList(136, 61, kCardWidth, kCardHeight, conditions, 0, 0);
    list->addStatus(kContainer);
    look(list, 0, kNone);
    list->setItemsPerStep(1);
    // The condition in words above its card, also where it has no card.
    auto* item = new CUIFActionButton(0, 0, kCardWidth, kCardHeight, 0, 0);
    item->addStatus(kContainer);
    constexpr Place kWordsPlace{1, 0, 0, 2, 0};
    label(look(item, 0, kNone), 3, {255, 255, 255}, kWordsPlace);
    UIF::CUIFVisualAspect* active = look(item, 2, CUIFVisualAspect::kFrameRounded);
    fill(active, {192, 192, 192});
    label(active, 3, kBlack, kWordsPlace);
    label(look(item, 6, kNone), 3, {255, 255, 255}, kWordsPlace);
    auto* cards = new CUIFCardDeck(0, 0, kCardWidth, kCardHeight, 0, 0);
    cards->addStatus(kContainer);
    look(cards, 0, kNone);
    // Set together with the int values that card() stores, since the condition item numbers are
    // not positions in the deck: item 24 comes first and item 1 is thirteenth.
    cards->setSelectionMode(1);
    // The maximum is inclusive, hence the - 1: 53 cards span minimum to minimum + 52.
    cards->model()->setMaximum(cards->model()->minimum() + kCards - 1);
    addConditionCards(cards);
    item->add(cards, false);
    list->addItem(item);
    root->add(list, false);

    auto* close = new CUIFActionButton(659, 0, 66, 69, 0, 0);
    close->setStyle(0);
    background(look(close, 0, kNone), "BUTTONPANELCLOSENORMAL");
    look(close, 2, kNone);
    UIF::CUIFVisualAspect* selected = look(close, 4, kNone);
    background(selected, "BACK", {1, 0, 0, 0, 1});
    icon(selected, "I_SMALL_ALERT");
    background(look(close, 6, kNone), "BUTTONPANELCLOSEPRESSED");
    close->addAction(conditions->cancelAction());
    close->setHelpId("conditions_close");
    root->add(close, false);

    // Shares the confirmation model with the button inside it: value 0 matches the empty card and
    // value 1 the confirm key, so the key appears and disappears with the model.
    auto* answers = new CUIFCardDeck(565, 390, 130, 60, conditions->needsConfirmationModel(), 0, 0);
    answers->addStatus(kContainer);
    look(answers, 0, kNone);
    // The close button is the window's one cancel: no second one beside it while nothing asks for
    // a confirmation.
    auto* noAnswer = new CUIFPanel(0, 0, 130, 60, 0, 0);
    look(noAnswer, 0, kNone);
    noAnswer->setIntValue(0);
    answers->addCard(noAnswer);
    answers->addCard(answerCard(1, conditions->needsConfirmationModel(), conditions->confirmAction(),
                                "BUTTONPANELCONFIRMATIONBIGNORMAL", "BUTTONPANELCONFIRMATIONBIGPRESSED",
                                "conditions_confirm"));
    root->add(answers, false);

    // Two cards over a value derived from the conditions: an empty one with value 1, and one with
    // value 2 that holds the arrows and the page text. A single condition therefore shows no
    // paging controls.
    auto* paging = new CUIFCardDeck(110, 390, 450, 60, new UIF::CUIFMaxValueModel(conditions, 0), 0, 0);
    paging->addStatus(kContainer);
    caption(look(paging, 0, kNone), 3, kBlack, {});
    paging->setSelectionMode(2);
    paging->model()->setMaximum(paging->model()->minimum() + 1);
    auto* single = new CUIFPanel(0, 0, 450, 60, 0, 0);
    look(single, 0, kNone);
    single->setIntValue(1);
    paging->addCard(single);
    auto* several = new CUIFPanel(0, 0, 450, 60, 0, 0);
    several->addStatus(kContainer);
    look(several, 0, kNone);
    several->setIntValue(2);
    CUIFActionButton* back =
        pagingButton(0, "BUTTONPANELPAGINGPREVNORMAL", "BUTTONPANELPAGINGPREVDISABLED", "BUTTONPANELPAGINGPREVPRESSED");
    several->add(back, false);
    CUIFActionButton* forward = pagingButton(310, "BUTTONPANELPAGINGNEXTNORMAL", "BUTTONPANELPAGINGNEXTDISABLED",
                                             "BUTTONPANELPAGINGNEXTPRESSED");
    several->add(forward, false);
    // The text comes from the list's own model, so the list has to exist before this strip is
    // built.
    auto* page = new CUIFPanel(164, 14, 68, 32, list->pageTextModel(), 0, 0);
    caption(look(page, 0, kNone), 1, {255, 255, 255}, {1, 0, 1, 0, 1});
    several->add(page, false);
    paging->addCard(several);
    root->add(paging, false);

    // From here the list works the two arrows, although they stay children of the paging card and
    // are placed and hidden with it.
    list->createBackItem(back);
    list->createForwardItem(forward);
    return root;
}

}  // namespace UICKelto2
