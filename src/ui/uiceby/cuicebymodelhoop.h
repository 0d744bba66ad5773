#pragma once
// The embroidery UI's model of the hoop: which of the six hoop sizes is
// selected, which hoop the module reports attached, where the hoop stands and
// whether the module's sensors are in order. Its value is the selected hoop
// index, so hoop-selection widgets bind to it directly. It takes part in the
// UI life cycle with the chart of a UI component that handles bus messages
// (states CUICEbyModelHoop_UIApp ... under CUICEbyModelHoop_ROOT); its own
// steps confirm at once. One per process, used on the UI thread only.
#include <cstdint>
#include <string>
#include <vector>

#include "ccvi/cmsgccvconditionitemviolated.h"
#include "ccvi/conditionitem.h"
#include "ebyi/cmsgebydetecthoop.h"
#include "ebyi/cmsgebyhoopstatus.h"
#include "ebyi/cmsgebymovehooptoposition.h"
#include "ebyi/cmsgebymovetodefinedposition.h"
#include "hgd/choop.h"
#include "mmu/crcptr.h"
#include "pari/cparameter.h"
#include "peg/pegrecords.h"
#include "uepi/citeratoraccess.h"
#include "uiceby/iuiebyhoopcb.h"
#include "uici/cuiparamannouncements.h"
#include "uici/iuireactiveandmsghandler.h"
#include "uif/cuifvaluemodel.h"

