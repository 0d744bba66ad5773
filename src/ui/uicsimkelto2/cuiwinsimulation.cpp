#include "uicsimkelto2/cuiwinsimulation.h"

#include <array>
#include <tuple>
#include <utility>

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
    CUIFPanel* root = buildRoot();
    buildFootControl(root);
    // 3. LED 2.
    led(root, 60, 356, 70, 41, 2, P::kLed2Lit);
    buildPresserFootLight(root);
    // 5.-7. Keys and the first knob.
    key(root, 1012, 442, 40, 23, 5);
    key(root, 1077, 441, 40, 25, 2);
    knob(root, 1068, 164, 49, 79, 1, 5);
    knob(root, 1016, 164, 48, 89, 1, -5);
    key(root, 67, 359, 59, 34, 3);
    key(root, 7, 621, 62, 30, 1);
    buildScreen(root);
    // 9. The second knob.
    knob(root, 1016, 289, 52, 86, 2, -5);
    knob(root, 1068, 289, 49, 91, 2, 5);
    buildKeysAndLeds(root);
    buildStartStopSteps(root);
    buildPresserFootSwitches(root);
    UIF::CUIFCardDeck* deck = buildCardDeck(root);
    const std::array<CUIFValueButton*, 2> cardButtons = buildCardButtons(root);
    buildSwitches(root);
    buildSaveButton(root);
    buildTerminateButton(root);
    buildFootAndNeedle(root);
    buildSideKeys(root);
    buildUpperFeed(root);
    buildStartStopBar(root);
    buildSewingSurface(root);
    // 26. The card buttons choose the cards.
    for (int32_t i = 0; i < 2; ++i) {
        cardButtons[i]->setValueModel(deck->model());
        cardButtons[i]->setSelectValue(deck->model()->minimum() + static_cast<float>(i));
    }
    // 27.
    rootPanel_ = root;
    if (peg::PegPresentationManager* manager = peg::getPresentationManager()) manager->add(root, true);
}

UIF::CUIFValueModel* CUIWinSimulation::item(const char* name) { return createModelPFEItem(name, 0); }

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

