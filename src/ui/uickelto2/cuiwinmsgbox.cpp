/*
 * Builds the message box as one widget tree and runs it for each request. requestBox() creates a
 * box on the stack, shows it and returns the result; createRootWidget() fills a card deck driven
 * by the type model with a card for every box type, so the type decides what is seen. Buttons made
 * by resultButton() end the box with 0 or 1, while the keypad buttons edit the shared text model.
 * The keyboards and the language list's paging buttons are built with their cards but connected
 * after the whole tree is put together.
 */
#include "uickelto2/cuiwinmsgbox.h"

#include "pari/cmsgparsaveparametersettings.h"
#include "pari/paramids.h"
#include "peg/pegthing.h"
#include "uici/cuiparamadapter.h"
#include "uickelto2/cmsgboxkeyboard.h"
#include "uickelto2/cmsgboxlooks.h"
#include "uickelto2/cmsgboxtextaction.h"
#include "uicutil/cuimodeltext.h"
#include "uif/cuifactionbutton.h"
#include "uif/cuifcarddeck.h"
#include "uif/cuifdefaultpresentationmodel.h"
#include "uif/cuifdefaultvaluemodel.h"
#include "uif/cuiffader.h"
#include "uif/cuiflist.h"
#include "uif/cuifpanel.h"
#include "uif/cuifvisuallook.h"
#include "uif/cuifvaluemodel.h"
#include "uif/iuifbitmapstreamfactory.h"

