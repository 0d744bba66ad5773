/*
 * Manages the designs combined on the embroidery screen and keeps what is shown in step with them.
 * The stitches and designs belong to the engine's combined design, fetched by isStarted; before
 * that, queries give empty results and changes do nothing. For each design, and for the
 * combination itself, a record is held that carries out its transformations. A change typically
 * runs through the engine first, then the records, the selection and the display models, and ends
 * in notifyDesignChanged. Requests that can hit the engine's limits compare its refusal counter
 * before and after, and show a notice if it rose. create and terminate form a pair around the life
 * of the models.
 */
#include "uiceby/cuicebycombineddesign.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <limits>

#include "maci/cmsgmaclocksystemmode.h"
#include "pari/cmsgparparameterchanged.h"
#include "pari/cparameter.h"
#include "pari/cvariant.h"
#include "pcc/ccatalognode.h"
#include "peg/pegkit.h"
#include "peg/pegscreen.h"
#include "sddi/cdevicecatalogwriter.h"
#include "seri/ioutputstreamer.h"
#include "uepi/icombineddesign.h"
#include "uepi/idesign.h"
#include "uepi/idesigniterator.h"
#include "uepi/iletteringdata.h"
#include "uepi/istitchcoord.h"
#include "uepi/istitchiterator.h"
#include "uepi/istoplayer.h"
#include "uepi/istoplayeriterator.h"
#include "uepi/ithreaddata.h"
#include "uepi/iuepmgr.h"
#include "uiceby/cuicebymodelhoop.h"
#include "uiceby/iuiebydesigncb.h"
#include "uiceby/uicebycombineddesignhelpers.h"
#include "uiceby/uicebyproductlayout.h"
#include "uiceby/uicebytrace.h"
#include "uicutil/iuiwinmsgbox.h"

