#include "uicsimkelto2/cuiwinsimulation.h"

#include <array>
#include <cstddef>

#include "framecontrols.h"

#include "peg/pegconstants.h"
#include "peg/pegfont.h"
#include "peg/pegkit.h"
#include "peg/pegpresentationmanager.h"
#include "uicsim/csimfabricobserver.h"
#include "uicsim/cuisimhoopsensor.h"
#include "uicsim/cuisimkey.h"
#include "uicsim/cuisimmodelcontexthelp.h"
#include "uicsim/cuisimmodelkeyled.h"
#include "uicsim/cuisimpresserfootlifter.h"
#include "uif/cuifactionbutton.h"
#include "uif/cuifactionselectvalue.h"
#include "uif/cuifbargraph.h"
#include "uif/cuifbitmapdescriptor.h"
#include "uif/cuifcarddeck.h"
#include "uif/cuifhtmlpanel.h"
#include "uif/cuifmultipliedvaluemodel.h"
#include "uif/cuifpanel.h"
#include "uif/cuifsimpletextpresentationmodel.h"
#include "uif/cuifstreamedbitmapprovider.h"
#include "uif/cuiftextdescriptor.h"
#include "uif/cuifvaluebutton.h"
#include "uif/cuifvisuallook.h"
#include "uif/iuiffontprovider.h"
#include "uuii/iuuimgr.h"