namespace UICKelto2 {

namespace {

using L = CMsgBoxLooks;

// Asks for the parameter settings to be stored.
class CSaveSettingsAction : public UIF::IUIFActionCB,
                            public PARI::CMsgPARSaveParameterSettings::CMsgPARSaveParameterSettingsSender {
public:
    // The sending widget is ignored. The selection card uses this as its hide action, so the
    // request goes out when that card disappears, not at each choice made on it.
    void perform(peg::PegThing*) override { send(); }
};

UIF::CUIFPanel* container(int16_t x, int16_t y, int16_t w, int16_t h) {
    auto* panel = new UIF::CUIFPanel(x, y, w, h, 0, 0);
    panel->addStatus(L::kContainer);
    L::plain(panel);
    return panel;
}

void popupBackground(UIF::CUIFWidget* w) { L::background(w, L::kNormal, "PANELPOPUPANIMATION"); }

void whiteMessage(UIF::CUIFWidget* w) {
    L::frame(w, L::kNormal, 7);
    L::caption(w, L::kNormal, 4, L::rgb(255, 255, 255), UIF::CUIFAlignment(1, 0, 1, 0, 1));
}

void blackMessage(UIF::CUIFWidget* w) {
    L::frame(w, L::kNormal);
    L::caption(w, L::kNormal, 4, L::rgb(0, 0, 0), UIF::CUIFAlignment(1, 0, 1, 0, 1));
}

void entryMessage(UIF::CUIFWidget* w) {
    L::icon(w, L::kNormal, nullptr);
    L::caption(w, L::kNormal, 3, L::rgb(255, 255, 255), UIF::CUIFAlignment(1, 0, 0, 82, 0));
}

// The looks from here to invisible() share one signature, because resultButton() takes a look as a
// plain function pointer.
void bigCancel(UIF::CUIFWidget* w) {
    L::pressable(w, "BUTTONPANELCANCELATIONBIGNORMAL", "BUTTONPANELCANCELATIONBIGPRESSED", true, true);
}

// Unlike bigCancel(), this gives the active state the normal bitmap explicitly, after pressable()
// has set up the button.
void entryCancel(UIF::CUIFWidget* w) {
    L::pressable(w, "BUTTONPANELCANCELATIONBIGNORMAL", "BUTTONPANELCANCELATIONBIGPRESSED", false, true);
    L::background(w, L::kActive, "BUTTONPANELCANCELATIONBIGNORMAL");
}

void smallConfirm(UIF::CUIFWidget* w) {
    L::pressable(w, "BUTTONPANELCONFIRMATIONSMALLNORMAL", "BUTTONPANELCONFIRMATIONSMALLPRESSED", true, false);
}

void smallCancel(UIF::CUIFWidget* w) {
    L::pressable(w, "BUTTONPANELCANCELATIONSMALLNORMAL", "BUTTONPANELCANCELATIONSMALLPRESSED", true, false);
}

// Only frames are set and no bitmap, so a button with this look can cover a message without hiding
// it.
void invisible(UIF::CUIFWidget* w) {
    L::frame(w, L::kNormal);
    L::frame(w, L::kActive);
}

// The two-step breadcrumb whose second step slides in from the left whenever it is shown.
void breadcrumb(UIF::CUIFWidget* page, const char* second) {
    auto* first = new UIF::CUIFPanel(20, 10, 60, 51, 0, 0);
    L::background(first, L::kNormal, "BUTTONPANELBREADCRUMBFIRST", UIF::CUIFAlignment(0, 0, 1, 0, 0));
    L::icon(first, L::kNormal, "ICONBREADCRUMBSETUPNORMAL", UIF::CUIFAlignment(0, 8, 1, 0, 0));
    page->add(first, true);
    // The second step sits in a holder of its own, with coordinates relative to it. The slide's
    // offset of -64 is more than the holder's width of 60, so at that offset the step lies wholly
    // outside the holder.
    UIF::CUIFPanel* holder = container(76, 10, 60, 51);
    auto* step = new UIF::CUIFPanel(0, 0, 60, 51, 0, 0);
    L::background(step, L::kNormal, "BUTTONPANELBREADCRUMBFOLLOW");
    L::icon(step, L::kNormal, second, UIF::CUIFAlignment(0, 8, 1, 0, 0));
    step->addShowAction(new UIF::CUIFFader(step, 0, -64, 0, 1, 500, nullptr, 2));
    holder->add(step, true);
    page->add(holder, true);
}

// A list entry with its check deck, which shows the check mark while the entry's value is current.
UIF::CUIFActionButton* listEntry(int16_t x, int16_t y, int16_t w, int16_t h, bool language) {
    // Language entries get bare frames in three states, so being current shows through the check
    // deck alone. The other entries also change their background when active.
    auto* entry = new UIF::CUIFActionButton(x, y, w, h, 0, 0);
    entry->addStatus(L::kContainer);
    if (language) {
        for (int32_t state : {L::kNormal, L::kActive, L::kPressed}) L::frame(entry, state);
    } else {
        L::icon(entry, L::kNormal, nullptr);
        L::background(entry, L::kActive, "BUTTONPANELWALLPAPERSELECTIONSELECTED");
        L::icon(entry, L::kActive, nullptr);
    }
    return entry;
}

// The deck has its own model with a range of two values: the minimum shows the empty card and the
// next one the check mark, so the blank card must be added first. The offsets put the mark at the
// right edge of the entry: 139 + 41 = 180 for a language entry, 209 + 38 = 247 of 250 for the
// others.
void addCheckDeck(UIF::CUIFActionButton* entry, bool language) {
    const int16_t w = language ? 41 : 38;
    auto* deck = new UIF::CUIFCardDeck(language ? 139 : 209, language ? 7 : 5, w, 49, 0, 0);
    deck->addStatus(L::kContainer);
    L::plain(deck);
    deck->model()->setMaximum(deck->model()->minimum() + 1);
    auto* none = new UIF::CUIFPanel(0, 0, w, 49, 0, 0);
    L::plain(none);
    deck->addCard(none);
    auto* check = new UIF::CUIFPanel(0, 0, w, 49, 0, 0);
    L::background(check, L::kNormal, "ICONBANDEROLERIGHTCONFIRM", UIF::CUIFAlignment(language ? 0 : 2, 0, 0, 0, 0));
    deck->addCard(check);
    entry->add(deck, true);
}

}  // namespace

// The box lives on this stack frame, so the pointer handed out through box is valid only while
// show() runs. It is set before show() so that others can reach the open box, and reset to null
// before the object goes away. Callers that don't need it may pass null.
int32_t CUIWinMsgBox::CFactory::requestBox(int32_t type, const char* text, const ParameterPtr& parameter,
                                           IUIWinMsgBox** box) {
    CUIWinMsgBox shown(type, text, parameter);
    if (box) *box = &shown;
    const int32_t result = shown.IUIWinMsgBox::show();
    if (box) *box = nullptr;
    return result;
}

CUIWinMsgBox::CUIWinMsgBox(int32_t type, const char* text, const ParameterPtr& parameter)
    : IUIWinMsgBox(type, text, parameter) {}

// Defined here and not in the header because the header only forward-declares CMsgBoxKeyboard, and
// the unique_ptr members need the complete type to delete it.
CUIWinMsgBox::~CUIWinMsgBox() = default;

// The order matters in two places: addSelectionCard() must run before the paging buttons are
// linked, since it sets languages_ and both button pointers, and wire() follows build() for each
// keyboard. The keyboards are members because they are still needed after their cards have joined
// the deck.
UIF::CUIFWidget* CUIWinMsgBox::createRootWidget() {
    UIF::IUIFBitmapStreamFactory* factory = UIF::getBitmapStreamFactory();
    UIF::CUIFPresentationModel* background = factory ? factory->backgroundImageModel() : nullptr;
    // Without a wallpaper model the root is a plain visible panel.
    if (!background) background = new UIF::CUIFDefaultPresentationModel();
    auto* root = new UIF::CUIFPanel(0, 0, 800, 480, background, 0, 0);
    root->addStatus(L::kContainer);
    L::root(root);

    auto* deck = new UIF::CUIFCardDeck(0, 0, 800, 480, typeModel(), 0, 0);
    deck->addStatus(L::kContainer);
    deck->setStyleName("default");
    L::plain(deck);
    deck->setSelectionMode(1);
    // From the minimum to the minimum + 10 makes eleven values, as many as the cards added below.
    typeModel()->setMaximum(typeModel()->minimum() + 10.0f);

    addNoticeCard(deck);
    latin_ = std::make_unique<CMsgBoxKeyboard>(this, false);
    deck->addCard(latin_->build());
    addQuestionCard(deck);
    addEntryQuestionCard(deck, 7, "ICON_07_014_01ALTERNATE");
    addPlainMessageCard(deck);
    addCancellableNoticeCard(deck);
    addDigitPadCard(deck);
    addFullScreenCard(deck);
    addSelectionCard(deck);
    addEntryQuestionCard(deck, 11, "ICON_07_015_01ALTERNATE");
    cyrillic_ = std::make_unique<CMsgBoxKeyboard>(this, true);
    deck->addCard(cyrillic_->build());
    root->add(deck, true);

    latin_->wire();
    // The casts hold because addSelectionCard() stores CUIFActionButton objects in both pointers;
    // the header keeps them as plain widgets. Storing another widget type there would make the
    // casts undefined.
    if (languages_) {
        languages_->createBackItem(static_cast<UIF::CUIFActionButton*>(languageBack_));
        languages_->createForwardItem(static_cast<UIF::CUIFActionButton*>(languageForward_));
    }
    cyrillic_->wire();
    return root;
}

// The int value is the key by which the top deck finds the card, so each card needs a type number
// of its own.
UIF::CUIFPanel* CUIWinMsgBox::cardPanel(int32_t type) {
    auto* card = new UIF::CUIFPanel(0, 0, 800, 480, 0, 0);
    card->addStatus(L::kContainer);
    card->setIntValue(type);
    return card;
}

// Every message panel gets the same text model, so the box text reaches whichever card is shown
// without being copied per card.
UIF::CUIFPanel* CUIWinMsgBox::messagePanel(int16_t x, int16_t y, int16_t w, int16_t h) {
    return new UIF::CUIFPanel(x, y, w, h, textPanelModel(), 0, 0);
}

// The look runs first and the style is adjusted afterwards, so the choice of acts has the last
// word on the style. kOnPress leaves the style as it is. The parent may be a card or a panel
// inside it, and x and y are relative to that parent.
UIF::CUIFWidget* CUIWinMsgBox::resultButton(UIF::CUIFWidget* parent, int16_t x, int16_t y, int16_t w, int16_t h,
                                            int32_t result, EActs acts, void (*look)(UIF::CUIFWidget*),
                                            const char* helpId) {
    auto* button = new UIF::CUIFActionButton(x, y, w, h, 0, 0);
    if (helpId) button->setHelpId(helpId);
    look(button);
    button->addAction(createConfirmationAction(result));
    if (acts == kOnRelease) peg::pegThingClearStyle8(button);
    if (acts == kOnReleaseNoStyle) button->setStyle(0);
    parent->add(button, true);
    return button;
}

// A notice leaves no choice, so the close button ends the box with 0 just like the confirm button.
void CUIWinMsgBox::addNoticeCard(UIF::CUIFCardDeck* deck) {
    UIF::CUIFPanel* card = cardPanel(0);
    popupBackground(card);
    UIF::CUIFPanel* message = messagePanel(120, 63, 561, 316);
    whiteMessage(message);
    card->add(message, true);
    resultButton(card, 565, 390, 130, 60, 0, kOnRelease, &L::bigConfirm, "w0315");
    resultButton(card, 659, 0, 66, 69, 0, kOnRelease, &L::closeButton);
    deck->addCard(card);
}

// Here the result carries the answer: 0 from the confirm button, 1 from both the cancel and the
// close button, so closing counts as declining.
void CUIWinMsgBox::addQuestionCard(UIF::CUIFCardDeck* deck) {
    UIF::CUIFPanel* card = cardPanel(2);
    popupBackground(card);
    UIF::CUIFPanel* message = messagePanel(120, 65, 561, 315);
    L::frame(message, L::kNormal, 7);
    L::caption(message, L::kNormal, 3, L::rgb(255, 255, 255), L::centred());
    card->add(message, true);
    resultButton(card, 565, 390, 130, 60, 0, kOnRelease, &L::bigConfirm, "w0315");
    resultButton(card, 430, 390, 130, 60, 1, kOnRelease, &bigCancel);
    resultButton(card, 659, 0, 66, 69, 1, kOnRelease, &L::closeButton);
    deck->addCard(card);
}

// Serves types 7 and 11, which differ by the icon, by a pixel in the placing of the panels, by the
// raster background that type 7 has in the active state, and by the order in which the children
// are added.
void CUIWinMsgBox::addEntryQuestionCard(UIF::CUIFCardDeck* deck, int32_t type, const char* icon) {
    const bool first = type == 7;
    UIF::CUIFPanel* card = cardPanel(type);
    L::background(card, L::kNormal, "PANELPOPUPALTERNATE");
    if (first) L::background(card, L::kActive, "_RASTER");
    UIF::CUIFPanel* message = first ? messagePanel(114, 92, 274, 235) : messagePanel(113, 93, 274, 235);
    entryMessage(message);
    card->add(message, true);
    // Where the panel shows the entry's picture, the question stands in words above both panels.
    if (UIF::CUIFPresentationModel* question = questionModel()) {
        auto* line = new UIF::CUIFPanel(first ? 114 : 113, 40, 573, 44, question, 0, 0);
        L::frame(line, L::kNormal);
        L::caption(line, L::kNormal, 3, L::rgb(255, 255, 255), L::centred());
        card->add(line, true);
    }
    // A lambda because the picture joins the card at different points: before the buttons for type
    // 11, between the cancel and close buttons for type 7. Merging the two calls would change the
    // child order of one card.
    auto addIcon = [&] {
        auto* panel = new UIF::CUIFPanel(first ? 415 : 414, first ? 92 : 93, 272, 235, 0, 0);
        panel->setStyleName("_noPlayPauseDecoration");
        L::background(panel, L::kNormal, icon);
        card->add(panel, true);
    };
    if (!first) addIcon();
    resultButton(card, 570, 340, 130, 60, 0, kOnReleaseNoStyle, &L::bigConfirm, "w0315");
    // The cancel button keeps its press style and acts at pointer-down, while confirm and close on
    // the same card have their whole style cleared.
    resultButton(card, 440, 340, 130, 60, 1, kOnPress, &entryCancel, "w0266");
    if (first) addIcon();
    resultButton(card, 663, 50, 66, 69, 1, kOnReleaseNoStyle, &L::closeButton);
    deck->addCard(card);
}

// No button is added, so nothing on this card ends the box; that has to come from outside, for
// instance through the pointer handed out by requestBox().
void CUIWinMsgBox::addPlainMessageCard(UIF::CUIFCardDeck* deck) {
    UIF::CUIFPanel* card = cardPanel(8);
    L::plain(card);
    UIF::CUIFPanel* message = messagePanel(35, 29, 728, 427);
    blackMessage(message);
    card->add(message, true);
    deck->addCard(card);
}

// Mirrors the plain notice, but both of its buttons return 1, so a caller can tell that the user
// broke it off.
void CUIWinMsgBox::addCancellableNoticeCard(UIF::CUIFCardDeck* deck) {
    UIF::CUIFPanel* card = cardPanel(1);
    popupBackground(card);
    UIF::CUIFPanel* message = messagePanel(120, 66, 561, 313);
    whiteMessage(message);
    card->add(message, true);
    resultButton(card, 659, 0, 66, 69, 1, kOnRelease, &L::closeButton);
    resultButton(card, 565, 390, 130, 60, 1, kOnRelease, &bigCancel);
    deck->addCard(card);
}

// The digit keys, the delete key and the number field all act on the one text model. The field
// shows that model, so each key press appears there without any further link between the widgets.
void CUIWinMsgBox::addDigitPadCard(UIF::CUIFCardDeck* deck) {
    static constexpr const char* kDigits[10][3] = {
        {"1", "BUTTONPANELKEYBOARD1NORMAL", "BUTTONPANELKEYBOARD1PRESSED"},
        {"2", "BUTTONPANELKEYBOARD2NORMAL", "BUTTONPANELKEYBOARD2PRESSED"},
        {"3", "BUTTONPANELKEYBOARD3NORMAL", "BUTTONPANELKEYBOARD3PRESSED"},
        {"4", "BUTTONPANELKEYBOARD4NORMAL", "BUTTONPANELKEYBOARD4PRESSED"},
        {"5", "BUTTONPANELKEYBOARD5NORMAL", "BUTTONPANELKEYBOARD5PRESSED"},
        {"6", "BUTTONPANELKEYBOARD6NORMAL", "BUTTONPANELKEYBOARD6PRESSED"},
        {"7", "BUTTONPANELKEYBOARD7NORMAL", "BUTTONPANELKEYBOARD7PRESSED"},
        {"8", "BUTTONPANELKEYBOARD8NORMAL", "BUTTONPANELKEYBOARD8PRESSED"},
        {"9", "BUTTONPANELKEYBOARD9NORMAL", "BUTTONPANELKEYBOARD9PRESSED"},
        {"0", "BUTTONPANELKEYBOARD0NORMAL", "BUTTONPANELKEYBOARD0PRESSED"},
    };
    // Runs parallel to kDigits and must keep the same order. Columns are 70 apart and rows 60:
    // index 4 is the digit 5 at (70, 121), and index 9 is the 0 at (70, 241), between the cancel
    // button at x = 0 and the confirm button at x = 140.
    static constexpr int16_t kPlaces[10][2] = {{0, 61},    {70, 61}, {140, 61}, {0, 121},   {70, 121},
                                               {140, 121}, {0, 181}, {70, 181}, {140, 181}, {70, 241}};
    UICUtil::CUIModelText* text = textModel();
    UIF::CUIFPanel* card = cardPanel(6);
    L::background(card, L::kNormal, "PANELPOPUPDIGIPAD");
    UIF::CUIFPanel* pad = container(294, 93, 211, 310);

    auto* del = new UIF::CUIFActionButton(140, 0, 70, 60, 0, 0);
    del->setHelpId("w4606");
    L::pressable(del, "INPUTFIELDACTIONBARDELSMALLNORMAL", "INPUTFIELDACTIONBARDELSMALLPRESSED", true, true);
    del->addAction(new CMsgBoxTextAction(text, CMsgBoxTextAction::kBackSpace));
    // Auto-repeat lets a held key go on deleting; the digit keys don't get it, so they keep the
    // default mode.
    del->setRepeatMode(UIF::CUIFClickable::kRepeatAuto);
    pad->add(del, true);

    for (int32_t i = 0; i < 10; ++i) {
        auto* key = new UIF::CUIFActionButton(kPlaces[i][0], kPlaces[i][1], 70, 60, 0, 0);
        L::pressable(key, kDigits[i][1], kDigits[i][2], true, true);
        key->addAction(new CMsgBoxTextAction(text, CMsgBoxTextAction::kAdd, kDigits[i][0]));
        pad->add(key, true);
    }

    // The number field is itself a button: pressing it clears the entered text.
    auto* field = new UIF::CUIFActionButton(0, 0, 140, 60, text, 0, 0);
    field->setHelpId("w4651");
    for (int32_t state : {L::kNormal, L::kActive, L::kPressed}) {
        L::background(field, state, "INPUTFIELDNUMBER");
        L::caption(field, state, 4, L::rgb(255, 255, 255), UIF::CUIFAlignment(1, 0, 1, 0, 1));
    }
    field->addAction(new CMsgBoxTextAction(text, CMsgBoxTextAction::kClear));
    pad->add(field, true);

    resultButton(pad, 140, 241, 70, 60, 0, kOnRelease, &smallConfirm, "w0315");
    resultButton(pad, 0, 241, 70, 60, 1, kOnRelease, &smallCancel, "w0266");
    card->add(pad, true);
    // Added to the card and not to the pad, so its position is in card coordinates: it spans x =
    // 493 to 559, across the pad's right edge at 505.
    resultButton(card, 493, 39, 66, 61, 1, kOnRelease, &L::closeButton);
    deck->addCard(card);
}

void CUIWinMsgBox::addFullScreenCard(UIF::CUIFCardDeck* deck) {
    UIF::CUIFPanel* card = cardPanel(9);
    L::frame(card, L::kNormal);
    card->visualAspect(L::kNormal)->fillColor() = L::rgb(255, 255, 255);
    UIF::CUIFPanel* message = messagePanel(0, 0, 800, 480);
    blackMessage(message);
    card->add(message, true);
    // Covers the whole card with a button that has no bitmap, so a press anywhere ends the box
    // with 0, already at pointer-down.
    UIF::CUIFWidget* button = resultButton(card, 0, 0, 800, 480, 0, kOnPress, &invisible);
    button->setStyleName("self");
    deck->addCard(card);
}

// Holds two pages in an inner deck: languages, then welcome text, themes and textures. Without a
// bitmap stream factory the three lists are built with null models.
void CUIWinMsgBox::addSelectionCard(UIF::CUIFCardDeck* deck) {
    UIF::IUIFBitmapStreamFactory* factory = UIF::getBitmapStreamFactory();
    UIF::CUIFPanel* card = cardPanel(10);
    L::background(card, L::kNormal, "PANELMAINMENUSETUPNORMAL");
    L::icon(card, L::kNormal, "PANELMAINMENUSETUPMATRIXALTERNATE05", UIF::CUIFAlignment(1, 0, 0, 85, 0));
    // Attached to the card and not to a button, so the save request doesn't depend on the result:
    // leaving through the close button, which returns 1, triggers it as well.
    card->addHideAction(new CSaveSettingsAction());

    auto* pages = new UIF::CUIFCardDeck(0, 0, 800, 480, 0, 0);
    pages->addStatus(L::kContainer);
    L::plain(pages);
    // Two pages need a range one step wide: the minimum is the language page, the next value the
    // wallpaper page. Another page needs a wider range.
    pages->model()->setMaximum(pages->model()->minimum() + 1);

    // The language page.
    UIF::CUIFPanel* languagePage = container(0, 0, 800, 480);
    resultButton(languagePage, 733, 0, 67, 69, 1, kOnRelease, &L::closeButton);
    breadcrumb(languagePage, "ICONBREADCRUMBLANGUAGESELECTIONNORMAL");
    languages_ = new UIF::CUIFList(75, 110, 668, 269, factory ? factory->languagesModel() : nullptr, 0, 0);
    languages_->addStatus(L::kContainer);
    L::plain(languages_);
    // The list supplies the model for its own page label, so the label further down follows the
    // paging without extra code.
    UIF::CUIFPresentationModel* pageText = languages_->pageTextModel();
    // The step size has to match the number of entries the loop creates, 16 in a 4 by 4 grid.
    languages_->setItemsPerStep(16);
    for (int16_t i = 0; i < 16; ++i) {
        // The column is i % 4 and the row i / 4: entry 6 lands at x = -5 + 162 * 2 = 319 and y =
        // 65. Entries are 180 wide but 162 apart, so neighbours overlap by 18 pixels.
        UIF::CUIFActionButton* entry =
            listEntry(static_cast<int16_t>(-5 + 162 * (i % 4)), static_cast<int16_t>(65 * (i / 4)), 180, 65, true);
        // Choosing a language ends the box at once with 0. The theme and texture entries get no
        // such action, so the box stays open while they are tried.
        entry->addAction(createConfirmationAction(0));
        addCheckDeck(entry, true);
        languages_->addItem(entry);
    }
    languagePage->add(languages_, true);
    auto* back = new UIF::CUIFActionButton(75, 380, 70, 60, 0, 0);
    L::paging(back, false);
    back->setRepeatMode(UIF::CUIFClickable::kRepeatAuto);
    languagePage->add(back, true);
    auto* forward = new UIF::CUIFActionButton(655, 380, 70, 60, 0, 0);
    L::paging(forward, true);
    forward->setRepeatMode(UIF::CUIFClickable::kRepeatAuto);
    languagePage->add(forward, true);
    // Kept for createRootWidget(), which links both buttons to the list once the tree is complete.
    languageBack_ = back;
    languageForward_ = forward;
    auto* pageLabel = new UIF::CUIFPanel(366, 393, 68, 32, pageText, 0, 0);
    L::frame(pageLabel, L::kNormal);
    L::caption(pageLabel, L::kNormal, 1, L::rgb(255, 255, 255, 51), UIF::CUIFAlignment(1, 0, 1, 0, 1));
    languagePage->add(pageLabel, true);
    pages->addCard(languagePage);

    // The wallpaper page.
    auto* wallpaperPage = new UIF::CUIFPanel(0, 0, 800, 480, 0, 0);
    wallpaperPage->addStatus(L::kContainer);
    L::background(wallpaperPage, L::kNormal, "PANELMAINMENUSETUPNORMAL");
    L::icon(wallpaperPage, L::kNormal, "PANELMAINMENUSETUPMATRIXALTERNATE", UIF::CUIFAlignment(1, 0, 0, 85, 0));
    breadcrumb(wallpaperPage, "ICONBREADCRUMBCUSTOMIZATIONNORMAL");
    resultButton(wallpaperPage, 733, 0, 67, 69, 1, kOnRelease, &L::closeButton);
    // Bound to the adapter of the welcome text parameter instead of a fixed string, so the caption
    // comes from that parameter.
    auto* welcome = new UIF::CUIFActionButton(49, 89, 702, 44, parameterAdapter(PARI::TQX_WELCOME_TEXT), 0, 0);
    welcome->setHelpId("w4687");
    for (int32_t state : {L::kNormal, L::kActive}) {
        L::frame(welcome, state);
        L::caption(welcome, state, 3, L::rgb(255, 255, 255), UIF::CUIFAlignment(0, 20, 1, 0, 1));
    }
    wallpaperPage->add(welcome, true);
    auto* themes = new UIF::CUIFList(49, 150, 471, 285, factory ? factory->themesModel() : nullptr, 0, 0);
    themes->addStatus(L::kContainer);
    themes->setHelpId("w4712");
    L::plain(themes);
    themes->setItemsPerStep(8);
    for (int16_t i = 0; i < 8; ++i) {
        UIF::CUIFActionButton* entry =
            listEntry(static_cast<int16_t>(-10 + 230 * (i % 2)), static_cast<int16_t>(70 * (i / 2)), 250, 70, false);
        addCheckDeck(entry, false);
        themes->addItem(entry);
    }
    wallpaperPage->add(themes, true);
    auto* textures = new UIF::CUIFList(525, 150, 240, 285, factory ? factory->texturesModel() : nullptr, 0, 0);
    textures->addStatus(L::kContainer);
    L::plain(textures);
    textures->setItemsPerStep(4);
    for (int16_t i = 0; i < 4; ++i) {
        // A single column: the entry runs from x = -10 to 240, the list's right edge, and the last
        // one starts at y = 210 and ends at 280 of 285.
        UIF::CUIFActionButton* entry = listEntry(-10, static_cast<int16_t>(70 * i), 250, 70, false);
        addCheckDeck(entry, false);
        textures->addItem(entry);
    }
    wallpaperPage->add(textures, true);
    pages->addCard(wallpaperPage);

    card->add(pages, true);
    deck->addCard(card);
}

}  // namespace UICKelto2
