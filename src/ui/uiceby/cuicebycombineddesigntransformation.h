#pragma once
// The combined design's transformation records and the models and actions that
// show, change, apply and undo the selected design's transformations.
#include <cstdint>
#include <vector>

#include "uepi/cueprecalcparams.h"
#include "uepi/cueptransform.h"
#include "uiceby/cuicebycombineddesign.h"
#include "uiceby/iuiebydesigncb.h"
#include "uici/iuiaction.h"
#include "uif/cuifvaluemodel.h"

namespace UICEby {

// The placement, angle, scales, mirroring, lettering values and processing
// settings of one design (or of the whole combination), so that a
// transformation can be set to an absolute value and undone.
class CUICEbyCombinedDesign::CTransformedDesign {
public:
    CTransformedDesign(UEPI::IDesign* design, CUICEbyCombinedDesign* owner);

    // Transformation kinds 0-22 (see applyTransformation); any other is a failed check.
    void apply(int32_t kind, float a, float b);
    // Back to no rotation, 100 %, no mirroring, no processing and no
    // lettering change, centred in the hoop.
    void reset();
    void updateCentre();
    // The centre and, with a hoop, the centre relative to the hoop centre.
    void updatePosition();
    // The whole combination's record updates every other one, a design's
    // record the combination's.
    void updateOthers();
    // The current size counts as this scale (horizontal, vertical and uniform).
    void setScaleValues(float value) { scaleX_ = scaleY_ = scale_ = value; }

    UEPI::IDesign* getDesign() const { return design_; }
    bool isMirroredHorizontally() const { return mirroredH_; }
    bool isMirroredVertically() const { return mirroredV_; }
    float getLetteringValue1() const { return lettering1_; }
    int32_t getLetteringValue2() const { return lettering2_; }
    int32_t getCentreX() const { return centreX_; }
    int32_t getCentreY() const { return centreY_; }
    int32_t getPositionX() const { return positionX_; }
    int32_t getPositionY() const { return positionY_; }
    float getAngle() const { return angle_; }
    float getScaleX() const { return scaleX_; }
    float getScale() const { return scale_; }
    float getScaleY() const { return scaleY_; }
    const UEPI::CUepRecalcParams& getProcessing() const { return processing_; }

private:
    void move(int32_t dx, int32_t dy);
    // The design transformed; false when the stitch limit refused it.
    bool transform(const UEPI::CUepTransform& t);
    void rotateBy(float degrees);
    // False, and the design as it was, when the stitch limit refused the scaling.
    bool scaleBy(double factorX, double factorY);
    void mirror(bool horizontally, bool on);
    void handProcessing(float factor);
    void setLettering1(float value);
    void setLettering2(float value);
    void keepCentre();

    UEPI::IDesign* design_;
    bool mirroredH_ = false;
    bool mirroredV_ = false;
    float lettering1_ = 0;
    int32_t lettering2_ = 0;
    int32_t centreX_ = 0;
    int32_t centreY_ = 0;
    int32_t positionX_ = 0;
    int32_t positionY_ = 0;
    float angle_ = 0;
    float scaleX_ = 100;
    float scale_ = 100;
    float scaleY_ = 100;
    UEPI::CUepRecalcParams processing_;
    CUICEbyCombinedDesign* owner_;
};

// Active while the selected design carries any transformation.
class CUICEbyCombinedDesign::CModelSelectedDesignChanged : public UIF::CUIFPresentationModel, public IUIEbyDesignCB {
public:
    explicit CModelSelectedDesignChanged(CUICEbyCombinedDesign* owner);
    ~CModelSelectedDesignChanged() override;
    bool isActive() override { return transformed_; }
    void onDesignChanged(bool geometryChanged, int reason) override;
    void updateTransformed();

private:
    bool transformed_ = false;
    CUICEbyCombinedDesign* owner_;
};

// The selected design's value of one transformation kind, applied at once
// (immediate) or collected until an apply action commits or cancels every
// collected value together (deferred).
class CUICEbyCombinedDesign::CModelDesignTransformation : public UIF::CUIFValueModel, public IUIEbyDesignCB {
public:
    // Commits (true) or cancels the collected values of all models.
    class CActionApply : public UICI::IUIAction {
    public:
        explicit CActionApply(bool commit) : commit_(commit) {}
        void performWithValue(float value) override;

    private:
        bool commit_;
    };

    static constexpr int32_t kKinds = 25;
    // The value the models of a kind show in deferred mode, shared by them.
    static float sEditValues[kKinds];
    static std::vector<CModelDesignTransformation*> sInstances;
    static bool sApplying;

    CModelDesignTransformation(CUICEbyCombinedDesign* owner, int32_t kind, bool immediate);
    ~CModelDesignTransformation() override;

    UIF::IUIFTextProvider* textProvider() override;
    bool isEnabled() override;
    bool isActive() override;
    float defaultValue() override;
    float maximum() override;
    float minimum() override;
    float value() override;
    void setValue(float v) override;
    void onDesignChanged(bool geometryChanged, int reason) override;

    // The selected design's record's field for the kind; 0 without a record.
    float currentValue();
    void formatText();
    void finishPending(bool commit);
    static void applyPending(bool commit);
    static CActionApply* createActionApply(bool commit) { return new CActionApply(commit); }
    bool isPending() const { return pending_; }
    int32_t getKind() const { return kind_; }
    const char* text() const { return text_; }

private:
    bool immediate_;
    bool pending_ = false;
    int32_t kind_;
    char text_[20] = {};
    CUICEbyCombinedDesign* owner_;
    UIF::IUIFTextProvider* provider_ = nullptr;
};

// Undoes every transformation of the selected design.
class CUICEbyCombinedDesign::CActionResetTransformations : public UICI::IUIAction {
public:
    explicit CActionResetTransformations(CUICEbyCombinedDesign* owner);
    void performWithValue(float value) override;

private:
    CUICEbyCombinedDesign* owner_;
};

}  // namespace UICEby