void CUIWinSimulation::knob(CUIFPanel* root, int16_t x, int16_t y, int16_t w, int16_t h, int32_t encoder,
                            int32_t delta) {
    auto* button = new CUIFActionButton(x, y, w, h, 0, 0);
    button->addAction(createActionEncoder(encoder, delta));
    button->setRepeatMode(UIF::CUIFClickable::kRepeatAuto);
    const bool plus = delta > 0;
    pictured(look(button, kNormal, 1), pictures_.provider(plus ? P::kKnobPlusNormal : P::kKnobMinusNormal));
    for (int32_t state : {kActive, kPressed})
        pictured(look(button, state, 1), pictures_.provider(plus ? P::kKnobPlusActive : P::kKnobMinusActive));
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

// 1. The root with the background.
CUIFPanel* CUIWinSimulation::buildRoot() {
    auto* root = new CUIFPanel(0, 0, kWidth, kHeight, 0, 0);
    root->addStatus(peg::kStatusStaysInFront);
    pictured(filled(look(root, kNormal, 2), kWhiteFill), pictures_.provider(P::kBackground), true);
    framed(filled(look(root, kActive, 2), 0xFFFF00));
    framed(filled(look(root, kSelected, 2), 0xFF0000));
    return root;
}

// 2. The foot control: each click switches between 0 and 0.8.
void CUIWinSimulation::buildFootControl(CUIFPanel* root) {
    UIF::CUIFValueModel* model = item("FootControlSensor");
    model->setDefaultValue(0);
    model->setMaximum(0.8f);
    CUIFValueButton* button = valueButton(123, 625, 207, 110, model);
    button->setStep(0.8f);
    pictured(look(button, kNormal, 1), pictures_.provider(P::kFootControlReleased));
    pictured(look(button, kActive, 1), pictures_.provider(P::kFootControlPressed));
    root->add(button, false);
}

// 4. The stitch regulator's light.
void CUIWinSimulation::buildPresserFootLight(CUIFPanel* root) {
    UIF::CUIFValueModel* model = item("DqpPresserFootLight");
    model->setDefaultValue(0);
    model->setMaximum(1);
    CUIFValueButton* button = valueButton(271, 630, 100, 40, model);
    button->setStep(1);
    look(button, kNormal, 1);
    filled(look(button, kActive, 7), 0xFF2828, 153);
    root->add(button, false);
}

// 8. The machine's screen.
void CUIWinSimulation::buildScreen(CUIFPanel* root) {
    auto* screen = new CUIFPanel(136, 6, 800, 480, 0, 0);
    screen->addStatus(peg::kStatusStaysInFront);
    framed(look(screen, kNormal, 2));
    root->add(screen, false);
    screenPanel_ = screen;
}

// 10.-12. Keys and LEDs 3 and 4.
void CUIWinSimulation::buildKeysAndLeds(CUIFPanel* root) {
    key(root, 34, 567, 50, 25, 0);
    {
        CUIFActionButton* button = key(root, 6, 286, 62, 30, 7);
        look(button, kNormal, 1);
        look(button, kActive, 1);
        look(button, kSelected, 1);
    }
    led(root, 55, 538, 40, 25, 3, P::kLed3Lit);
    led(root, 55, 538, 40, 25, 4, P::kLed4Lit);
    {
        CUIFActionButton* button = key(root, 53, 538, 43, 27, 6);
        look(button, kActive, 2);
        look(button, kSelected, 1);
    }
    key(root, 8, 360, 59, 28, 10);
    key(root, 21, 594, 54, 26, 9, "w0198");
}

// 13. The start/stop sensor's small bar, its marker, and the buttons that step it by 0.1.
void CUIWinSimulation::buildStartStopSteps(CUIFPanel* root) {
    auto* bar = new UIF::CUIFBarGraph(36, 450, 62, 6, item("StartStopUnitSensor"), 0, 0);
    bar->setMarkerId(1);
    look(bar, kNormal, 1);
    texted(look(bar, kActive, 2), 3);
    root->add(bar, false);
    for (const auto& [x, y, w, h, step] :
         {std::tuple<int16_t, int16_t, int16_t, int16_t, float>{107, 432, 28, 39, 0.1f}, {0, 435, 29, 35, -0.1f}}) {
        UIF::CUIFValueModel* model = item("StartStopUnitSensor");
        model->setDefaultValue(0);
        model->setMaximum(0.85f);
        CUIFValueButton* button = valueButton(x, y, w, h, model);
        button->setStep(step);
        button->setRepeatMode(UIF::CUIFClickable::kRepeatAuto);
        button->setWrap(false);
        look(button, kNormal, 1);
        look(button, kActive, 1);
        root->add(button, false);
    }
}

// 14. The attached presser foot, changed with the foot lifted: the press lifts it, the click fits
// the foot and the release lowers it again.
void CUIWinSimulation::buildPresserFootSwitches(CUIFPanel* root) {
    auto* lifter = new UICSim::CUISimPresserFootLifter();
    for (const auto& [y, type] : {std::pair<int16_t, float>{530, 0}, {580, 1}, {630, 3}, {680, 2}}) {
        CUIFValueButton* button = valueButton(271, y, 100, 40, item("AttachedPresserFootType"));
        button->setSelectValue(type);
        button->addPressAction(lifter->createLiftAction());
        button->addReleaseAction(lifter->createLowerAction());
        toggle(button, P::kSwitchOn);
        root->add(button, false);
    }
}

// 15. The card deck: the help panel, and the embroidery module with its hoops.
UIF::CUIFCardDeck* CUIWinSimulation::buildCardDeck(CUIFPanel* root) {
    auto* deck = new UIF::CUIFCardDeck(511, 532, 478, 186, 0, 0);
    deck->addStatus(peg::kStatusStaysInFront);
    deck->model()->setMaximum(deck->model()->minimum() + 1);
    look(deck, kNormal, 1);
    buildHelpCard(deck);
    buildEmbroideryCard(deck);
    root->add(deck, false);
    return deck;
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
    margin->add(help, false);
    inner->add(margin, false);
    card->add(inner, false);
    deck->addCard(card);
}

void CUIWinSimulation::buildEmbroideryCard(UIF::CUIFCardDeck* deck) {
    auto* card = new CUIFPanel(0, 0, 478, 186, 0, 0);
    pictured(look(card, kNormal, 1), pictures_.provider(P::kEmbroideryCard));
    card->addShowAction(createActionChangePFEItemValue("EmbroideryModule", 1));
    UIF::CUIFValueModel* module = item("EmbroideryModule");
    module->setDefaultValue(0);
    module->setMaximum(1);
    CUIFValueButton* moduleButton = valueButton(15, 13, 70, 40, module);
    moduleButton->setStep(1);
    look(moduleButton, kNormal, 1);
    pictured(look(moduleButton, kActive, 1), pictures_.provider(P::kSmallSwitchOn));
    filled(look(moduleButton, kSelected, 4), 0x00FF00);
    card->add(moduleButton, false);
    // A hoop fitted or taken off is detected again while the module is attached.
    auto* hoopSensor = new UICSim::CUISimHoopSensor(module);
    for (const auto& [x, y, h, hoop] : {std::tuple<int16_t, int16_t, int16_t, float>{90, 13, 40, 0},
                                        {15, 55, 116, 13},
                                        {90, 55, 116, 5},
                                        {165, 55, 116, 15},
                                        {240, 55, 116, 9},
                                        {390, 55, 116, 10},
                                        {315, 55, 116, 4}}) {
        CUIFValueButton* button = valueButton(x, y, 70, h, item("EmbroideryHoopType"));
        button->setSelectValue(hoop);
        button->setWrap(false);
        button->setStep(0);
        button->addReleaseAction(hoopSensor->createChangedAction());
        look(button, kNormal, 1);
        pictured(look(button, kActive, 1), pictures_.provider(P::kSmallSwitchOn));
        card->add(button, false);
    }
    deck->addCard(card);
}

// 16. The card buttons (26: they choose the card).
std::array<CUIFValueButton*, 2> CUIWinSimulation::buildCardButtons(CUIFPanel* root) {
    std::array<CUIFValueButton*, 2> cardButtons = {};
    for (int32_t i = 0; i < 2; ++i) {
        cardButtons[i] = valueButton(1000, static_cast<int16_t>(i == 0 ? 530 : 630), 100, 40, nullptr);
        toggle(cardButtons[i], P::kSwitchOn);
        root->add(cardButtons[i], false);
    }
    return cardButtons;
}

// 17.-18. The bobbin winder switch and the feed dog.
void CUIWinSimulation::buildSwitches(CUIFPanel* root) {
    for (const auto& [y, name, helpId] :
         {std::tuple<int16_t, const char*, const char*>{580, "BobbinWinderSwitch", "t013"},
          {680, "FeeddogSensor", "w4934"}}) {
        UIF::CUIFValueModel* model = item(name);
        model->setDefaultValue(0);
        model->setMaximum(1);
        CUIFValueButton* button = valueButton(1000, y, 100, 40, model);
        button->setStep(1);
        button->setHelpId(helpId);
        toggle(button, P::kSwitchOn);
        filled(look(button, kSelected, 4), 0x00FF00);
        root->add(button, false);
    }
}

// 19. Save the item values (machines set to debug only).
void CUIWinSimulation::buildSaveButton(CUIFPanel* root) {
    auto* button = new CUIFActionButton(1011, 5, 54, 54, createDebugVisibleModel(), 0, 0);
    button->addAction(createActionSavePFEItemValues());
    texted(look(button, kNormal, 1), 3);
    for (int32_t state : {kActive, kPressed})
        pictured(texted(look(button, state, 1), 3), pictures_.provider(P::kSaveActive));
    root->add(button, false);
}

// 20. Terminate.
void CUIWinSimulation::buildTerminateButton(CUIFPanel* root) {
    auto* button = new CUIFActionButton(1070, 0, 54, 54, 0, 0);
    button->addAction(createActionTerminate());
    pictured(look(button, kNormal, 1), pictures_.provider(P::kTerminateNormal));
    for (int32_t state : {kActive, kPressed}) pictured(look(button, state, 1), pictures_.provider(P::kTerminateActive));
    framed(look(button, kSelected, 8));
    root->add(button, false);
}

// 21. The presser foot and the needle bar, following their items.
void CUIWinSimulation::buildFootAndNeedle(CUIFPanel* root) {
    auto* view = new CUIFPanel(9, 657, 47, 75, 0, 0);
    look(view, kNormal, 1);
    auto* foot = new CUIFPanel(0, -5, 43, 80, 0, 0);
    pictured(look(foot, kNormal, 1), pictures_.provider(P::kPresserFoot), true);
    foot->setBitmapScrollModel(new UIF::CUIFMultipliedValueModel(item("PresserFootPosition"), 3.5f));
    auto* needle = new CUIFPanel(7, -9, 36, 105, 0, 0);
    pictured(look(needle, kNormal, 1), pictures_.provider(P::kNeedleBar), true);
    needle->setBitmapScrollModel(new UIF::CUIFMultipliedValueModel(item("NeedleBar"), 55.0f));
    view->add(foot, false);
    view->add(needle, false);
    root->add(view, false);
}

// 22. The keys beside the screen, then key 4.
void CUIWinSimulation::buildSideKeys(CUIFPanel* root) {
    struct SideKey {
        int16_t y, w, h;
        const char* helpId;
        int32_t code;
    };
    for (const SideKey& side :
         {SideKey{21, 55, 46, "w4921", 800}, SideKey{89, 55, 44, "t091", 508}, SideKey{155, 56, 46, "w0207", 509},
          SideKey{221, 55, 46, "t060", 520}, SideKey{288, 55, 45, "w0111", 521}, SideKey{354, 55, 47, "w4920", 523},
          SideKey{421, 56, 45, "w0209", 507}}) {
        CUIFActionButton* button = key(root, 943, side.y, side.w, side.h, side.code, side.helpId);
        if (side.code == 507) {
            filled(look(button, kActive, 1), kWhiteFill, 229);
        } else {
            filled(look(button, kActive, 7), kWhiteFill, 229);
            if (side.code == 523) look(button, kSelected, 1);
        }
    }
    key(root, 67, 286, 60, 32, 4);
}

// 23. The upper feed: switching it on also attaches its presser foot.
void CUIWinSimulation::buildUpperFeed(CUIFPanel* root) {
    UIF::CUIFValueModel* model = item("UpperFeedYSwitch");
    model->setDefaultValue(0);
    model->setMaximum(1);
    CUIFValueButton* button = valueButton(155, 580, 100, 40, model);
    button->setStep(1);
    button->addAction(createActionChangePFEItemValue("AttachedPresserFootType", 7));
    toggle(button, P::kSwitchOn);
    filled(look(button, kSelected, 4), 0x00FF00);
    root->add(button, false);
}

// 24. The start/stop marker and the bar the user drags.
void CUIWinSimulation::buildStartStopBar(CUIFPanel* root) {
    auto* marker = new CUIFPanel(50, 429, 35, 45, 1, 0);
    pictured(look(marker, kNormal, 1), pictures_.provider(P::kMarker));
    root->add(marker, false);
    UIF::CUIFValueModel* model = item("StartStopUnitSensor");
    model->setMinimum(0);
    model->setMaximum(0.85f);
    auto* bar = new UIF::CUIFBarGraph(34, 427, 66, 48, model, 0, 0);
    bar->setTouchInput(true);
    bar->setDrawMode(true);
    look(bar, kNormal, 1);
    look(bar, kActive, 1);
    root->add(bar, false);
}

// 25. The sewing surface with its clear button.
void CUIWinSimulation::buildSewingSurface(CUIFPanel* root) {
    UIF::CUIFValueModel* fabric = getFabric();
    if (fabric == nullptr) return;
    UICSim::CSimFabricObserver* observer = getFabricObserver();
    auto* surface = new CUIFActionButton(383, 530, 116, 190, fabric, 0, 0);
    surface->addStatus(peg::kStatusStaysInFront);
    for (int32_t state : {kNormal, kActive}) pictured(look(surface, state, 1), pictures_.provider(P::kFrame));
    surface->addShowAction(new UIF::CUIFActionSelectValue(fabric, 1));
    surface->addPressAction(observer->getActionLBPressed());
    surface->addReleaseAction(observer->getActionLBReleased());
    surface->addMoveAction(observer->getActionPointerMoved());
    surface->setValue(4.0f);
    auto* clear = new CUIFActionButton(84, 0, 30, 30, new UIF::CUIFSimpleTextPresentationModel("clr", true), 0, 0);
    clear->addAction(new UIF::CUIFActionSelectValue(fabric, 1));
    for (int32_t state : {kNormal, kActive}) {
        CUIFVisualAspect* aspect = filled(look(clear, state, 7), state == kNormal ? kBlackLine : kWhiteFill, 229);
        aspect->caption()->setFont(UIF::getFont(1));
        aspect->caption()->color().setPacked(kWhiteFill);
    }
    surface->add(clear, false);
    root->add(surface, false);
    UICSim::CSimFabricObserver::setShowMeasurement(false);
    // The stitches stay inside the frame picture (80 x 130), within its 8-pixel border.
    UICSim::CSimFabricObserver::setSurfaceSize(64, 114);
    UICSim::CSimFabricObserver::setBlackOnWhite(false);
}

}  // namespace UICSimKelto2
