/*
 * Turns a transformation request for one design into a translation, a matrix or a settings change,
 * and remembers the resulting absolute values so that they can be set again or undone. apply()
 * works out the difference between the wanted and the remembered value. The private helpers then
 * change the design, refresh the records that depend on it and notify the owner. Turning and
 * mirroring use the remembered centre, so it has to match the design beforehand. reset() goes back
 * through apply(), so undoing takes the same path as changing.
 */
#include "uiceby/cuicebycombineddesign.h"

#include "uepi/icombineddesign.h"
#include "uiceby/cuicebymodelhoop.h"
#include "uepi/cueptransform.h"
#include "uepi/idesign.h"
#include "uepi/iletteringdata.h"
#include "uiceby/uicebycombineddesignhelpers.h"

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
    // Without a hoop the centre is still refreshed, but the position keeps its last value.
    if (owner_->hoop_ == nullptr) return;
    int32_t hoopX = 0;
    int32_t hoopY = 0;
    owner_->hoop_->getHoopCentre(hoopX, hoopY);
    positionX_ = centreX_ - hoopX;
    positionY_ = centreY_ - hoopY;
}

void CUICEbyCombinedDesign::CTransformedDesign::updateOthers() {
    // The refresh calls updatePosition() and not updateOthers(), so the records don't call each
    // other in circles.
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
    // Counts when there is no hoop, since updatePosition() then leaves the position alone. With a
    // hoop, the sum is replaced by the measured value.
    positionX_ += dx;
    positionY_ += dy;
    updatePosition();
    updateOthers();
    owner_->notifyDesignChanged(true, 1);
}

void CUICEbyCombinedDesign::CTransformedDesign::rotateBy(float degrees) {
    UEPI::CUepTransform turn;
    turn.rotate(centreX_, centreY_, -static_cast<double>(degrees));  // clockwise
    design_->transform(turn);
    // fmod keeps the sign: 350 + 20 gives 10, but 0 - 10 stays -10. Kind 7 allows for such
    // negative angles.
    angle_ = std::fmod(angle_ + degrees, 360.0f);
    updateOthers();
    owner_->notifyDesignChanged(true, 0);
}

void CUICEbyCombinedDesign::CTransformedDesign::keepCentre() {
    // The remembered centre is the one from before the change, so nothing may refresh it between
    // the change and this call. The design is moved back onto it, which is why the fields need no
    // update here.
    const int32_t oldX = centreX_;
    const int32_t oldY = centreY_;
    const UEPI::CUepRect extent = design_->getExtent(true);
    const int32_t newX = combined::centreOf(extent.xMin, extent.xMax);
    const int32_t newY = combined::centreOf(extent.yMin, extent.yMax);
    if (newX != oldX || newY != oldY) combined::translate(design_, oldX - newX, oldY - newY);
}

void CUICEbyCombinedDesign::CTransformedDesign::scaleBy(double factorX, double factorY) {
    // Takes the centre before the scaling moves it, because keepCentre() brings the design back to
    // that point.
    updatePosition();
    UEPI::CUepTransform scale;
    scale.scale(factorX, factorY);
    design_->transform(scale);
    keepCentre();
    updateOthers();
    owner_->notifyDesignChanged(true, 0);
}

void CUICEbyCombinedDesign::CTransformedDesign::mirror(bool horizontally, bool on) {
    bool& flag = horizontally ? mirroredH_ : mirroredV_;
    // A reflection is its own inverse, so it is applied just when the flag changes. Asking twice
    // for the same state must not flip the design back.
    if (flag == on) return;
    flag = on;
    UEPI::CUepTransform reflection;
    reflection.mirror(centreX_, centreY_, horizontally, !horizontally);
    design_->transform(reflection);
    updateOthers();
    owner_->notifyDesignChanged(true, 0);
}

