#include "uiceby/cuicebycombineddesigntransformation.h"

#include <cmath>
#include <vector>

#include "uepi/cueptransform.h"
#include "uepi/idesign.h"
#include "uepi/iletteringdata.h"
#include "uiceby/cuicebymodelhoop.h"
#include "uiceby/uicebycombineddesignhelpers.h"
#include "uif/iuifreferencecounted.h"

namespace UICEby {

CUICEbyCombinedDesign::CTransformedDesign::CTransformedDesign(UEPI::IDesign* design, CUICEbyCombinedDesign* owner)
    : design_(design), owner_(owner) {
    TQX_CHECK_DESIGN(design != nullptr && owner != nullptr);
    updatePosition();
}

void CUICEbyCombinedDesign::CTransformedDesign::updateCentre() {
    const UEPI::CUepRect extent = design_->getExtent(true);
    centreX_ = combined::centreOf(extent.xMin, extent.xMax);
    centreY_ = combined::centreOf(extent.yMin, extent.yMax);
}

void CUICEbyCombinedDesign::CTransformedDesign::updatePosition() {
    updateCentre();
    if (owner_->hoop_ == nullptr) return;
    int32_t hoopX = 0;
    int32_t hoopY = 0;
    owner_->hoop_->getHoopCentre(hoopX, hoopY);
    positionX_ = centreX_ - hoopX;
    positionY_ = centreY_ - hoopY;
}

void CUICEbyCombinedDesign::CTransformedDesign::updateOthers() {
    if (design_ == owner_->combined_) {
        for (const auto& record : owner_->records_) {
            if (record.get() != this) record->updatePosition();
        }
    } else if (CTransformedDesign* whole = owner_->findDesignRecord(owner_->combined_)) {
        whole->updatePosition();
    }
}

void CUICEbyCombinedDesign::CTransformedDesign::move(int32_t dx, int32_t dy) {
    combined::translate(design_, dx, dy);
    positionX_ += dx;
    positionY_ += dy;
    updatePosition();
    updateOthers();
    owner_->notifyDesignChanged(true, 1);
}

bool CUICEbyCombinedDesign::CTransformedDesign::transform(const UEPI::CUepTransform& t) {
    // One the stitch limit refuses leaves the design as it was, and so its record.
    const uint32_t before = owner_->refusalsAtTheLimit();
    design_->transform(t);
    return owner_->refusalsAtTheLimit() == before;
}

void CUICEbyCombinedDesign::CTransformedDesign::rotateBy(float degrees) {
    UEPI::CUepTransform turn;
    turn.rotate(centreX_, centreY_, -static_cast<double>(degrees));  // clockwise
    if (!transform(turn)) return;
    angle_ = std::fmod(angle_ + degrees, 360.0f);
    updateOthers();
    owner_->notifyDesignChanged(true, 0);
}

void CUICEbyCombinedDesign::CTransformedDesign::keepCentre() {
    const int32_t oldX = centreX_;
    const int32_t oldY = centreY_;
    const UEPI::CUepRect extent = design_->getExtent(true);
    const int32_t newX = combined::centreOf(extent.xMin, extent.xMax);
    const int32_t newY = combined::centreOf(extent.yMin, extent.yMax);
    if (newX != oldX || newY != oldY) combined::translate(design_, oldX - newX, oldY - newY);
}

bool CUICEbyCombinedDesign::CTransformedDesign::scaleBy(double factorX, double factorY) {
    updatePosition();
    UEPI::CUepTransform scale;
    scale.scale(factorX, factorY);
    if (!transform(scale)) return false;
    keepCentre();
    updateOthers();
    owner_->notifyDesignChanged(true, 0);
    return true;
}

void CUICEbyCombinedDesign::CTransformedDesign::mirror(bool horizontally, bool on) {
    bool& flag = horizontally ? mirroredH_ : mirroredV_;
    if (flag == on) return;
    UEPI::CUepTransform reflection;
    reflection.mirror(centreX_, centreY_, horizontally, !horizontally);
    if (!transform(reflection)) return;
    flag = on;
    updateOthers();
    owner_->notifyDesignChanged(true, 0);
}

void CUICEbyCombinedDesign::CTransformedDesign::handProcessing(float factor) {
    UEPI::CUepRecalcParams handed = processing_;
    handed.density = factor;
    design_->setRecalculationParameters(handed);
    owner_->notifyDesignChanged(true, 0);
}

void CUICEbyCombinedDesign::CTransformedDesign::setLettering1(float value) {
    value = std::clamp(value, -100.0f, 100.0f);
    if (value == lettering1_) return;
    lettering1_ = value;
    UEPI::ILetteringData* lettering = design_->getLetteringData();
    if (lettering == nullptr) return;
    lettering->setArcLayout(1, value / 100.0f);
    keepCentre();
    updateOthers();
    owner_->notifyDesignChanged(true, 0);
}

void CUICEbyCombinedDesign::CTransformedDesign::setLettering2(float value) {
    const auto clamped = static_cast<int32_t>(std::clamp(value, 0.0f, 500.0f));
    if (clamped == lettering2_) return;
    lettering2_ = clamped;
    UEPI::ILetteringData* lettering = design_->getLetteringData();
    if (lettering == nullptr) return;
    lettering->setCharacterSpacing(clamped);
    keepCentre();
    updateOthers();
    owner_->notifyDesignChanged(true, 0);
}

void CUICEbyCombinedDesign::CTransformedDesign::apply(int32_t kind, float a, float b) {
    switch (kind) {
        case 0:
            move(combined::truncated(a) - positionX_, 0);
            break;
        case 1:
            move(combined::truncated(a), 0);
            break;
        case 2:
            move(0, combined::truncated(a) - positionY_);
            break;
        case 3:
            move(0, combined::truncated(a));
            break;
        case 4:
            move(combined::truncated(a), combined::truncated(b));
            break;
        case 5:
            rotateBy(a - angle_);
            break;
        case 6:
            rotateBy(a);
            break;
        case 7: {
            float reduced = std::fmod(angle_, 360.0f);
            if (reduced < 0) reduced += 360.0f;
            const float target = reduced < 90 ? 90 : reduced < 180 ? 180 : reduced < 270 ? 270 : 360;
            rotateBy(target - reduced);
            break;
        }
        case 8:
        case 9: {
            const float step = kind == 8 ? a - scale_ : a;
            const float next = scale_ + step;
            if (next <= 1) break;
            const double factor = static_cast<double>(next) / scale_;
            const float was[] = {scale_, scaleX_, scaleY_};
            scale_ = next;
            scaleX_ = static_cast<float>(scaleX_ * factor);
            scaleY_ = static_cast<float>(scaleY_ * factor);
            if (!scaleBy(factor, factor)) {
                scale_ = was[0];
                scaleX_ = was[1];
                scaleY_ = was[2];
            }
            break;
        }
        case 10:
        case 11:
        case 12:
        case 13: {
            const bool alongX = kind <= 11;
            float& value = alongX ? scaleX_ : scaleY_;
            const float step = kind == 10 || kind == 12 ? a - value : a;
            const float next = value + step;
            if (next <= 1) break;
            const double factor = static_cast<double>(next) / value;
            const float was[] = {value, scale_};
            value = next;
            if (scaleX_ == 100 && scaleY_ == 100) scale_ = 100;
            if (!scaleBy(alongX ? factor : 1.0, alongX ? 1.0 : factor)) {
                value = was[0];
                scale_ = was[1];
            }
            break;
        }
        case 14:
        case 15:
            mirror(kind == 14, a != 0);
            break;
        case 16:
            processing_.stitchLengthEnabled = a != 0;
            handProcessing(1.0f);
            break;
        case 17:
            processing_.stitchLength = a;
            handProcessing(1.0f);
            break;
        case 18: {
            const float old = processing_.density;
            processing_.density = a;
            handProcessing(old != 0 ? a / old : a);
            break;
        }
        case 19:
            setLettering1(lettering1_ + a);
            break;
        case 20:
            setLettering1(a);
            break;
        case 21:
            setLettering2(static_cast<float>(lettering2_) + a);
            break;
        case 22:
            setLettering2(a);
            break;
        default:
            TQX_CHECK_DESIGN(false);
    }
}

void CUICEbyCombinedDesign::CTransformedDesign::reset() {
    if (angle_ != 0) apply(5, 0, 0);
    scale_ = 100;
    if (scaleX_ != 100) apply(10, 100, 0);
    if (scaleY_ != 100) apply(12, 100, 0);
    if (mirroredH_) apply(14, 0, 0);
    if (mirroredV_) apply(15, 0, 0);
    if (processing_.stitchLengthEnabled) {
        processing_.stitchLength = 8.0f;
        apply(16, 0, 0);
    }
    if (processing_.density != 1.0f) apply(18, 1.0f, 0);
    if (lettering1_ != 0) apply(20, 0, 0);
    if (lettering2_ != 0) apply(22, 0, 0);
    owner_->moveDesignToHoopCenter(design_ == owner_->combined_ ? nullptr : design_);
    updatePosition();
    updateOthers();
}

CUICEbyCombinedDesign::CModelSelectedDesignChanged::CModelSelectedDesignChanged(CUICEbyCombinedDesign* owner)
    : owner_(owner) {
    TQX_CHECK_OWNER(owner);
    owner_->addDesignCB(this);
}

CUICEbyCombinedDesign::CModelSelectedDesignChanged::~CModelSelectedDesignChanged() { owner_->removeDesignCB(this); }

void CUICEbyCombinedDesign::CModelSelectedDesignChanged::onDesignChanged(bool, int) { updateTransformed(); }

void CUICEbyCombinedDesign::CModelSelectedDesignChanged::updateTransformed() {
    const bool old = transformed_;
    const CTransformedDesign* r = owner_->findDesignRecord(owner_->getSelectedDesign());
    auto is100 = [](float v) { return std::fabs(v - 100.0f) < 0.001f; };
    transformed_ = r != nullptr &&
                   (r->isMirroredHorizontally() || r->isMirroredVertically() || r->getPositionX() != 0 ||
                    r->getPositionY() != 0 || r->getAngle() != 0 || !is100(r->getScale()) || !is100(r->getScaleX()) ||
                    !is100(r->getScaleY()) || r->getLetteringValue1() != 0 || r->getLetteringValue2() != 0 ||
                    r->getProcessing().density != 1.0f || r->getProcessing().stitchLengthEnabled);
    if (transformed_ != old) notifyObservers();
}

// ---- transformation models

float CUICEbyCombinedDesign::CModelDesignTransformation::sEditValues[kKinds] = {};
std::vector<CUICEbyCombinedDesign::CModelDesignTransformation*>
    CUICEbyCombinedDesign::CModelDesignTransformation::sInstances;
bool CUICEbyCombinedDesign::CModelDesignTransformation::sApplying = false;
namespace {

// Default, minimum and maximum of each transformation kind 0-22.
struct CTransformationRange {
    float defaultValue;
    float minimum;
    float maximum;
};

CTransformationRange rangeOf(int32_t kind) {
    switch (kind) {
        case 0:
        case 1:
        case 2:
        case 3:
            return {0, -100000, 100000};
        case 5:
        case 6:
            return {0, -360, 360};
        case 8:
        case 9:
        case 10:
        case 11:
        case 12:
        case 13:
            return {100, 0.1f, 1000};
        case 14:
        case 15:
        case 16:
            return {0, 0, 1};
        case 17:
            return {8, 0.5f, 12.7f};
        case 18:
            return {100, 25, 300};
        case 19:
        case 20:
            return {0, -100, 100};
        case 21:
        case 22:
            return {0, 0, 500};
        default:
            return {0, 0, 0};
    }
}

constexpr int32_t kProcessingFactorKind = 18;

}  // namespace

CUICEbyCombinedDesign::CModelDesignTransformation::CModelDesignTransformation(CUICEbyCombinedDesign* owner,
                                                                              int32_t kind, bool immediate)
    : immediate_(immediate), kind_(kind), owner_(owner) {
    TQX_CHECK_OWNER(owner);
    TQX_CHECK_DESIGN(kind >= 0 && kind < kKinds);
    sInstances.push_back(this);
    sEditValues[kind_] = currentValue();
    owner_->retain();
    owner_->addDesignCB(this);
    formatText();
}

CUICEbyCombinedDesign::CModelDesignTransformation::~CModelDesignTransformation() {
    UIF::exchangeRetained(provider_, static_cast<UIF::IUIFTextProvider*>(nullptr));
    owner_->removeDesignCB(this);
    owner_->release();
    std::erase(sInstances, this);
}

float CUICEbyCombinedDesign::CModelDesignTransformation::currentValue() {
    const CTransformedDesign* r = owner_->findDesignRecord(owner_->getSelectedDesign());
    if (r == nullptr) return 0;
    switch (kind_) {
        case 0:
        case 1:
            return static_cast<float>(r->getPositionX());
        case 2:
        case 3:
            return static_cast<float>(r->getPositionY());
        case 5:
        case 6:
            return r->getAngle();
        case 8:
        case 9:
            return r->getScale();
        case 10:
        case 11:
            return r->getScaleX();
        case 12:
        case 13:
            return r->getScaleY();
        case 14:
            return r->isMirroredHorizontally() ? 1.0f : 0.0f;
        case 15:
            return r->isMirroredVertically() ? 1.0f : 0.0f;
        case 16:
            return r->getProcessing().stitchLengthEnabled ? 1.0f : 0.0f;
        case 17:
            return r->getProcessing().stitchLength;
        case kProcessingFactorKind:
            return r->getProcessing().density;
        case 19:
        case 20:
            return r->getLetteringValue1();
        case 21:
        case 22:
            return static_cast<float>(r->getLetteringValue2());
        default:
            return 0;
    }
}

float CUICEbyCombinedDesign::CModelDesignTransformation::value() {
    const float x = immediate_ ? currentValue() : sEditValues[kind_];
    if (kind_ == kProcessingFactorKind) return static_cast<float>(combined::truncated(x * 100 + 0.5f));
    return x;
}

void CUICEbyCombinedDesign::CModelDesignTransformation::setValue(float v) {
    if (kind_ == kProcessingFactorKind) v /= 100;
    if (immediate_) {
        owner_->applyTransformation(kind_, v, 0);
        return;
    }
    pending_ = true;
    sEditValues[kind_] = v;
    for (CModelDesignTransformation* model : std::vector<CModelDesignTransformation*>(sInstances)) {
        if (model->kind_ != kind_) continue;
        model->formatText();
        model->notifyObservers();
    }
}

float CUICEbyCombinedDesign::CModelDesignTransformation::defaultValue() { return rangeOf(kind_).defaultValue; }
float CUICEbyCombinedDesign::CModelDesignTransformation::maximum() { return rangeOf(kind_).maximum; }
float CUICEbyCombinedDesign::CModelDesignTransformation::minimum() { return rangeOf(kind_).minimum; }

UIF::IUIFTextProvider* CUICEbyCombinedDesign::CModelDesignTransformation::textProvider() {
    if (provider_ == nullptr) UIF::exchangeRetained(provider_, combined::newTextOver(text_));
    return provider_;
}

bool CUICEbyCombinedDesign::CModelDesignTransformation::isEnabled() {
    return owner_->isEditFunctionAllowed(kind_) && !owner_->isEmpty();
}

bool CUICEbyCombinedDesign::CModelDesignTransformation::isActive() {
    return std::fabs(value() - defaultValue()) >= 0.001f && !owner_->isEmpty();
}

void CUICEbyCombinedDesign::CModelDesignTransformation::formatText() {
    const float x = value();
    if (kind_ == 17) {
        combined::format(text_, "%.1f mm", static_cast<double>(x));
    } else if (kind_ == kProcessingFactorKind) {
        combined::format(text_, "%d %%", combined::truncated(x));
    } else {
        combined::format(text_, "%d", combined::truncated(x));
    }
}

void CUICEbyCombinedDesign::CModelDesignTransformation::onDesignChanged(bool, int) {
    if (sApplying) return;
    sEditValues[kind_] = currentValue();
    formatText();
    notifyObservers();
}

void CUICEbyCombinedDesign::CModelDesignTransformation::finishPending(bool commit) {
    if (!commit) {
        sEditValues[kind_] = currentValue();
        return;
    }
    if (!immediate_ && pending_ && sEditValues[kind_] != currentValue()) {
        owner_->applyTransformation(kind_, sEditValues[kind_], 0);
    }
    pending_ = false;
}

void CUICEbyCombinedDesign::CModelDesignTransformation::applyPending(bool commit) {
    sApplying = true;
    for (CModelDesignTransformation* model : std::vector<CModelDesignTransformation*>(sInstances)) {
        model->finishPending(commit);
    }
    sApplying = false;
    for (CModelDesignTransformation* model : std::vector<CModelDesignTransformation*>(sInstances)) {
        sEditValues[model->kind_] = model->currentValue();
        model->formatText();
        model->notifyObservers();
    }
}

void CUICEbyCombinedDesign::CModelDesignTransformation::CActionApply::performWithValue(float) { applyPending(commit_); }

CUICEbyCombinedDesign::CActionResetTransformations::CActionResetTransformations(CUICEbyCombinedDesign* owner)
    : owner_(owner) {
    TQX_CHECK_OWNER(owner);
}

void CUICEbyCombinedDesign::CActionResetTransformations::performWithValue(float) {
    owner_->resetTransformations(owner_->getSelectedDesign());
}

CUICEbyCombinedDesign::CModelDesignTransformation* CUICEbyCombinedDesign::createModelDesignTransformation(
    int32_t kind, bool immediate) {
    return new CModelDesignTransformation(this, kind, immediate);
}

CUICEbyCombinedDesign::CActionResetTransformations* CUICEbyCombinedDesign::createActionResetTransformations() {
    return new CActionResetTransformations(this);
}

}  // namespace UICEby