namespace UICEby {

namespace {

// The union with an empty rectangle as the other one.
void uniteInto(UEPI::CUepRect& into, const UEPI::CUepRect& other) {
    if (into.isEmpty()) {
        into = other;
    } else {
        into.unite(other);
    }
}

// A count as the screen writes it, its thousands set apart: "300,000".
std::string grouped(uint32_t n) {
    std::string digits = std::to_string(n);
    // Works from the right, so the positions still to come do not shift: "1234567" becomes
    // "1234,567", then "1,234,567". Up to three digits stay as they are.
    for (size_t at = digits.size(); at > 3; at -= 3) digits.insert(at - 3, ",");
    return digits;
}

// What a request refused at the limit leaves undone, as its notice says it.
const char* notMade(CUICEbyCombinedDesign::ENotMade what) {
    switch (what) {
        case CUICEbyCombinedDesign::ENotMade::kLoad:
            return "The design is not loaded";
        case CUICEbyCombinedDesign::ENotMade::kCopy:
            return "The copy is not made";
        case CUICEbyCombinedDesign::ENotMade::kJoin:
            return "The designs are not joined";
        case CUICEbyCombinedDesign::ENotMade::kColourOrder:
            return "The colours keep their order";
        case CUICEbyCombinedDesign::ENotMade::kRecalculation:
            return "The design is not recalculated";
        case CUICEbyCombinedDesign::ENotMade::kThread:
            return "The thread is not changed";
        case CUICEbyCombinedDesign::ENotMade::kChange:
            // Leaves the switch for the general sentence, which also serves a value outside the
            // list, so the result is never null.
            break;
    }
    return "The change is not made";
}

}  // namespace

// The parameter is handed to the box and read back after it closes. An answer other than 0 and an
// empty entry give the same empty string, and loadDesign stops on both.
std::string CUICEbyCombinedDesign::askLetteringText(int32_t boxType) {
    const UICUtil::IUIWinMsgBox::ParameterPtr typed(
        new PARI::CParameter(static_cast<uint16_t>(kStringValueParameter), new PARI::CVariant(std::string())));
    if (UICUtil::IUIWinMsgBox::requestBox(boxType, nullptr, typed) != 0) return {};
    const PARI::CVariant* value = typed->getValue(PARI::CParameter::TEMP, true);
    return value != nullptr && value->isString() ? value->asString() : std::string();
}

// The fallback covers a missing parameter, a missing value and one that is not a number.
int32_t CUICEbyCombinedDesign::parameterValue(int32_t id, int32_t fallback) const {
    const MMU::CRcPtrConst<PARI::CParameter> parameter = PARI::CMsgPARParameterChanged::getCurrentParameter(id);
    if (parameter.isNull()) return fallback;
    const PARI::CVariant* value = parameter->getValue(PARI::CParameter::TEMP, true);
    return value != nullptr && value->isNumeric() ? value->asLong() : fallback;
}

// ---- life cycle

CUICEbyCombinedDesign::CUICEbyCombinedDesign() = default;

CUICEbyCombinedDesign::~CUICEbyCombinedDesign() {
    // Gives back the hoop reference if terminate has not done so.
    if (hoop_ != nullptr) UIF::exchangeRetained(hoop_, static_cast<CUICEbyModelHoop*>(nullptr));
}

namespace {

// Takes the reference that the member holds, and hands the model on so that creation and retaining
// fit in one assignment.
template <class T>
T* created(T* model) {
    model->retain();
    return model;
}

// Takes the member by reference to null it as well, so a second call or a late refresh does not
// meet a model that has been given up.
template <class T>
void released(T*& model) {
    if (model != nullptr) model->release();
    model = nullptr;
}

}  // namespace

bool CUICEbyCombinedDesign::create() {
    if (created_) return true;
    // Keeps this object alive while it holds the models, which all get a pointer to it. terminate
    // gives the reference back.
    retain();
    drawer_ = created(new CDrawer(this));
    designWidth_ = created(new CModelDesignWidth(this));
    designHeight_ = created(new CModelDesignHeight(this));
    designExtent_ = created(new CModelDesignExtent(this));
    stitchingTime_ = created(new CModelStitchingTime(this));
    designSelector_ = created(new CModelDesignSelector(this));
    stopLayerSelector_ = created(new CModelStopLayerSelector(this));
    threadColor_ = created(new CModelCurrentStopLayerThreadColor(this));
    threadCode_ = created(new CModelCurrentStopLayerThreadCode(this));
    threadBrand_ = created(new CModelCurrentStopLayerThreadBrand(this));
    stopLayerModeModel_ = created(new CModelStopLayerMode(this));
    hoopPosModeModel_ = created(new CModelHoopPosMode(this));
    canDelete_ = created(new CModelCanDeleteSelectedDesign(this));
    deleteAction_ = created(new CActionDeleteSelectedDesign(this));
    canClone_ = created(new CModelCanCloneSelectedDesign(this));
    cloneAction_ = created(new CActionCloneSelectedDesign(this));
    multipleLayers_ = created(new CModelHasMultipleStopLayers(this));
    hasDesign_ = created(new CModelHasDesign(this));
    insideHoopModel_ = created(new CModelInsideHoop(this, true));
    beyondHoopModel_ = created(new CModelInsideHoop(this, false));
    selectedChanged_ = created(new CModelSelectedDesignChanged(this));
    // Not counted like the models above: the timer belongs to this object alone, and terminate
    // deletes it.
    redrawTimer_ = new CArtisticViewRedrawTimer(this);
    created_ = true;
    return true;
}

// Fetches the engine's combined design into combined_. Most methods below test that pointer, so
// this has to succeed before they do any work.
bool CUICEbyCombinedDesign::isStarted() {
    UEPI::IUepMGR* engine = UEPI::IUepMGR::getInstance();
    if (engine == nullptr) {
        trace(TCSI::TL_ERROR, "CUICEbyCombinedDesign: no UEPI::IUepMGR available!");
        return false;
    }
    combined_ = engine->getCombinedDesign();
    return combined_ != nullptr;
}

void CUICEbyCombinedDesign::initialize(UICI::CUIConfirmationTokenRef token) {
    if (threadBrand_ != nullptr) threadBrand_->refresh();
    IUIThing::initialize(token);
}

void CUICEbyCombinedDesign::deinitialize(UICI::CUIConfirmationTokenRef token) { IUIThing::deinitialize(token); }

void CUICEbyCombinedDesign::terminate() {
    // Stands before the test, so the hoop is let go even if create has never run.
    setHoopModel(nullptr);
    if (!created_) return;
    // Cleared first: the refresh methods test it and stay away from models that are being
    // released.
    created_ = false;
    released(drawer_);
    released(designWidth_);
    released(designHeight_);
    released(designExtent_);
    released(stitchingTime_);
    released(designSelector_);
    released(stopLayerSelector_);
    released(threadColor_);
    released(threadCode_);
    released(threadBrand_);
    released(stopLayerModeModel_);
    released(hoopPosModeModel_);
    released(canDelete_);
    released(deleteAction_);
    released(canClone_);
    released(cloneAction_);
    released(multipleLayers_);
    released(hasDesign_);
    released(insideHoopModel_);
    released(beyondHoopModel_);
    released(selectedChanged_);
    delete redrawTimer_;
    redrawTimer_ = nullptr;
    // Has to be the last step, as it may give up the last reference and destroy this object.
    release();
}

// The new hoop is retained and the former one released; null just lets go.
void CUICEbyCombinedDesign::setHoopModel(CUICEbyModelHoop* hoop) { UIF::exchangeRetained(hoop_, hoop); }

void CUICEbyCombinedDesign::addDesignCB(IUIEbyDesignCB* callback) {
    // An observer is entered once only, so a repeated call does not have it told twice. The list
    // does not own its observers: they must take themselves out before they go.
    if (callback == nullptr || std::find(designCBs_.begin(), designCBs_.end(), callback) != designCBs_.end()) return;
    designCBs_.push_back(callback);
}

void CUICEbyCombinedDesign::removeDesignCB(IUIEbyDesignCB* callback) { std::erase(designCBs_, callback); }

void CUICEbyCombinedDesign::forEachDesignCB(const std::function<void(IUIEbyDesignCB*)>& fn) {
    // An observer may remove others (or itself) while it is told: those are not told any more.
    for (IUIEbyDesignCB* callback : std::vector<IUIEbyDesignCB*>(designCBs_)) {
        // Walking over a copy keeps the loop valid when the list changes. An observer added during
        // the round is first told in the next one.
        if (std::find(designCBs_.begin(), designCBs_.end(), callback) != designCBs_.end()) fn(callback);
    }
}

// ---- records

bool CUICEbyCombinedDesign::isBasting(UEPI::IDesign* design) {
    const char* name = design != nullptr ? design->getName() : nullptr;
    // The name alone decides, so a design without a name is never basting.
    return name != nullptr && std::strcmp(name, kBastingDesignName) == 0;
}

// The records own nothing but themselves and are found by the design's address. The result stays
// valid until the record is deleted, and is null for a design that has none.
CUICEbyCombinedDesign::CTransformedDesign* CUICEbyCombinedDesign::findDesignRecord(UEPI::IDesign* design) {
    for (const auto& record : records_) {
        if (record->getDesign() == design) return record.get();
    }
    return nullptr;
}

CUICEbyCombinedDesign::CTransformedDesign* CUICEbyCombinedDesign::ensureRecord(UEPI::IDesign* design) {
    if (CTransformedDesign* found = findDesignRecord(design)) return found;
    // Records are held by pointer, so one handed out earlier stays where it is when the list
    // grows.
    records_.push_back(std::make_unique<CTransformedDesign>(design, this));
    return records_.back().get();
}

void CUICEbyCombinedDesign::deleteRecord(UEPI::IDesign* design) {
    std::erase_if(records_, [design](const auto& record) { return record->getDesign() == design; });
}

// Adds a record for the combination and for each design that has none. Only the designs go into
// the optional list, which is how loadDesign learns what a file has brought in.
void CUICEbyCombinedDesign::createMissingRecords(std::vector<UEPI::IDesign*>* created) {
    if (combined_ == nullptr) return;
    // Not reported in the list: moving the combination along with its new designs would move the
    // older ones too.
    ensureRecord(combined_);
    UEPI::CDesignIteratorAccess designs = combined_->getDesignIterator();
    while (UEPI::IDesign* design = designs->next()) {
        if (findDesignRecord(design) != nullptr) continue;
        ensureRecord(design);
        if (created != nullptr) created->push_back(design);
    }
}

void CUICEbyCombinedDesign::updateAllPositions() {
    for (const auto& record : records_) record->updatePosition();
}

// ---- designs of the combination

UEPI::IDesign* CUICEbyCombinedDesign::loadDesign(bool replace, MMU::CRcPtr<SDDI::CDeviceCatalogReader> source,
                                                 MMU::CRcPtr<PCC::CCatalogNode> entry, int32_t position) {
    if (combined_ == nullptr) return nullptr;
    MACI::CMsgMACLockSystemMode::CLockSystemMode lock;
    int32_t fontFile = 0;
    if (!entry.isNull() && entry->hasProperty(kFontFileParameter)) {
        const MMU::CRcPtr<PARI::CParameter> property = entry->getProperty(kFontFileParameter);
        const PARI::CVariant* value = property.isNull() ? nullptr : property->getValue(PARI::CParameter::TEMP, true);
        if (value != nullptr && value->isNumeric()) fontFile = value->asLong();
    }
    UEPI::IDesign* loaded = nullptr;
    if (fontFile > 0) {
        // Asked before anything is removed, so leaving the box without a text keeps the present
        // designs.
        const std::string text = askLetteringText(fontFile == 2 ? 12 : 5);
        if (text.empty()) return nullptr;
        if (replace) removeAllDesigns();
        loaded = combined_->loadAndAddLetteringDesign(source, entry, position);
        if (loaded != nullptr && loaded->getLetteringData() != nullptr) loaded->getLetteringData()->setText(text);
    } else {
        // This tells observers of the empty combination; they are told again once the new design
        // is in.
        if (replace) removeAllDesigns();
        loaded = combined_->loadAndAddDesign(source, entry, position);
    }
    if (loaded == nullptr) return nullptr;

    std::vector<UEPI::IDesign*> created;
    createMissingRecords(&created);
    // New designs are brought to the centre of the hoop, measured by their common extent. Without
    // a selected hoop they stay where the file puts them.
    if (!created.empty() && hoop_ != nullptr && hoop_->hasSelectedHoop()) {
        UEPI::CUepRect together;
        for (UEPI::IDesign* design : created) uniteInto(together, design->getExtent(true));
        int32_t hoopX = 0;
        int32_t hoopY = 0;
        hoop_->getHoopCentre(hoopX, hoopY);
        const int32_t dx = hoopX - combined::centreOf(together.xMin, together.xMax);
        const int32_t dy = hoopY - combined::centreOf(together.yMin, together.yMax);
        if (dx != 0 || dy != 0) {
            // The designs of one file in one step: the moves between them stay as saved.
            UEPI::CUepTransform move;
            move.translate(dx, dy);
            combined_->transformDesigns(created, move);
            // createMissingRecords has just made a record for each of these, so the lookup cannot
            // fail. The same holds for the combination's record below.
            for (UEPI::IDesign* design : created) findDesignRecord(design)->updatePosition();
        }
    }
    findDesignRecord(combined_)->updatePosition();
    setStopLayerMode(false);
    // A replacing load shows the whole combination and starts at the first stitch; an added design
    // is selected alone, taken as the last in the list.
    if (replace) {
        selectDesign(kWholeCombination);
        selectHoopForDesign();
        setStitchIndex(getFirstStitchOfStopLayer(0));
    } else {
        selectDesign(getDesignCount() - 1);
    }
    refreshModels();
    notifyDesignChanged(true, 0);
    return loaded;
}

// Adds a design and its record only. Selection, models and observers are left as they are, so a
// caller that wants the result shown has to see to that.
UEPI::IDesign* CUICEbyCombinedDesign::addStitchDesign(UEPI::CStitchIteratorAccess stitches) {
    if (combined_ == nullptr) return nullptr;
    UEPI::IDesign* design = combined_->addDesignFromStitches(stitches, 0);
    if (design != nullptr) ensureRecord(design);
    return design;
}

// The plain copy: it is neither selected nor placed, and observers are not told.
// cloneSelectedDesign is the way that does all this.
UEPI::IDesign* CUICEbyCombinedDesign::duplicateDesign(UEPI::IDesign* design) {
    if (combined_ == nullptr || design == nullptr) return nullptr;
    UEPI::IDesign* copy = combined_->cloneDesign(design->getId(), 0);
    if (copy == nullptr) return nullptr;
    ensureRecord(copy)->updatePosition();
    ensureRecord(combined_)->updatePosition();
    refreshModels();
    return copy;
}

void CUICEbyCombinedDesign::cloneSelectedDesign() {
    // The counter is read out here because the placing method has several ways out, and a refusal
    // may come from the copy or from its move.
    const uint32_t before = refusalsAtTheLimit();
    cloneAndPlaceSelectedDesign();
    tellRefusals(before, ENotMade::kCopy);
}

uint32_t CUICEbyCombinedDesign::refusalsAtTheLimit() const {
    return combined_ != nullptr ? combined_->refusalsAtTheLimit() : 0;
}

void CUICEbyCombinedDesign::tellRefusals(uint32_t before, ENotMade what) {
    // Steps refused while the notice is up (a knob turned on) are told by it already.
    if (refusalsAtTheLimit() <= before || UICUtil::IUIWinMsgBox::isAnyShown()) return;
    // combined_ is set at this point: without it the counter reads 0, which cannot be above the
    // earlier count.
    tellNotice(combined_->lastRefusalForColours()
                   ? tooManyColours(what)
                   : refusalHeadline(false) + " " + notMade(what) + ": the design stack holds at most " +
                         grouped(UEPI::ICombinedDesign::kMostStitches) + " stitches.");
}

std::string CUICEbyCombinedDesign::refusalHeadline(bool forColours) {
    return forColours ? "Too many colours!" : "Too many stitches!";
}

std::string CUICEbyCombinedDesign::tooManyColours(ENotMade what) {
    // Told in colours: the bytes of the colour file are the machine's matter.
    return refusalHeadline(true) + " " + notMade(what) + ": the design stack has no room for more colours.";
}

void CUICEbyCombinedDesign::tellNotice(const std::string& text) {
    // The system mode stays locked while the box is up, and the lock ends with this method.
    MACI::CMsgMACLockSystemMode::CLockSystemMode lock;
    UICUtil::IUIWinMsgBox::requestBox(kNoticeBox, text.c_str(), UICUtil::IUIWinMsgBox::ParameterPtr());
}

// Copies the selected design and looks for a free place: first it continues the step between the
// designs before it, then it tries places beside the whole, and at last the middle of the hoop.
void CUICEbyCombinedDesign::cloneAndPlaceSelectedDesign() {
    if (!canCloneSelectedDesign()) return;
    UEPI::IDesign* selected = getSelectedDesign();
    // Measured before copying, so that the copy does not count as part of what it has to be placed
    // beside.
    const UEPI::CUepRect whole = combined_->getExtent(true);
    const int32_t selectedIndex = getDesignIndex(selected);
    UEPI::IDesign* copy = combined_->cloneDesign(selected->getId(), 0);
    if (copy == nullptr) return;
    setStopLayerMode(false);
    selectDesign(getDesignCount() - 1);
    refreshModels();
    ensureRecord(copy);

    if (hoop_ != nullptr) {
        int32_t w = 0;
        int32_t h = 0;
        hoop_->getHoopSize(w, h);
        const UEPI::CUepRect k = copy->getExtent(true);
        // The hoop reaches from 0 to w and from 0 to h, and an edge lying exactly on the border
        // still fits.
        auto leaves = [w, h](const UEPI::CUepRect& r) { return r.xMin < 0 || r.xMax > w || r.yMax > h || r.yMin < 0; };
        int64_t dx = 0;
        // Without a design before the selected one, the copy goes one height of its own towards
        // smaller y.
        int64_t dy = -int64_t{k.getHeight()};
        UEPI::IDesign* before = selectedIndex > 0 ? getDesign(selectedIndex - 1) : nullptr;
        if (before != nullptr) {
            const UEPI::CUepRect s = selected->getExtent(true);
            const UEPI::CUepRect p = before->getExtent(true);
            // Repeats the step from the previous design to the selected one, so a row goes on:
            // left edges at 100 and 300 move the copy by 200.
            dx = int64_t{s.xMin} - p.xMin;
            dy = int64_t{s.yMax} - p.yMax;
            UEPI::CUepRect moved = k;
            moved.move(static_cast<int32_t>(dx), static_cast<int32_t>(dy));
            // True when the step would take the copy past the top or bottom of the present group
            // in the direction it is going.
            const bool beyond = (moved.yMax > whole.yMax && dy > 0) || (moved.yMin < whole.yMin && dy < 0);
            UEPI::IDesign* twoBefore = selectedIndex > 1 ? getDesign(selectedIndex - 2) : nullptr;
            // Then the step before that one is used instead, if there are two earlier designs to
            // take it from.
            if ((leaves(moved) || beyond) && twoBefore != nullptr) {
                const UEPI::CUepRect q = twoBefore->getExtent(true);
                dx = int64_t{p.xMin} - q.xMin;
                dy = int64_t{p.yMax} - q.yMax;
            }
        }
        // t is only a planned place. The copy itself is moved once, at the end.
        UEPI::CUepRect t = k;
        t.move(static_cast<int32_t>(dx), static_cast<int32_t>(dy));
        auto placeAt = [&t](int32_t xMin, int32_t yMax) { t.move(xMin - t.xMin, yMax - t.yMax); };
        // The four tests run in order, each on the result of the one before, so a place moved into
        // one border can be corrected by a later line. In a hoop of 1000 by 1000, with the group
        // at x 0 to 900 and y 700 to 1000, a plan at x 900 to 1200 and the same y goes to x 0 to
        // 300, y 400 to 700.
        if (t.xMax > w) placeAt(whole.xMin, whole.yMin);
        if (t.xMin < 0) t.move(whole.xMax - t.xMax, whole.yMin - t.yMax);
        if (t.yMax > h) t.move(whole.xMax - t.xMin, whole.yMin - t.yMin);
        if (t.yMin < 0) placeAt(whole.xMax, whole.yMax);
        int32_t offsetX = 0;
        int32_t offsetY = 0;
        // No place beside the group fits, so the copy goes to the middle of the hoop, even if it
        // covers other designs.
        if (leaves(t)) {
            offsetX = w / 2 - static_cast<int32_t>((int64_t{k.xMax} + k.xMin) / 2);
            offsetY = h / 2 - static_cast<int32_t>((int64_t{k.yMax} + k.yMin) / 2);
        } else {
            offsetX = t.xMin - k.xMin;
            offsetY = t.yMax - k.yMax;
        }
        // A copy exactly on its original could not be seen. The move is also never zero because of
        // this, which the test for a refused placement below relies on.
        if (offsetX == 0 && offsetY == 0) offsetY = -100;
        combined::translate(copy, offsetX, offsetY);
        // A placement refused for the stitch limit refuses the copy: it is not left on its original.
        const UEPI::CUepRect placed = copy->getExtent(true);
        // The extent has not changed although a move was asked for, so the engine has refused it.
        // removeDesign also sets the selection and tells the observers, so nothing is left to do.
        if (placed.xMin == k.xMin && placed.yMax == k.yMax) {
            removeDesign(copy);
            return;
        }
    }
    findDesignRecord(copy)->updatePosition();
    ensureRecord(combined_)->updatePosition();
    notifyDesignChanged(true, 0);
}

void CUICEbyCombinedDesign::deleteSelectedDesign() {
    if (!canDeleteSelectedDesign()) return;
    UEPI::IDesign* selected = getSelectedDesign();
    {
        // The lock lives in its own block and covers only the question, not the removal that
        // follows.
        MACI::CMsgMACLockSystemMode::CLockSystemMode lock;
        const peg::PegScreen* screen = peg::getPegScreen();
        // Side of the thumbnail in pixels, smaller on screens of up to 320 lines.
        const int32_t side = screen != nullptr && screen->verticalResolution() <= 320 ? 120 : 140;
        const char* name = selected->getName();
        const std::string question = name != nullptr && name[0] != '\0'
                                         ? UICUtil::IUIWinMsgBox::entryQuestion("Delete", name)
                                         : std::string("Delete the design?");
        if (UICUtil::IUIWinMsgBox::requestBox(7, question.c_str(), createThumbnail(side, side, selected, true)) != 0)
            return;
    }
    removeDesign(selected);
    // With the last design gone, the full reset also clears the stitch position and the border
    // offsets, which removeDesign leaves alone.
    if (isEmpty()) removeAllDesigns();
}

void CUICEbyCombinedDesign::removeDesign(UEPI::IDesign* design) {
    if (design == nullptr || combined_ == nullptr) return;
    // The combination cannot be taken out of itself; removing it means clearing it.
    if (design == combined_) {
        removeAllDesigns();
        return;
    }
    // The record is found by the design's address, so it goes while the design still exists.
    deleteRecord(design);
    combined_->removeDesign(design->getId());
    // Read before the mode is switched, so the step back counts from the old selection. Selection
    // 3 becomes 2; 0 and the negative values become 0.
    const int32_t selected = selectedDesign_;
    setStopLayerMode(false);
    selectDesign(std::max(selected - 1, 0));
    refreshModels();
    notifyDesignChanged(true, 0);
}

void CUICEbyCombinedDesign::removeAllDesigns() {
    // The records refer to the designs, so they go before the engine clears them.
    records_.clear();
    if (combined_ != nullptr) combined_->clear();
    selectedDesign_ = kAllRemoved;
    stopLayerIndex_ = -1;
    stitchIndex_ = -1;
    insideHoop_ = -1;
    // The border points are offsets from an extent that no longer exists.
    startOffsetX_ = startOffsetY_ = endOffsetX_ = endOffsetY_ = 0;
    notifyDesignChanged(true, 0);
}

void CUICEbyCombinedDesign::removeDesignsNamed(const std::string& name) {
    if (combined_ == nullptr) return;
    bool removed = true;
    while (removed) {
        removed = false;
        // Each removal changes the list under the iterator, so the search starts afresh after it
        // and ends with a pass that finds no match.
        UEPI::CDesignIteratorAccess designs = combined_->getDesignIterator();
        while (UEPI::IDesign* design = designs->next()) {
            const char* own = design->getName();
            bool match = own != nullptr && name == own;
            if (!match) {
                UEPI::CStopLayerIteratorAccess layers = design->getStopLayerIterator();
                // A design of a single layer also matches by the brand of its thread.
                if (layers->getCount() == 1) {
                    UEPI::IStopLayer* layer = layers->next();
                    UEPI::IThreadData* thread = layer != nullptr ? layer->getThreadData() : nullptr;
                    match = thread != nullptr && thread->getBrand() != nullptr && name == thread->getBrand();
                }
            }
            if (match) {
                removeDesign(design);
                removed = true;
                break;
            }
        }
    }
}

bool CUICEbyCombinedDesign::joinDesigns(UEPI::IDesign* first, UEPI::IDesign* second, bool appendLayers) {
    if (first == nullptr || second == nullptr || combined_ == nullptr) return false;
    // The notice appears only if the counter rises; a join that fails for another reason just
    // returns false.
    const uint32_t before = refusalsAtTheLimit();
    if (!combined_->combineDesigns(first->getId(), second->getId(), appendLayers)) {
        tellRefusals(before, ENotMade::kJoin);
        return false;
    }
    // The second design is absorbed into the first, which keeps its record.
    deleteRecord(second);
    setStopLayerMode(false);
    selectDesign(std::max(selectedDesign_ - 1, 0));
    refreshModels();
    notifyDesignChanged(true, 0);
    return true;
}

bool CUICEbyCombinedDesign::canCloneSelectedDesign() { return getDesignCount() > 0; }

bool CUICEbyCombinedDesign::canDeleteSelectedDesign() {
    const int32_t count = getDesignCount();
    // In this layout the last design may be deleted too. Otherwise a single design has to be
    // selected and another has to remain.
    if (gEbyProductLayout) return count > 0;
    return selectedDesign_ >= 0 && count > 1;
}

bool CUICEbyCombinedDesign::canResequenceColorLayers() {
    if (combined_ == nullptr || !isEditFunctionAllowed(kEditResequenceColors)) return false;
    UEPI::CStopLayerIteratorAccess layers = combined_->getStopLayerIterator();
    // Needed for the call only: what counts here is whether a new order can be worked out, not the
    // order itself.
    std::vector<int> order;
    return layers.get() != nullptr && layers->computeColorResequencing(order, true);
}

bool CUICEbyCombinedDesign::resequenceColorLayers() {
    if (!canResequenceColorLayers()) return false;
    const uint32_t before = refusalsAtTheLimit();
    if (!combined_->resequenceColors(true)) {
        tellRefusals(before, ENotMade::kColourOrder);
        return false;
    }
    // The records are dropped and made anew from the engine's designs further down. Layer and
    // stitch positions are reset because they are numbers in the old order.
    records_.clear();
    selectedDesign_ = kWholeCombination;
    stopLayerIndex_ = -1;
    stitchIndex_ = -1;
    insideHoop_ = -1;
    setStopLayerMode(false);
    selectDesign(kWholeCombination);
    refreshModels();
    createMissingRecords(nullptr);
    // Has to follow createMissingRecords, since before that there are no records to bring up to
    // date.
    updateAllPositions();
    notifyDesignChanged(true, 0);
    return true;
}

bool CUICEbyCombinedDesign::needsStitchRecalculation() {
    return combined_ != nullptr && combined_->needsRecalculation();
}

UEPI::IUepStopWorkCB* CUICEbyCombinedDesign::recalculateStitchData(UEPI::IUepProgressCB* progress) {
    // The stored answer belongs to the stitches before the recalculation.
    insideHoop_ = -1;
    return combined_ != nullptr ? combined_->recalculateStitches(progress) : nullptr;
}

bool CUICEbyCombinedDesign::saveDesign(MMU::CRcPtr<SDDI::CDeviceCatalogWriter> target) {
    return combined_ != nullptr && combined_->save(target);
}

void CUICEbyCombinedDesign::writeDesign(SERI::IOutputStreamer& output) {
    if (combined_ != nullptr) combined_->save(output);
}

MMU::CRcPtr<PARI::CParameter> CUICEbyCombinedDesign::getColorInformation() {
    return combined_ != nullptr ? combined_->getColorInformation() : MMU::CRcPtr<PARI::CParameter>();
}

// ---- queries

int32_t CUICEbyCombinedDesign::getDesignCount() {
    return combined_ != nullptr ? combined_->getDesignIterator()->getCount() : 0;
}

int32_t CUICEbyCombinedDesign::getStopLayerCount() {
    return combined_ != nullptr ? combined_->getStopLayerIterator()->getCount() : 0;
}

bool CUICEbyCombinedDesign::isEmpty() { return combined_ == nullptr || combined_->getDesignAt(0) == nullptr; }

// Null stands for the whole combination, as it does in getExtent and getStitchingTime.
int32_t CUICEbyCombinedDesign::getStitchCount(UEPI::IDesign* design) {
    if (combined_ == nullptr) return 0;
    return combined::countOf((design != nullptr ? design : combined_)->getStitchIterator());
}

int32_t CUICEbyCombinedDesign::getStopLayerStitchCount(int32_t layer) {
    UEPI::IStopLayer* found = getStopLayer(layer);
    return found != nullptr ? combined::countOf(found->getStitchIterator()) : 0;
}

// Both ends belong to the range. Jumps take up a number but are not counted: with stitch 2 a jump,
// the range 1 to 3 gives 2.
int32_t CUICEbyCombinedDesign::countRealStitches(int32_t from, int32_t to) {
    if (combined_ == nullptr) return 0;
    UEPI::CStitchIteratorAccess stitches = combined_->getStitchIterator();
    int32_t count = 0;
    int32_t k = 0;
    for (UEPI::IStitchCoord* s = stitches->next(); s != nullptr && k <= to; s = stitches->next(), ++k) {
        if (k >= from && s->isNotJump()) ++count;
    }
    return count;
}

void CUICEbyCombinedDesign::getStitchPosition(int32_t stitch, int32_t& x, int32_t& y) {
    // Stays 0, 0 for a negative number or one past the last stitch, so the result alone does not
    // tell these from a stitch at the origin.
    x = y = 0;
    if (combined_ == nullptr || stitch < 0) return;
    UEPI::CStitchIteratorAccess stitches = combined_->getStitchIterator();
    int32_t k = 0;
    // There is no direct access by number. The walk starts at the first stitch each time, so its
    // cost grows with the position.
    for (UEPI::IStitchCoord* s = stitches->next(); s != nullptr; s = stitches->next(), ++k) {
        if (k == stitch) {
            combined::positionOf(s, x, y);
            return;
        }
    }
}

UEPI::CUepRect CUICEbyCombinedDesign::getExtent(UEPI::IDesign* design) {
    if (combined_ == nullptr) return {};
    return (design != nullptr ? design : combined_)->getExtent(true);
}

// Leaves the basting out, so that the border points, which are measured from this extent, do not
// shift when a basting frame is added.
UEPI::CUepRect CUICEbyCombinedDesign::getRealExtent() {
    UEPI::CUepRect extent;
    if (combined_ == nullptr) return extent;
    UEPI::CDesignIteratorAccess designs = combined_->getDesignIterator();
    while (UEPI::IDesign* design = designs->next()) {
        if (!isBasting(design)) uniteInto(extent, design->getExtent(true));
    }
    return extent;
}

UEPI::CUepRect CUICEbyCombinedDesign::getStopLayerExtent(UEPI::IStopLayer* layer) {
    UEPI::CUepRect extent;
    if (layer == nullptr) return extent;
    UEPI::CStitchIteratorAccess stitches = layer->getStitchIterator();
    bool first = true;
    for (UEPI::IStitchCoord* s = stitches->next(); s != nullptr; s = stitches->next()) {
        int32_t x = 0;
        int32_t y = 0;
        combined::positionOf(s, x, y);
        // The first stitch sets all four edges. Starting from zeros would stretch the extent to
        // the origin: stitches from 100 to 200 would give 0 to 200. Jumps count here as well.
        if (first) {
            extent = {x, x, y, y};
            first = false;
        } else {
            extent.xMin = std::min(extent.xMin, x);
            extent.xMax = std::max(extent.xMax, x);
            extent.yMin = std::min(extent.yMin, y);
            extent.yMax = std::max(extent.yMax, y);
        }
    }
    return extent;
}

UIF::CUIFColor CUICEbyCombinedDesign::getStopLayerColor(UEPI::IStopLayer* layer) {
    UEPI::IThreadData* thread = layer != nullptr ? layer->getThreadData() : nullptr;
    if (thread == nullptr) return UIF::CUIFColor();
    return UIF::CUIFColor((uint32_t{thread->getRed()} << 16) | (uint32_t{thread->getGreen()} << 8) | thread->getBlue());
}

// Minutes, rounded down. A speed limit of 800 gives a rate of 464, so 5000 stitches take 10.
// Without a limit the rate is 580, the same as for a speed of 1000.
int32_t CUICEbyCombinedDesign::getStitchingTime(UEPI::IDesign* design) {
    const int32_t speed = parameterValue(kSpeedLimitParameter, -1);
    // A speed so low that the rate rounds to 0 stitches a minute counts as one.
    const int32_t rate = speed >= 0 ? std::max<int32_t>(1, static_cast<int32_t>(int64_t{speed} * 58 / 100)) : 580;
    return getStitchCount(design) / rate;
}

void CUICEbyCombinedDesign::getHoopTargetPosition(int32_t& x, int32_t& y) {
    // In hoop position mode the target is the middle of the selected design, but stop layer mode
    // goes first and leads to the current stitch, as does the normal case.
    if (hoopPosMode_ && !stopLayerMode_) {
        const UEPI::CUepRect extent = getExtent(getSelectedDesign());
        x = combined::centreOf(extent.xMin, extent.xMax);
        y = combined::centreOf(extent.yMin, extent.yMax);
    } else {
        getStitchPosition(stitchIndex_, x, y);
    }
}

// The start point hangs on the corner xMin, yMax and the end point on xMin, yMin. Only offsets are
// stored, so both points follow the design when it is moved.
void CUICEbyCombinedDesign::getBorderReferenceStartPoint(int32_t& x, int32_t& y) {
    const UEPI::CUepRect extent = getRealExtent();
    x = extent.xMin + startOffsetX_;
    y = extent.yMax + startOffsetY_;
}

void CUICEbyCombinedDesign::getBorderReferenceEndPoint(int32_t& x, int32_t& y) {
    const UEPI::CUepRect extent = getRealExtent();
    x = extent.xMin + endOffsetX_;
    y = extent.yMin + endOffsetY_;
}

// ---- changes

bool CUICEbyCombinedDesign::applyTransformation(int32_t kind, float a, float b) {
    const uint32_t before = refusalsAtTheLimit();
    // A refusal is told by the counter and not by the result: true means that a record was asked
    // to apply the change.
    const bool applied = transform(kind, a, b);
    tellRefusals(before, ENotMade::kChange);
    return applied;
}

bool CUICEbyCombinedDesign::transform(int32_t kind, float a, float b) {
    if (combined_ == nullptr || !isEditFunctionAllowed(kind)) return false;
    bool hoopBasting = false;
    // With the whole combination selected and this setting at 2, a basting design must stay where
    // it is. The others are then transformed one by one, not through the combination's record.
    if (selectedDesign_ < 0 && parameterValue(kBastingParameter, 0) == 2) {
        UEPI::CDesignIteratorAccess designs = combined_->getDesignIterator();
        while (UEPI::IDesign* design = designs->next()) hoopBasting = hoopBasting || isBasting(design);
    }
    if (hoopBasting) {
        // Collected first, so the designs are not changed while the iterator is still walking over
        // them.
        std::vector<UEPI::IDesign*> targets;
        UEPI::CDesignIteratorAccess designs = combined_->getDesignIterator();
        while (UEPI::IDesign* design = designs->next()) {
            if (!isBasting(design)) targets.push_back(design);
        }
        for (UEPI::IDesign* design : targets) {
            if (CTransformedDesign* record = findDesignRecord(design)) record->apply(kind, a, b);
        }
    } else if (CTransformedDesign* record = findDesignRecord(getSelectedDesign())) {
        record->apply(kind, a, b);
    } else {
        return false;  // a design without a record is not transformed
    }
    // The finished view shows the state before the change; the timer starts the wait for a new one
    // over again.
    setArtisticViewReady(false);
    restartRedrawTimer();
    return true;
}

void CUICEbyCombinedDesign::resetTransformations(UEPI::IDesign* design) {
    if (CTransformedDesign* record = findDesignRecord(design)) record->reset();
}

void CUICEbyCombinedDesign::setBorderReferenceStartPoint(int32_t x, int32_t y, bool relative) {
    const UEPI::CUepRect extent = getRealExtent();
    // A relative value is the offset itself. An absolute one is turned into it: with the left edge
    // at 100, x 130 is kept as 30.
    startOffsetX_ = relative ? x : x - extent.xMin;
    startOffsetY_ = relative ? y : y - extent.yMax;
    notifyDesignChanged(false, 0);
}

void CUICEbyCombinedDesign::setBorderReferenceEndPoint(int32_t x, int32_t y, bool relative) {
    const UEPI::CUepRect extent = getRealExtent();
    endOffsetX_ = relative ? x : x - extent.xMin;
    endOffsetY_ = relative ? y : y - extent.yMin;
    notifyDesignChanged(false, 0);
}

// Puts the end point on the lower edge, at the x of the real stitch nearest to that edge, and
// lines the start point up with it. The start point keeps its y offset, and observers are not
// told.
void CUICEbyCombinedDesign::alignBorderReferencePoints() {
    if (combined_ == nullptr) return;
    const UEPI::CUepRect extent = getRealExtent();
    bool found = false;
    int64_t best = 0;
    int32_t bestX = 0;
    UEPI::CStitchIteratorAccess stitches = combined_->getStitchIterator();
    for (UEPI::IStitchCoord* s = stitches->next(); s != nullptr; s = stitches->next()) {
        if (!s->isNotJump()) continue;
        int32_t x = 0;
        int32_t y = 0;
        combined::positionOf(s, x, y);
        const int64_t d = std::llabs(int64_t{y} - extent.yMin);
        // With equal distances the later stitch wins: distances 5, 2, 2 at x 40, 70, 90 give 90.
        if (!found || d <= best) {
            found = true;
            best = d;
            bestX = x;
        }
    }
    if (!found) return;
    endOffsetX_ = bestX - extent.xMin;
    endOffsetY_ = 0;
    startOffsetX_ = endOffsetX_;
}

void CUICEbyCombinedDesign::setStopLayerThread(UEPI::IStopLayer* layer, UEPI::IThreadData* thread) {
    // Both pointers are required; only the layer's own thread data may be missing, and then there
    // is nothing to copy into.
    TQX_CHECK_DESIGN(layer != nullptr && thread != nullptr);
    UEPI::IThreadData* target = layer->getThreadData();
    if (target != nullptr) {
        // A longer brand takes more of the colour file: bounded as the combination's colours are.
        const size_t from = target->getBrand() != nullptr ? std::strlen(target->getBrand()) : 0;
        const size_t to = thread->getBrand() != nullptr ? std::strlen(thread->getBrand()) : 0;
        // Only growth is tested, so a brand of the same length or a shorter one gets through even
        // when the colour file is full. A change from 3 to 10 letters adds 7 bytes.
        if (combined_ != nullptr && to > from &&
            combined_->colourBytes() + (to - from) > UEPI::ICombinedDesign::kMostColourBytes) {
            // A change of many layers is told once.
            if (!threadChangeRefused_) {
                // Stays set until a change is accepted, so a run of refused layers gives one trace
                // line and one notice at most.
                threadChangeRefused_ = true;
                trace(TCSI::TL_ERROR, "Thread change refused: it takes the combination's colours above the " +
                                          std::to_string(UEPI::ICombinedDesign::kMostColourBytes) +
                                          " bytes of its colour file");
                if (!UICUtil::IUIWinMsgBox::isAnyShown()) tellNotice(tooManyColours(ENotMade::kThread));
            }
            return;
        }
        threadChangeRefused_ = false;
        // The values are copied into the layer's own thread data; the layer does not take over the
        // object passed in.
        target->setRed(thread->getRed());
        target->setGreen(thread->getGreen());
        target->setBlue(thread->getBlue());
        target->setBrand(thread->getBrand());
        target->setNumber(thread->getNumber());
    }
    refreshStopLayerModels();
    // The stitches have not moved, so the hoop check and the artistic view stay valid.
    notifyDesignChanged(false, 4);
}

void CUICEbyCombinedDesign::notifyDesignChanged(bool geometryChanged, int32_t reason) {
    if (geometryChanged) {
        // Stored results go first, so an observer that asks for them in its callback gets values
        // for the new state.
        invalidateInsideHoopCache();
        setArtisticViewReady(false);
        restartRedrawTimer();
    }
    // Done for each kind of change, since a new thread colour makes the drawings out of date as
    // well.
    clearCachedDrawings();
    notifyObservers();
    refreshTextModels();
    // Comes last, after the observers and the text models, so the callbacks find these up to date.
    forEachDesignCB(
        [geometryChanged, reason](IUIEbyDesignCB* callback) { callback->onDesignChanged(geometryChanged, reason); });
}

// ---- model refreshes

UIF::IUIFBitmapProvider* CUICEbyCombinedDesign::bitmap() { return drawer_; }

UIF::CUIFPresentationModel* CUICEbyCombinedDesign::getModelIsLetteringDesign() const {
    return designSelector_ != nullptr ? designSelector_->getModelIsLetteringDesign() : nullptr;
}

void CUICEbyCombinedDesign::refreshModels() {
    // The models exist only between create and terminate. The other refresh methods have the same
    // test for the same reason.
    if (!created_) return;
    designSelector_->refresh();
    refreshStopLayerModels();
    stopLayerModeModel_->refresh();
    canDelete_->notifyObservers();
    canClone_->notifyObservers();
    multipleLayers_->notifyObservers();
    hasDesign_->notifyObservers();
}

// The smaller round for a change of selection: the models for layers, thread and mode are left
// out.
void CUICEbyCombinedDesign::refreshSelectionModels() {
    if (!created_) return;
    designSelector_->refresh();
    canDelete_->notifyObservers();
    canClone_->notifyObservers();
}

void CUICEbyCombinedDesign::refreshStopLayerModels() {
    if (!created_) return;
    stopLayerSelector_->refresh();
    threadColor_->refresh();
    threadCode_->refresh();
    threadBrand_->refresh();
}

void CUICEbyCombinedDesign::refreshTextModels() {
    if (!created_) return;
    designWidth_->refresh();
    designHeight_->refresh();
    designExtent_->refresh();
    stitchingTime_->refresh();
}

void CUICEbyCombinedDesign::restartRedrawTimer() {
    // The timer is missing before create and after terminate, and transformations may still be
    // asked for then.
    if (redrawTimer_ != nullptr) redrawTimer_->restart();
}

}  // namespace UICEby