void CUICEbyCombinedDesign::CTransformedDesign::handProcessing(float factor) {
    // processing_ keeps the absolute density, while the copy handed to the design carries the
    // ratio to the previous one. A factor of 1 goes with changes that leave the density alone.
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
    // The range -100 to 100 becomes -1 to 1, so 50 is passed as 0.5.
    lettering->setArcLayout(1, value / 100.0f);
    keepCentre();
    updateOthers();
    owner_->notifyDesignChanged(true, 0);
}

void CUICEbyCombinedDesign::CTransformedDesign::setLettering2(float value) {
    // Limited first, then cut to a whole number: 120.7 counts as 120 and is no change if 120 is
    // already set.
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
            // Absolute kinds become a difference: with the position at 200, a value of 500 moves
            // the design by 300.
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
            // Turns on to the next quarter: 30 turns by 60 to reach 90, and exactly 90 goes on to
            // 180. An angle of -10 is first read as 350 and turns by 10, which leaves 0.
            float reduced = std::fmod(angle_, 360.0f);
            if (reduced < 0) reduced += 360.0f;
            const float target = reduced < 90 ? 90 : reduced < 180 ? 180 : reduced < 270 ? 270 : 360;
            rotateBy(target - reduced);
            break;
        }
        case 8:
        case 9: {
            // Kind 8 gives the new scale, kind 9 the percentage points to add. From 100, both 150
            // with kind 8 and 50 with kind 9 lead to 150.
            const float step = kind == 8 ? a - scale_ : a;
            const float next = scale_ + step;
            // Results of 1 % or less are ignored, which also keeps scale_ above zero for the next
            // division.
            if (next <= 1) break;
            const double factor = static_cast<double>(next) / scale_;
            scale_ = next;
            // Both axes take the same factor, so an uneven scaling keeps its proportions: 100 to
            // 150 turns a horizontal 80 into 120.
            scaleX_ = static_cast<float>(scaleX_ * factor);
            scaleY_ = static_cast<float>(scaleY_ * factor);
            scaleBy(factor, factor);
            break;
        }
        case 10:
        case 11:
        case 12:
        case 13: {
            const bool alongX = kind <= 11;
            // A reference, so that the assignment below updates the field of the chosen axis.
            float& value = alongX ? scaleX_ : scaleY_;
            const float step = kind == 10 || kind == 12 ? a - value : a;
            const float next = value + step;
            if (next <= 1) break;
            // The design already has the old scale, so the ratio is applied: going from 80 to 100
            // needs 1.25.
            const double factor = static_cast<double>(next) / value;
            value = next;
            if (scaleX_ == 100 && scaleY_ == 100) scale_ = 100;
            scaleBy(alongX ? factor : 1.0, alongX ? 1.0 : factor);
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
            // Going from 1.25 to 1.5 hands over 1.2. With an old density of 0 there is no ratio,
            // and the value itself is passed.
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
    // Set directly, because kind 8 would multiply both axes by one factor and could not bring
    // unequal scales back to 100. The two axes are restored separately below.
    scale_ = 100;
    if (scaleX_ != 100) apply(10, 100, 0);
    if (scaleY_ != 100) apply(12, 100, 0);
    if (mirroredH_) apply(14, 0, 0);
    if (mirroredV_) apply(15, 0, 0);
    if (processing_.stitchLengthEnabled) {
        // Set before the call, since apply() hands over the whole settings record.
        processing_.stitchLength = 8.0f;
        apply(16, 0, 0);
    }
    if (processing_.density != 1.0f) apply(18, 1.0f, 0);
    if (lettering1_ != 0) apply(20, 0, 0);
    if (lettering2_ != 0) apply(22, 0, 0);
    owner_->moveDesignToHoopCenter(design_ == owner_->combined_ ? nullptr : design_);
    // The owner's centring doesn't go through move() here, so the position is measured again
    // before the other records follow.
    updatePosition();
    updateOthers();
}

}  // namespace UICEby