namespace UICEby {

class CViewMapping;

class CUICEbyModelHoop : public UIF::CUIFValueModel,
                         public UICI::IUIReactiveAndMsgHandler,
                         public EBYI::CMsgEBYHoopStatus::CMsgEBYHoopStatusReceiver,
                         public EBYI::CMsgEBYMoveHoopToPosition::CMsgEBYMoveHoopToPositionSender,
                         public EBYI::CMsgEBYMoveToDefinedPosition::CMsgEBYMoveToDefinedPositionSender,
                         public EBYI::CMsgEBYDetectHoop::CMsgEBYDetectHoopSender,
                         public CCVI::CMsgCCVConditionItemViolated::CMsgCCVConditionItemViolatedSender {
public:
    static constexpr int32_t kNoHoop = -1;
    static constexpr int32_t kLargestHoop = 5;
    static constexpr int32_t kDefinedPosition = 4;
    // "TQX_PRESSER_FOOT_NAME": the foot in use chooses the hoop variant.
    static constexpr int32_t kPresserFootParameter = 350;
    // The condition item "ValidEbyStitchPos".
    static constexpr int32_t kValidStitchPosItem = CCVI::eValidEbyStitchPos;

    // What a reported hoop type stands for.
    struct HoopType {
        bool freeArm = false;
        int32_t variant = 0;
        int32_t index = kNoHoop;
    };

    // The notifications of the observers, by kind.
    enum Notification : int32_t {
        kHoopAttached = 0,
        kNoHoopAttached = 1,
        kHoopStatusWithoutHoopType = 2,
        kHoopMovingNotAllowed = 3,
        kHoopStatusWithHoopType = 4,
        kAttachedHoopChanged = 5,
        kSelectedHoopChanged = 6,
        kHoopPosChanged = 7,
        kHoopDataChanged = 8,
    };

    // Whether the free arm is attached.
    class CModelFreeArmAttached : public UIF::CUIFPresentationModel {
    public:
        explicit CModelFreeArmAttached(CUICEbyModelHoop* hoop);
        bool isActive() override { return hoop_->freeArmAttached_; }

    private:
        CUICEbyModelHoop* hoop_;
    };
    // Whether the module's X sensor is in order.
    class CModelXSensorDetected : public UIF::CUIFPresentationModel {
    public:
        explicit CModelXSensorDetected(CUICEbyModelHoop* hoop);
        bool isActive() override { return hoop_->xSensorOk_; }

    private:
        CUICEbyModelHoop* hoop_;
    };
    // Whether the module's Y sensor is in order.
    class CModelYSensorDetected : public UIF::CUIFPresentationModel {
    public:
        explicit CModelYSensorDetected(CUICEbyModelHoop* hoop);
        bool isActive() override { return hoop_->ySensorOk_; }

    private:
        CUICEbyModelHoop* hoop_;
    };

    // Whether the attached hoop is one of up to four hoop indices; follows every
    // change of the hoop model without holding a reference on it.
    class CModelAttachedHoopDoesMatch : public UIF::CUIFValueModel, public UIF::CUIFModelCB {
    public:
        // An index of -1 is skipped.
        CModelAttachedHoopDoesMatch(CUICEbyModelHoop* hoop, int32_t index1, int32_t index2, int32_t index3,
                                    int32_t index4);
        ~CModelAttachedHoopDoesMatch() override;
        bool isActive() override;
        float value() override { return isActive() ? 1.0f : 0.0f; }
        float maximum() override { return 1; }
        float minimum() override { return 0; }
        void modelChanged() override { notifyObservers(); }

    private:
        CUICEbyModelHoop* hoop_;
        bool matches_[kLargestHoop + 1] = {};
    };

    // Publishes the single instance; a second one is fatal. Hoop statuses are
    // received on the constructing thread; the chart runs on the given one. It follows the presser
    // foot through the cache, without one through a cache of its own.
    explicit CUICEbyModelHoop(OMThread* thread = nullptr, UICI::CUIParameters* parameters = nullptr);
    // A model of the UI's small-object pool.
    using UIF::CUIFSmallObject::operator new;
    using UIF::CUIFSmallObject::operator delete;
    ~CUICEbyModelHoop() override;

    static CUICEbyModelHoop* getInstance();
    static void clearInstanceForTest();

    // The base hoop id of an index (without variant), -1 for other indices.
    static int32_t baseHoopId(int32_t index, bool freeArm);
    // The offset a variant adds to the base hoop id.
    static int32_t variantOffset(int32_t variant);
    static void defaultHoopSize(int32_t index, int32_t& width, int32_t& height);
    static HoopType mapHoopType(int32_t hoopType);
    // The hoop variant of a presser foot name, 0 for other names.
    static int32_t footVariant(const std::string& footName);

    const char* getName() override { return "CUICEbyModelHoop"; }
    // Takes a reference on the model and builds the nested models.
    bool create() override;
    // Gives back the reference taken by create.
    void terminate() override;
    // The last reference gone: releases the nested models and asks the chart
    // to end; the owner deletes the model.
    void destroyIfUnreferenced() override;

    // Drawing into a widget with the mapping of a design view. The outline
    // modes: 0 white, 1 outline colour, 2 red 3 pixels wide, 3 and 4 as 1 and 2
    // on white; without hoop data the hoop size's rectangle, white with a black
    // border. A null widget is fatal.
    void drawOutline(peg::PegThing* widget, const CViewMapping& mapping, int32_t mode) const;
    void drawCrossHair(peg::PegThing* widget, const CViewMapping& mapping) const;
    // Each grid collection in its colour when it is dark enough, else light grey.
    void drawGrid(peg::PegThing* widget, const CViewMapping& mapping) const;
    void drawPositionMarker(peg::PegThing* widget, const CViewMapping& mapping) const;
    CModelFreeArmAttached* getModelFreeArmAttached() const { return modelFreeArmAttached_; }
    CModelXSensorDetected* getModelXSensorDetected() const { return modelXSensorDetected_; }
    CModelYSensorDetected* getModelYSensorDetected() const { return modelYSensorDetected_; }
    // A new model, taken over by the caller.
    CModelAttachedHoopDoesMatch* createModelAttachedHoopDoesMatch(int32_t index1, int32_t index2, int32_t index3,
                                                                  int32_t index4);

    // Value model: the selected hoop index.
    bool isSelected() override { return attachedHoopIndex_ == kNoHoop; }
    bool isActive() override { return attachedHoopIndex_ != kNoHoop && attachedHoopIndex_ == selectedHoopIndex_; }
    float maximum() override { return kLargestHoop; }
    float minimum() override { return 0; }
    float value() override { return static_cast<float>(selectedHoopIndex_); }
    void setValue(float value) override { selectHoop(static_cast<int32_t>(value), false); }
    virtual void addHoopCB(IUIEbyHoopCB* observer);
    virtual void removeHoopCB(IUIEbyHoopCB* observer);

    // False when refused: the index already selected without force, or -1.
    bool selectHoop(int32_t index, bool force);
    int32_t getSelectedHoopIndex() const { return selectedHoopIndex_; }
    int32_t getAttachedHoopIndex() const { return attachedHoopIndex_; }
    bool hasAttachedHoop() const { return attachedHoopIndex_ != kNoHoop; }
    bool hasSelectedHoop() const { return selectedHoopIndex_ != kNoHoop; }
    bool isFreeArmAttached() const { return freeArmAttached_; }
    bool isManualSelection() const { return manualSelection_; }
    int32_t getHoopVariant() const { return hoopVariant_; }
    bool isXSensorOk() const { return xSensorOk_; }
    bool isYSensorOk() const { return ySensorOk_; }
    const MMU::CRcPtr<HGD::CHoop>& getHoopData() const { return hoopData_; }

    void getHoopSize(int32_t& width, int32_t& height) const;
    void getAttachedHoopSize(int32_t& width, int32_t& height) const;
    // The base hoop data's size; the default size when there is none.
    void getHoopSizeForIndex(int32_t index, int32_t& width, int32_t& height) const;
    void getHoopCentre(int32_t& x, int32_t& y) const;
    bool isPositionInHoop(int32_t x, int32_t y) const;

    void getHoopPosition(int32_t& x, int32_t& y) const {
        x = hoopPosX_;
        y = hoopPosY_;
    }
    // Stores a position inside the hoop that differs from the current one.
    bool setHoopPosition(int32_t x, int32_t y);
    // Stores the position and, when the attached hoop is the selected one,
    // sends the module the move.
    bool moveHoopToPosition(int32_t x, int32_t y);
    void savePosition();
    // Back to the saved position: only stored without moveModule; with it the
    // module moves while the stitch position is valid, else that condition is
    // reported violated and nothing moves.
    void returnToSavedPosition(bool moveModule);
    void getSavedPosition(int32_t& x, int32_t& y) const {
        x = savedHoopPosX_;
        y = savedHoopPosY_;
    }

    // A closed stitch path 2 mm inside the hoop outline, with stitches about
    // length apart after a short back-and-forth; empty without a selected
    // hoop and its hoop data.
    UEPI::CStitchIteratorAccess createOutlineStitches(int32_t length) const;

    // Hands the selection back to the module and asks it for the hoop.
    void detectHoop();
    void moveToDefinedPosition();

    // A hoop status of the embroidery module.
    void handleHoopStatus(const EBYI::CMsgEBYHoopStatus& message);
    void onMsgEBYHoopStatus(const EBYI::CMsgEBYHoopStatus& message) override { handleHoopStatus(message); }
    // Every presser foot announced with a value sets the variant and reloads the hoop data.
    void onParameterAnnounced(const MMU::CRcPtrConst<PARI::CParameter>& parameter);

protected:
    // Confirmed at once; no contained things to start or end.
    void onInitialize(UICI::CUIConfirmationTokenRef token) override { (void)token; }
    void onDeinitialize(UICI::CUIConfirmationTokenRef token) override { (void)token; }
    void startChildren() override {}
    void terminateChildren() override {}

private:
    void notify(int32_t kind);
    void releaseNestedModels();
    void takeOverSensors(const EBYI::CMsgEBYHoopStatus& message);
    void evaluateHoopType(int32_t hoopType);

    UICI::CUIParamAnnouncements announcements_;
    MMU::CRcPtr<HGD::CHoop> hoopData_;
    bool freeArmAttached_ = false;
    int32_t attachedHoopIndex_ = kNoHoop;
    int32_t hoopVariant_ = 0;
    int32_t selectedHoopIndex_ = kNoHoop;
    bool manualSelection_ = false;
    int32_t hoopPosX_ = 0;
    int32_t savedHoopPosX_ = 0;
    bool xSensorOk_ = false;
    int32_t hoopPosY_ = 0;
    int32_t savedHoopPosY_ = 0;
    bool ySensorOk_ = false;
    CModelFreeArmAttached* modelFreeArmAttached_ = nullptr;
    CModelXSensorDetected* modelXSensorDetected_ = nullptr;
    CModelYSensorDetected* modelYSensorDetected_ = nullptr;
    std::vector<IUIEbyHoopCB*> hoopCBs_;
};

}  // namespace UICEby