namespace UICSimKelto2 {

using UIF::CUIFAlignment;
using UIF::CUIFVisualAspect;
using UIF::CUIFWidget;
using P = CSimPictures;

namespace {
constexpr uint32_t kWhiteFill = 0xFFFFFF;
constexpr uint32_t kBlackLine = 0x000000;
enum : int32_t { kNormal = 0, kActive = 2, kSelected = 4, kPressed = 6 };
// The start/stop sensor's top, which its steps and its bar reach.
constexpr float kStartStopTop = 0.85f;
// The side of a knob button's picture.
constexpr int32_t kKnobPicture = 25;

// One visual state of a widget: its frame kind, and a fill and a frame colour when given.
CUIFVisualAspect* look(CUIFWidget* widget, int32_t state, int32_t frameKind) {
    CUIFVisualAspect* aspect = widget->visualAspect(state);
    aspect->frameKind() = frameKind;
    return aspect;
}

CUIFVisualAspect* filled(CUIFVisualAspect* aspect, uint32_t fill, uint8_t alpha = 0) {
    aspect->fillColor().setPacked(fill);
    if (alpha != 0) aspect->fillColor().setAlpha(alpha);
    return aspect;
}

CUIFVisualAspect* framed(CUIFVisualAspect* aspect) {
    aspect->frameColor().setPacked(kBlackLine);
    return aspect;
}

// The picture behind the widget's content, centred (the background at the top left), taking no room.
CUIFVisualAspect* pictured(CUIFVisualAspect* aspect, UIF::IUIFBitmapProvider* picture, bool topLeft = false) {
    aspect->bitmap()->setBitmap(picture, topLeft
                                             ? CUIFAlignment(CUIFAlignment::kLeft, 0, CUIFAlignment::kTop, 0, 0)
                                             : CUIFAlignment(CUIFAlignment::kCentre, 0, CUIFAlignment::kCentre, 0, 0));
    return aspect;
}

CUIFVisualAspect* texted(CUIFVisualAspect* aspect, int32_t font) {
    aspect->text()->setFont(UIF::getFont(font));
    return aspect;
}

// The picture of LED id lit.
CSimPictures::EPicture ledLit(int32_t id) {
    switch (id) {
        case 3:
            return P::kLed3Lit;
        case 4:
            return P::kLed4Lit;
        default:
            return P::kLed2Lit;
    }
}

UIF::CUIFValueButton* valueButton(int16_t x, int16_t y, int16_t w, int16_t h, UIF::CUIFValueModel* model) {
    return new UIF::CUIFValueButton(x, y, w, h, model, 0, 0);
}
}  // namespace

CUIWinSimulation::CUIWinSimulation(UICSim::CUISimulation* simulation) : CUISimWin(simulation) { detachFromChannel(); }

bool CUIWinSimulation::registerWindowManager() {
    UUII::IUUIMGR* host = UUII::getUuiThreadOwner();
    if (host == nullptr) return false;
    host->setWindowManager(this);
    return true;
}

void CUIWinSimulation::screenSize(int32_t& width, int32_t& height) {
    width = kWidth;
    height = kHeight;
}

peg::PegThing* CUIWinSimulation::rootWindow() {
    if (screenPanel_ != nullptr) return screenPanel_;
    return peg::getPresentationManager();
}

void CUIWinSimulation::onMsgCCVConditionItemViolated(const CCVI::CMsgCCVConditionItemViolated&) {}

using UIF::CUIFActionButton;
using UIF::CUIFPanel;
using UIF::CUIFValueButton;

void CUIWinSimulation::buildWindow() {
    Building b;
    b.root = buildRoot();
    for (const FrameControls::Control& c : FrameControls::kControls) buildControl(b, c);
    // The card buttons choose the cards.
    for (std::size_t i = 0; i < b.cardButtons.size(); ++i) {
        if (b.deck == nullptr || b.cardButtons[i] == nullptr) continue;
        b.cardButtons[i]->setValueModel(b.deck->model());
        b.cardButtons[i]->setSelectValue(b.deck->model()->minimum() + static_cast<float>(i));
    }
    rootPanel_ = b.root;
    if (peg::PegPresentationManager* manager = peg::getPresentationManager()) manager->add(b.root, true);
}

void CUIWinSimulation::buildControl(Building& b, const FrameControls::Control& c) {
    using K = FrameControls::Kind;
    switch (c.kind) {
        case K::kPedal:
            return buildFootControl(b, c);
        case K::kLed:
            return led(b.root, c.x, c.y, c.width, c.height, c.number, ledLit(c.number));
        case K::kLight:
            return buildPresserFootLight(b, c);
        case K::kKey:
            return buildKey(b, c);
        case K::kSideKey:
            return buildSideKey(b, c);
        case K::kKnob:
            return buildKnob(b, c);
        case K::kScreen:
            return buildScreen(b, c);
        case K::kBar:
            return buildStartStopSmallBar(b, c);
        case K::kStep:
            return buildStartStopStep(b, c);
        case K::kFoot:
            return buildPresserFootSwitch(b, c);
        case K::kDeck:
            return buildCardDeck(b, c);
        case K::kCard:
            return buildCardButton(b, c);
        case K::kSwitch:
            return buildSwitch(b, c);
        case K::kSave:
            return buildSaveButton(b, c);
        case K::kTerminate:
            return buildTerminateButton(b, c);
        case K::kFootNeedle:
            return buildFootAndNeedle(b, c);
        case K::kMarker:
            return buildStartStopMarker(b, c);
        case K::kSlider:
            return buildStartStopBar(b, c);
        case K::kSurface:
            return buildSewingSurface(b, c);
        case K::kModule:
        case K::kHoop:
            return;  // made with the module card
    }
}

UIF::CUIFValueModel* CUIWinSimulation::item(const char* name) { return createModelPFEItem(name, 0); }

CUIFValueButton* CUIWinSimulation::onOff(const FrameControls::Control& c) {
    UIF::CUIFValueModel* model = item(c.what);
    model->setDefaultValue(0);
    model->setMaximum(1);
    CUIFValueButton* button = valueButton(c.x, c.y, c.width, c.height, model);
    button->setStep(1);
    return button;
}

void CUIWinSimulation::toggle(CUIFValueButton* button, CSimPictures::EPicture on) {
    look(button, kNormal, 1);
    pictured(look(button, kActive, 1), pictures_.provider(on));
}

CUIFActionButton* CUIWinSimulation::key(CUIFPanel* root, int16_t x, int16_t y, int16_t w, int16_t h, int32_t code,
                                        const char* helpId) {
    auto* button = new CUIFActionButton(x, y, w, h, 0, 0);
    UICSim::CUISimKey* held = createKey(code);
    button->addPressAction(held->createPressAction());
    button->addReleaseAction(held->createReleaseAction());
    if (helpId != nullptr) button->setHelpId(helpId);
    look(button, kNormal, 1);
    look(button, kActive, 1);
    framed(look(button, kSelected, 8));
    root->add(button, false);
    return button;
}

// A knob button's picture stands level with the other button's of its knob, whose place is taller
// or shorter.
void CUIWinSimulation::buildKnob(Building& b, const FrameControls::Control& c) {
    const int32_t level = FrameControls::knobPictureTop(c, kKnobPicture) - (c.y + (c.height - kKnobPicture) / 2);
    knob(b.root, c.x, c.y, c.width, c.height, c.number, static_cast<int32_t>(c.value), level);
}

void CUIWinSimulation::knob(CUIFPanel* root, int16_t x, int16_t y, int16_t w, int16_t h, int32_t encoder, int32_t delta,
                            int32_t pictureShift) {
    auto* button = new CUIFActionButton(x, y, w, h, 0, 0);
    button->addAction(createActionEncoder(encoder, delta));
    button->setRepeatMode(UIF::CUIFClickable::kRepeatAuto);
    const bool plus = delta > 0;
    const auto knobPicture = [&](CUIFVisualAspect* aspect, P::EPicture picture) {
        aspect->bitmap()->setBitmap(pictures_.provider(picture),
                                    CUIFAlignment(CUIFAlignment::kCentre, 0, CUIFAlignment::kCentre, pictureShift, 0));
    };
    knobPicture(look(button, kNormal, 1), plus ? P::kKnobPlusNormal : P::kKnobMinusNormal);
    for (int32_t state : {kActive, kPressed})
        knobPicture(look(button, state, 1), plus ? P::kKnobPlusActive : P::kKnobMinusActive);
    framed(look(button, kSelected, 8));
    root->add(button, false);
}

void CUIWinSimulation::led(CUIFPanel* root, int16_t x, int16_t y, int16_t w, int16_t h, int32_t id,
                           CSimPictures::EPicture lit) {
    auto* panel = new CUIFPanel(x, y, w, h, createModelKeyLED(id), 0, 0);
    texted(look(panel, kNormal, 1), 3);
    pictured(texted(look(panel, kActive, 1), 3), pictures_.provider(lit));
    root->add(panel, false);
}

// The root with the background.
CUIFPanel* CUIWinSimulation::buildRoot() {
    auto* root = new CUIFPanel(0, 0, kWidth, kHeight, 0, 0);
    root->addStatus(peg::kStatusStaysInFront);
    pictured(filled(look(root, kNormal, 2), kWhiteFill), pictures_.provider(P::kBackground), true);
    framed(filled(look(root, kActive, 2), 0xFFFF00));
    framed(filled(look(root, kSelected, 2), 0xFF0000));
    return root;
}

// The foot control: each click switches between 0 and its top.
void CUIWinSimulation::buildFootControl(Building& b, const FrameControls::Control& c) {
    UIF::CUIFValueModel* model = item(c.what);
    model->setDefaultValue(0);
    model->setMaximum(c.value);
    CUIFValueButton* button = valueButton(c.x, c.y, c.width, c.height, model);
    button->setStep(c.value);
    pictured(look(button, kNormal, 1), pictures_.provider(P::kFootControlReleased));
    pictured(look(button, kActive, 1), pictures_.provider(P::kFootControlPressed));
    b.root->add(button, false);
}

// The stitch regulator's light.
void CUIWinSimulation::buildPresserFootLight(Building& b, const FrameControls::Control& c) {
    CUIFValueButton* button = onOff(c);
    look(button, kNormal, 1);
    filled(look(button, kActive, 7), 0xFF2828, 153);
    b.root->add(button, false);
}

// A key of the frame; keys 7 and 6 (the start/stop key, under its lamps) have looks of their own.
void CUIWinSimulation::buildKey(Building& b, const FrameControls::Control& c) {
    CUIFActionButton* button = key(b.root, c.x, c.y, c.width, c.height, c.number, c.help[0] != '\0' ? c.help : nullptr);
    if (c.number == 7) {
        look(button, kNormal, 1);
        look(button, kActive, 1);
        look(button, kSelected, 1);
    } else if (c.number == 6) {
        look(button, kActive, 2);
        look(button, kSelected, 1);
    }
}

// The machine's screen.
void CUIWinSimulation::buildScreen(Building& b, const FrameControls::Control& c) {
    auto* screen = new CUIFPanel(c.x, c.y, c.width, c.height, 0, 0);
    screen->addStatus(peg::kStatusStaysInFront);
    framed(look(screen, kNormal, 2));
    b.root->add(screen, false);
    screenPanel_ = screen;
}

// The start/stop sensor's small bar, with its marker.
void CUIWinSimulation::buildStartStopSmallBar(Building& b, const FrameControls::Control& c) {
    auto* bar = new UIF::CUIFBarGraph(c.x, c.y, c.width, c.height, item(c.what), 0, 0);
    bar->setMarkerId(1);
    look(bar, kNormal, 1);
    texted(look(bar, kActive, 2), 3);
    b.root->add(bar, false);
}

// A button that steps the start/stop sensor by its value, up to the top.
void CUIWinSimulation::buildStartStopStep(Building& b, const FrameControls::Control& c) {
    UIF::CUIFValueModel* model = item(c.what);
    model->setDefaultValue(0);
    model->setMaximum(kStartStopTop);
    CUIFValueButton* button = valueButton(c.x, c.y, c.width, c.height, model);
    button->setStep(c.value);
    button->setRepeatMode(UIF::CUIFClickable::kRepeatAuto);
    button->setWrap(false);
    look(button, kNormal, 1);
    look(button, kActive, 1);
    b.root->add(button, false);
}

// A presser foot to attach, changed with the foot lifted: the press lifts it, the click fits the
// foot and the release lowers it again (one lifter for all of them).
void CUIWinSimulation::buildPresserFootSwitch(Building& b, const FrameControls::Control& c) {
    if (b.lifter == nullptr) b.lifter = new UICSim::CUISimPresserFootLifter();
    CUIFValueButton* button = valueButton(c.x, c.y, c.width, c.height, item(c.what));
    button->setSelectValue(c.value);
    button->addPressAction(b.lifter->createLiftAction());
    button->addReleaseAction(b.lifter->createLowerAction());
    toggle(button, P::kSwitchOn);
    b.root->add(button, false);
}

// The card deck: the help panel, and the embroidery module with its hoops.
void CUIWinSimulation::buildCardDeck(Building& b, const FrameControls::Control& c) {
    auto* deck = new UIF::CUIFCardDeck(c.x, c.y, c.width, c.height, 0, 0);
    deck->addStatus(peg::kStatusStaysInFront);
    deck->model()->setMaximum(deck->model()->minimum() + 1);
    look(deck, kNormal, 1);
    buildHelpCard(deck);
    buildEmbroideryCard(deck);
    b.root->add(deck, false);
    b.deck = deck;
}

void CUIWinSimulation::buildHelpCard(UIF::CUIFCardDeck* deck) {
    auto* card = new CUIFPanel(0, 0, 478, 186, 0, 0);
    filled(look(card, kNormal, 1), kWhiteFill);
    auto* inner = new CUIFPanel(8, 3, 462, 180, 0, 0);
    framed(filled(look(inner, kNormal, 2), kWhiteFill));
    // The page scrolls inside a white margin within the frame's line.
    auto* margin = new CUIFPanel(6, 5, 450, 170, 0, 0);
    filled(look(margin, kNormal, 1), kWhiteFill);
    auto* help = new UIF::CUIFHTMLPanel(0, 0, 450, 170, createModelContextHelp(), 0, 0);
    texted(look(help, kNormal, 1), 3);
    // Until the pointer first rests on a widget, the card says what it shows.
    help->openPage("frame_help_card", false);
    margin->add(help, false);
    inner->add(margin, false);
    card->add(inner, false);
    deck->addCard(card);
}

void CUIWinSimulation::buildEmbroideryCard(UIF::CUIFCardDeck* deck) {
    auto* card = new CUIFPanel(0, 0, 478, 186, 0, 0);
    pictured(look(card, kNormal, 1), pictures_.provider(P::kEmbroideryCard));
    card->addShowAction(createActionChangePFEItemValue("EmbroideryModule", 1));
    // The module's switch, then the hoops: a hoop fitted or taken off is detected again while the
    // module is attached, and so is the hoop fitted when the module is attached.
    UICSim::CUISimHoopSensor* hoopSensor = nullptr;
    for (const FrameControls::Control& c : FrameControls::kControls) {
        if (c.kind == FrameControls::Kind::kModule) {
            CUIFValueButton* moduleButton = onOff(c);
            hoopSensor = new UICSim::CUISimHoopSensor(moduleButton->valueModel());
            moduleButton->addReleaseAction(hoopSensor->createChangedAction());
            look(moduleButton, kNormal, 1);
            pictured(look(moduleButton, kActive, 1), pictures_.provider(P::kSmallSwitchOn));
            filled(look(moduleButton, kSelected, 4), 0x00FF00);
            card->add(moduleButton, false);
        } else if (c.kind == FrameControls::Kind::kHoop && hoopSensor != nullptr) {
            CUIFValueButton* button = valueButton(c.x, c.y, c.width, c.height, item(c.what));
            button->setSelectValue(c.value);
            button->setWrap(false);
            button->setStep(0);
            button->addReleaseAction(hoopSensor->createChangedAction());
            look(button, kNormal, 1);
            pictured(look(button, kActive, 1), pictures_.provider(P::kSmallSwitchOn));
            card->add(button, false);
        }
    }
    deck->addCard(card);
}

// A button that chooses the card of its value, once the window is built.
void CUIWinSimulation::buildCardButton(Building& b, const FrameControls::Control& c) {
    CUIFValueButton* button = valueButton(c.x, c.y, c.width, c.height, nullptr);
    toggle(button, P::kSwitchOn);
    b.root->add(button, false);
    const auto card = static_cast<std::size_t>(c.value);
    if (card < b.cardButtons.size()) b.cardButtons[card] = button;
}

// A switch on its item, 0 and 1, with its help page; a click may set another item too (the upper
// feed attaches its presser foot).
void CUIWinSimulation::buildSwitch(Building& b, const FrameControls::Control& c) {
    CUIFValueButton* button = onOff(c);
    if (c.help[0] != '\0') button->setHelpId(c.help);
    if (c.sets[0] != '\0') button->addAction(createActionChangePFEItemValue(c.sets, c.setsValue));
    toggle(button, P::kSwitchOn);
    filled(look(button, kSelected, 4), 0x00FF00);
    b.root->add(button, false);
}

// Save the item values (machines set to debug only).
void CUIWinSimulation::buildSaveButton(Building& b, const FrameControls::Control& c) {
    auto* button = new CUIFActionButton(c.x, c.y, c.width, c.height, createDebugVisibleModel(), 0, 0);
    button->addAction(createActionSavePFEItemValues());
    texted(look(button, kNormal, 1), 3);
    for (int32_t state : {kActive, kPressed})
        pictured(texted(look(button, state, 1), 3), pictures_.provider(P::kSaveActive));
    b.root->add(button, false);
}

// Terminate.
void CUIWinSimulation::buildTerminateButton(Building& b, const FrameControls::Control& c) {
    auto* button = new CUIFActionButton(c.x, c.y, c.width, c.height, 0, 0);
    button->addAction(createActionTerminate());
    pictured(look(button, kNormal, 1), pictures_.provider(P::kTerminateNormal));
    for (int32_t state : {kActive, kPressed}) pictured(look(button, state, 1), pictures_.provider(P::kTerminateActive));
    framed(look(button, kSelected, 8));
    b.root->add(button, false);
}

// The presser foot and the needle bar, following their items.
void CUIWinSimulation::buildFootAndNeedle(Building& b, const FrameControls::Control& c) {
    auto* view = new CUIFPanel(c.x, c.y, c.width, c.height, 0, 0);
    look(view, kNormal, 1);
    auto* foot = new CUIFPanel(0, -5, 43, 80, 0, 0);
    pictured(look(foot, kNormal, 1), pictures_.provider(P::kPresserFoot), true);
    foot->setBitmapScrollModel(new UIF::CUIFMultipliedValueModel(item("PresserFootPosition"), 3.5f));
    auto* needle = new CUIFPanel(7, -9, 36, 105, 0, 0);
    pictured(look(needle, kNormal, 1), pictures_.provider(P::kNeedleBar), true);
    needle->setBitmapScrollModel(new UIF::CUIFMultipliedValueModel(item("NeedleBar"), 55.0f));
    view->add(foot, false);
    view->add(needle, false);
    b.root->add(view, false);
}

// A key beside the screen: lit white while pressed (key 507 without the frame's line, key 523
// with a selected look of its own).
void CUIWinSimulation::buildSideKey(Building& b, const FrameControls::Control& c) {
    CUIFActionButton* button = key(b.root, c.x, c.y, c.width, c.height, c.number, c.help);
    if (c.number == 507) {
        filled(look(button, kActive, 1), kWhiteFill, 229);
    } else {
        filled(look(button, kActive, 7), kWhiteFill, 229);
        if (c.number == 523) look(button, kSelected, 1);
    }
}

// The start/stop marker.
void CUIWinSimulation::buildStartStopMarker(Building& b, const FrameControls::Control& c) {
    auto* marker = new CUIFPanel(c.x, c.y, c.width, c.height, 1, 0);
    pictured(look(marker, kNormal, 1), pictures_.provider(P::kMarker));
    b.root->add(marker, false);
}

// The start/stop bar the user drags.
void CUIWinSimulation::buildStartStopBar(Building& b, const FrameControls::Control& c) {
    UIF::CUIFValueModel* model = item(c.what);
    model->setMinimum(0);
    model->setMaximum(kStartStopTop);
    auto* bar = new UIF::CUIFBarGraph(c.x, c.y, c.width, c.height, model, 0, 0);
    bar->setTouchInput(true);
    bar->setDrawMode(true);
    look(bar, kNormal, 1);
    look(bar, kActive, 1);
    b.root->add(bar, false);
}

// The clear button's font: the default one, as the frame's other names; the smallest reads as a speck.
constexpr int32_t kClearFont = 3;

// The sewing surface with its clear button.
void CUIWinSimulation::buildSewingSurface(Building& b, const FrameControls::Control& c) {
    UIF::CUIFValueModel* fabric = getFabric();
    if (fabric == nullptr) return;
    UICSim::CSimFabricObserver* observer = getFabricObserver();
    auto* surface = new CUIFActionButton(c.x, c.y, c.width, c.height, fabric, 0, 0);
    surface->addStatus(peg::kStatusStaysInFront);
    // The frame at the bottom of the surface, below the clear button and its name.
    for (int32_t state : {kNormal, kActive})
        look(surface, state, 1)
            ->bitmap()
            ->setBitmap(pictures_.provider(P::kFrame),
                        CUIFAlignment(CUIFAlignment::kCentre, 0, CUIFAlignment::kBottom, 0, 0));
    surface->addShowAction(new UIF::CUIFActionSelectValue(fabric, 1));
    surface->addPressAction(observer->getActionLBPressed());
    surface->addReleaseAction(observer->getActionLBReleased());
    surface->addMoveAction(observer->getActionPointerMoved());
    surface->setValue(4.0f);
    auto* clear = new CUIFActionButton(84, 0, 30, 30, new UIF::CUIFSimpleTextPresentationModel("clr", true), 0, 0);
    clear->addAction(new UIF::CUIFActionSelectValue(fabric, 1));
    for (int32_t state : {kNormal, kActive}) {
        CUIFVisualAspect* aspect = filled(look(clear, state, 7), state == kNormal ? kBlackLine : kWhiteFill, 229);
        aspect->caption()->setFont(UIF::getFont(kClearFont));
        aspect->caption()->color().setPacked(kWhiteFill);
    }
    surface->add(clear, false);
    b.root->add(surface, false);
    UICSim::CSimFabricObserver::setShowMeasurement(false);
    // The stitches stay on the frame picture's fabric (82 x 126), inside its border: the picture
    // (116 x 160) lies at the bottom of the surface, its frame 11 pixels in from its edges.
    UICSim::CSimFabricObserver::setSurfaceArea(17, c.height - 160 + 17, 82, 126);
    UICSim::CSimFabricObserver::setBlackOnWhite(false);
}

}  // namespace UICSimKelto2
