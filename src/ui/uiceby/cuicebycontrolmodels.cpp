/*
 * Connects UI widgets to the embroidery control: most models here read the control and its
 * combined design when asked, and pass user input back to the control or out as parameter
 * messages. The text models format a count or time into their own buffer and then notify
 * observers, so an update must run before new numbers show. The basting and resequencing models
 * take a longer path: setting them only sends and saves a parameter, and the design is altered
 * when that parameter is announced back. The calibration flag is shared by the whole process
 * rather than held per control.
 */
#include "uiceby/cuicebycontrolmodels.h"

#include <cmath>
#include <cstdio>

#include "fatal/assertionfailed.h"
#include "pari/cparameter.h"
#include "pari/cvariant.h"
#include "uepi/iuepstopworkcb.h"
#include "uiceby/cuicebycombineddesign.h"
#include "uif/cuifcolor.h"
#include "uif/cuifsimpletextprovider.h"
#include "uif/cuiftextdescriptor.h"
#include "uif/cuifvisuallook.h"
#include "uif/cuifwidget.h"

namespace UICEby {

namespace {

bool gCalibrateAllowed = true;
// Stays null until instance() first runs, which lets setAllowed() work before any model exists.
CUICEbyControl::CModelCalibrateAllowed* gCalibrateModel = nullptr;

int32_t towardZero(float value) { return PARI::CVariant::truncateToLong(value); }

// The control's cache; fatal without a control.
UICI::CUIParameters* parametersOf(CUICEbyControl* control) {
    TQX_CHECK(control != nullptr);
    return &control->parameters();
}

// The parameter as last announced, as a long; none without a value.
bool announcedLong(int32_t id, int32_t& value) {
    // Held for the whole function because the variant read below is a plain pointer obtained from
    // this parameter.
    const MMU::CRcPtrConst<PARI::CParameter> parameter = PARI::CMsgPARParameterChanged::getCurrentParameter(id);
    if (parameter.isNull()) return false;
    const PARI::CVariant* variant = parameter->getValue(PARI::CParameter::TEMP, true);
    if (variant == nullptr || !variant->isNumeric()) return false;
    value = variant->asLong();
    return true;
}

// Takes a stop layer index, not a stitch index, and needs a non-null design; callers map the
// stitch to its layer first.
bool isStoneLayer(CUICEbyCombinedDesign* design, int32_t layer) {
    return CUICEbyCombinedDesign::isStoneLayerType(
        CUICEbyCombinedDesign::getLayerToolType(design->getStopLayer(layer)));
}

}  // namespace

// ---- number entry

CUICEbyControl::CSelectDesignByNumberCB::CSelectDesignByNumberCB(CUICEbyControl* control) : control_(control) {
    TQX_CHECK(control != nullptr);
}

// Changed and accepted values take the same route; the flag alone tells the control whether the
// number was confirmed or is merely the current entry.
void CUICEbyControl::CSelectDesignByNumberCB::onValueChanged(float value) {
    control_->selectCatalogEntryByTypedNumber(value, false);
}

void CUICEbyControl::CSelectDesignByNumberCB::onValueAccepted(float value) {
    control_->selectCatalogEntryByTypedNumber(value, true);
}

// ---- text models

CUICEbyControlTextValueModel::CUICEbyControlTextValueModel(CUICEbyControl* control) : control_(control) {
    TQX_CHECK(control != nullptr);
}

// Gives back the single reference taken in textProvider(); if no text was ever requested there is
// nothing to release.
CUICEbyControlTextValueModel::~CUICEbyControlTextValueModel() {
    if (provider_ != nullptr) provider_->release();
}

// Creates the provider on first request and returns the same one afterwards. The model keeps its
// own reference, and no further one is added for the caller.
UIF::IUIFTextProvider* CUICEbyControlTextValueModel::textProvider() {
    if (provider_ == nullptr) {
        provider_ = new UIF::CUIFSimpleTextProvider(buffer_, false);
        provider_->retain();
    }
    return provider_;
}

CUICEbyControl::CModelSkipStitches::CModelSkipStitches(CUICEbyControl* control)
    : CUICEbyControlTextValueModel(control) {
    updateText();
}

void CUICEbyControl::CModelSkipStitches::setValue(float value) { control_->skipStitches(towardZero(value)); }

void CUICEbyControl::CModelSkipStitches::updateText() {
    std::snprintf(buffer_, 20, "%d", static_cast<int>(value()));
    notifyObservers();
}

CUICEbyControlTimeModel::CUICEbyControlTimeModel(CUICEbyControl* control, bool total)
    : UIF::CUIFSimpleTextPresentationModel(buffer_, false), control_(control), total_(total) {
    TQX_CHECK(control != nullptr);
    updateText();
}

// Zero and negative minutes both fall into the "<1 min." branch, so 1 gives "1 min." while 0 never
// appears as a number.
void CUICEbyControlTimeModel::updateText() {
    const int32_t minutes =
        total_ ? control_->getTotalRemainingStitchingTime() : control_->getLayerRemainingStitchingTime();
    if (minutes > 0) {
        std::snprintf(buffer_, sizeof buffer_, "%d min.", static_cast<int>(minutes));
    } else {
        std::snprintf(buffer_, sizeof buffer_, "<1 min.");
    }
    notifyObservers();
}

CUICEbyControl::CModelTotalRemainingStitches::CModelTotalRemainingStitches(CUICEbyControl* control)
    : CUICEbyControlTextValueModel(control) {}

// Stitch indexes start at zero and the display at one, so index 41 in an ordinary 500-stitch
// design yields 42 of 500. Without a design the total stays 0.
CUICEbyControl::CModelTotalRemainingStitches::Count CUICEbyControl::CModelTotalRemainingStitches::count() {
    const int32_t current = control_->getCurrentStitchIndex();
    CUICEbyCombinedDesign* design = control_->getCombinedDesign();
    Count c{current + 1, 0};
    if (design == nullptr) return c;
    c.of = design->getStitchCount(nullptr);
    // The layer under the current stitch decides how the whole design is counted: inside a stone
    // layer both numbers become counts of real stitches, so the displayed total can change when
    // stitching crosses into another kind of layer.
    if (isStoneLayer(design, design->getStopLayerOfStitch(current))) {
        c.shown = design->countRealStitches(0, current);
        c.of = design->countRealStitches(0, c.of);
    }
    return c;
}

float CUICEbyControl::CModelTotalRemainingStitches::maximum() { return static_cast<float>(count().of); }

float CUICEbyControl::CModelTotalRemainingStitches::value() { return static_cast<float>(count().shown); }

// Without a design the previous text is kept and observers are not notified.
void CUICEbyControl::CModelTotalRemainingStitches::updateText() {
    if (control_->getCombinedDesign() == nullptr) return;
    const Count c = count();
    std::snprintf(buffer_, sizeof buffer_, "%d / %d", static_cast<int>(c.shown), static_cast<int>(c.of));
    notifyObservers();
}

CUICEbyControl::CModelLayerRemainingStitches::CModelLayerRemainingStitches(CUICEbyControl* control)
    : CUICEbyControlTextValueModel(control) {}

// Yields the position within the current stop layer, the layer's size and the position of its
// first stitch. All three stay at their defaults without a design; the other methods here derive
// their range and value from this one result.
CUICEbyControl::CModelLayerRemainingStitches::Count CUICEbyControl::CModelLayerRemainingStitches::count() {
    Count c;
    CUICEbyCombinedDesign* design = control_->getCombinedDesign();
    if (design == nullptr) return c;
    const int32_t current = control_->getCurrentStitchIndex();
    const int32_t layer = design->getStopLayerOfStitch(current);
    const int32_t stitches = design->getStopLayerStitchCount(layer);
    const int32_t first = design->getFirstStitchOfStopLayer(layer);
    if (layer >= 0 && isStoneLayer(design, layer)) {
        c.shown = design->countRealStitches(first, current);
        // The end index is inclusive: a layer starting at 100 with 50 stitches is counted from 100
        // to 149.
        c.of = design->countRealStitches(first, first + stitches - 1);
        // Counts over the first stitch alone, so that start is expressed in the same real-stitch
        // units as the two numbers above.
        c.start = design->countRealStitches(first, first);
        return c;
    }
    int64_t before = 0;
    // Sums the layers ahead to turn a design-wide index into a layer position. With layers of 100
    // and 50 stitches, index 120 gives before = 100 and shown = 21 of 50; the layer begins at
    // index 100, so start = 1.
    for (int32_t i = 0; i < layer; ++i) before += design->getStopLayerStitchCount(i);
    c.shown = static_cast<int32_t>(current - before + 1);
    c.of = stitches;
    c.start = static_cast<int32_t>(first - before + 1);
    return c;
}

float CUICEbyControl::CModelLayerRemainingStitches::minimum() {
    const Count c = count();
    return c.of > 0 ? static_cast<float>(-c.start) : 0;
}

// Expressed relative to the layer's first stitch, as value() is: 50 stitches with start 1 give a
// maximum of 49, and the 21st stitch has value 20. An empty layer gives 0.
float CUICEbyControl::CModelLayerRemainingStitches::maximum() {
    const Count c = count();
    return c.of > 0 ? static_cast<float>(c.of - c.start) : 0;
}

float CUICEbyControl::CModelLayerRemainingStitches::value() {
    const Count c = count();
    return static_cast<float>(c.shown - c.start);
}

void CUICEbyControl::CModelLayerRemainingStitches::updateText() {
    if (control_->getCombinedDesign() == nullptr) return;
    const Count c = count();
    std::snprintf(buffer_, sizeof buffer_, "%d / %d", static_cast<int>(c.shown), static_cast<int>(c.of));
    notifyObservers();
}

// Tints the widget with the thread colour of the current stop layer just before drawing. It leaves
// the widget alone unless there is a design, a valid layer and both aspects 0 and 2.
void CUICEbyControl::CModelLayerRemainingStitches::prepareDraw(UIF::CUIFWidget* widget) {
    CUICEbyCombinedDesign* design = control_->getCombinedDesign();
    if (design == nullptr || widget == nullptr) return;
    const int32_t layer = design->getStopLayerOfStitch(control_->getCurrentStitchIndex());
    if (layer < 0) return;
    const UIF::CUIFColor colour = design->getStopLayerColor(design->getStopLayer(layer));
    UIF::CUIFVisualAspect* normal = widget->findVisualAspect(0);
    UIF::CUIFVisualAspect* pressed = widget->findVisualAspect(2);
    if (normal == nullptr || pressed == nullptr) return;
    bool replaced = false;
    for (UIF::CUIFColor* slot : {&normal->frameColor(), &pressed->frameColor(), &pressed->fillColor()}) {
        // Unset colours are skipped, so a widget without a frame or fill colour does not gain one.
        if (!slot->isSet()) continue;
        slot->assign(colour);
        replaced = true;
    }
    // If no background colour was changed, the existing text colours still suit the widget and are
    // kept.
    if (!replaced) return;
    uint8_t red = 0;
    uint8_t green = 0;
    uint8_t blue = 0;
    colour.getRGB(red, green, blue);
    // Chooses black text on light colours and white on dark ones by the plain sum of the channels.
    // Yellow (255, 255, 0) sums to 510 and gets black; a sum of exactly 450 still gets white.
    const bool bright = int32_t{red} + green + blue > 450;
    const UIF::CUIFColor text(bright ? uint8_t{0} : uint8_t{255}, bright ? uint8_t{0} : uint8_t{255},
                              bright ? uint8_t{0} : uint8_t{255}, 255);
    for (UIF::CUIFVisualAspect* aspect : {pressed, normal}) {
        for (UIF::CUIFTextDescriptor* descriptor : {aspect->textIfAny(), aspect->captionIfAny()}) {
            // The text and caption descriptors are optional, and an unset text colour is left
            // unset.
            if (descriptor != nullptr && descriptor->color().isSet()) descriptor->color().assign(text);
        }
    }
}

// ---- tutorial

CUICEbyControl::CModelTutorialIsActive::CModelTutorialIsActive(CUICEbyControl* control) : control_(control) {
    TQX_CHECK(control != nullptr);
}

// A positive value toggles rather than switches on, so sending 1 twice ends with the tutorial off.
// Zero or less always switches it off.
void CUICEbyControl::CModelTutorialIsActive::setValue(float value) {
    control_->setTutorialActive(value > 0 ? !control_->isTutorialActive() : false);
}

// ---- recalculation progress

CUICEbyControl::CModelRecalculateStitchesProgress::CModelRecalculateStitchesProgress(CUICEbyControl* control)
    : control_(control) {
    TQX_CHECK(control != nullptr);
}

void CUICEbyControl::CModelRecalculateStitchesProgress::onProgress(int percent) {
    progress_ = percent;
    notifyObservers();
}

// The progress and stop callback are reset before ok() or escape() is called, so whatever the
// control does next sees an idle model, and a later stopWork() cannot reach the callback of the
// finished job.
void CUICEbyControl::CModelRecalculateStitchesProgress::onFinished(bool success) {
    progress_ = 0;
    stop_ = nullptr;
    notifyObservers();
    if (success) {
        control_->ok();
    } else {
        control_->escape();
    }
}

void CUICEbyControl::CModelRecalculateStitchesProgress::stopWork() {
    if (stop_ != nullptr) stop_->stopWork();
}

// ---- calibration

CUICEbyControl::CModelCalibrateAllowed* CUICEbyControl::CModelCalibrateAllowed::instance() {
    static CModelCalibrateAllowed model;
    gCalibrateModel = &model;
    return gCalibrateModel;
}

// The flag is stored even if no model has been created; in that case there is nobody to notify,
// and isAllowed() still returns the new value.
void CUICEbyControl::CModelCalibrateAllowed::setAllowed(bool allowed) {
    gCalibrateAllowed = allowed;
    if (gCalibrateModel != nullptr) gCalibrateModel->notifyObservers();
}

bool CUICEbyControl::CModelCalibrateAllowed::isAllowed() { return gCalibrateAllowed; }

// ---- parameter models

CUICEbyControl::CModelAddBastingStitches::CModelAddBastingStitches(CUICEbyControl* control)
    : control_(control), announcements_(parametersOf(control), this) {
    announcements_.follow(kBastingParameter);
}

float CUICEbyControl::CModelAddBastingStitches::value() {
    int32_t value = 0;
    return announcedLong(kBastingParameter, value) ? static_cast<float>(value) : 0;
}

// Does not touch the design itself; the stitches are added or removed in onParameterAnnounced(),
// which therefore also handles changes made elsewhere.
void CUICEbyControl::CModelAddBastingStitches::setValue(float value) {
    CMsgPARChangeParameterSender::sendLong(kBastingParameter, towardZero(value));
    CMsgPARSaveParameterSettingsSender::send();
}

void CUICEbyControl::CModelAddBastingStitches::onParameterAnnounced(const MMU::CRcPtrConst<PARI::CParameter>&) {
    // Re-reads the current value instead of using the argument. 1 and 2 select the two forms of
    // basting, and anything else, including a missing value that reads as 0, removes it.
    const int32_t basting = towardZero(value());
    if (basting == 1) {
        control_->addBastingStitches(false);
    } else if (basting == 2) {
        control_->addBastingStitches(true);
    } else {
        control_->removeBastingStitches();
    }
    notifyObservers();
}

CUICEbyControl::CModelResequenceColorLayers::CModelResequenceColorLayers(CUICEbyControl* control)
    : control_(control), announcements_(parametersOf(control), this) {
    announcements_.follow(kResequenceParameter);
}

float CUICEbyControl::CModelResequenceColorLayers::value() {
    int32_t value = 0;
    return announcedLong(kResequenceParameter, value) && value != 0 ? 1.0f : 0.0f;
}

void CUICEbyControl::CModelResequenceColorLayers::setValue(float value) {
    const bool wanted = value > 0;
    // An unchanged state sends nothing, which spares a needless parameter change and settings
    // save.
    if (wanted == isActive()) return;
    CMsgPARChangeParameterSender::sendBool(kResequenceParameter, wanted);
    CMsgPARSaveParameterSettingsSender::send();
}

// The argument is ignored; the call serves to recompute visibility from whether the present design
// can be resequenced, and no design means hidden.
void CUICEbyControl::CModelResequenceColorLayers::setDefaultValue(float) {
    CUICEbyCombinedDesign* design = control_->getCombinedDesign();
    visible_ = design != nullptr && design->canResequenceColorLayers();
    notifyObservers();
}

void CUICEbyControl::CModelResequenceColorLayers::onParameterAnnounced(const MMU::CRcPtrConst<PARI::CParameter>&) {
    // Passes on both states, so an announced zero or missing value also reaches the control as
    // false.
    control_->resequenceColorLayers(value() != 0);
    notifyObservers();
}

// ---- screen action

CUICEbyControl::CActionSetMode::CActionSetMode(CUICEbyControl* control, int32_t screen)
    : control_(control), screen_(screen) {
    TQX_CHECK(control != nullptr);
}

// The triggering widget is ignored, as the target screen was fixed at construction; each screen
// needs its own action object.
void CUICEbyControl::CActionSetMode::perform(peg::PegThing*) { control_->setMode(screen_); }

}  // namespace UICEby
