#pragma once
// The machine-side hoop: the description of the attached hoop type, the hoop
// position of the last hoop status, and the hoop-related condition items.
// Position questions come from any thread; the attached and reference hoops
// are swapped under a small lock, descriptions are never deleted.
#include <atomic>
#include <cstdint>
#include <mutex>

#include "ccvi/cmsgccvconditionitemstatechanged.h"
#include "ccvi/conditionitem.h"
#include "ebyi/cmsgebyhoopstatus.h"
#include "ebyi/iebyhoop.h"
#include "hgd/choop.h"
#include "mmu/crcptr.h"

namespace EMMCmd {

class CEbyHoop : public EBYI::IEbyHoop,
                 public CCVI::CMsgCCVConditionItemStateChanged::CMsgCCVConditionItemStateChangedSender,
                 public EBYI::CMsgEBYHoopStatus::CMsgEBYHoopStatusReceiver {
public:
    // Condition items.
    static constexpr int32_t kReadyForCommand =
        CCVI::eEmbroideryModuleReadyForCommand;  // violated by a move the user cancelled
    static constexpr int32_t kValidBrushexHoop = CCVI::eEmbroideryValidBrushexHoop;
    static constexpr int32_t kBrannoHoopMiddle = CCVI::eBrannoHoopMiddle;
    static constexpr int32_t kAttachHoop = CCVI::eAttachEmbroideryHoop;
    static constexpr int32_t kDetachHoop = CCVI::eDetachEmbroideryHoop;
    static constexpr int32_t kLargeHoopToCalibrate = CCVI::eAttachLargeHoopToCalibrate;
    static constexpr int32_t kBrannoHoopToCalibrate = CCVI::eAttachBrannoHoopToCalibrate;
    static constexpr int32_t kTelvanHoopToCalibrate = CCVI::eAttachTelvanHoopToCalibrate;

    // Announces "DetachEmbroideryHoop" fulfilled, then "AttachEmbroideryHoop" not.
    CEbyHoop();

    int32_t getStartPointOffsetX() override;
    int32_t getStartPointOffsetY() override;
    int32_t getBobbinChangeX() override;
    int32_t getBobbinChangeY() override;
    bool isPositionInHoop(int32_t hoopType, int32_t x, int32_t y) override;
    bool isPositionInAttachedHoop(int32_t x, int32_t y) override;
    bool isPositionInBaseHoop(int32_t x, int32_t y) override;
    int32_t getHoopCentreX() override;
    int32_t getHoopCentreY() override;
    int32_t getStartPointX() override;
    int32_t getStartPointY() override;
    bool isHoopAttached() override;
    int32_t checkPositionInHoop6(int32_t x, int32_t y) override;
    int32_t getHoopCentreX2() override { return getHoopCentreX(); }
    int32_t getHoopCentreY2() override { return getHoopCentreY(); }
    virtual void updateHoopConditionItems() = 0;

    void onMsgEBYHoopStatus(const EBYI::CMsgEBYHoopStatus& message) override;

    // The hoop type of a module hoop code, by the presser foot and the free arm.
    int32_t toHoopType(int32_t hoopCode);
    static bool isFootOf100Series();
    static bool isFootOf200Series();
    static bool isFreeArmAttached();
    void updateAttachConditionItems(int32_t hoopType);

    MMU::CRcPtr<HGD::CHoop> getAttachedHoop() const;
    MMU::CRcPtr<HGD::CHoop> getReferenceHoop() const;

protected:
    void setHoops(const MMU::CRcPtr<HGD::CHoop>& attached, const MMU::CRcPtr<HGD::CHoop>& reference);
    // Announces the item fulfilled when it is not now (set) or not fulfilled when it is (clear).
    void setItem(int32_t item);
    void clearItem(int32_t item);

private:
    mutable std::mutex hoopLock_;
    MMU::CRcPtr<HGD::CHoop> attached_;
    std::atomic<int32_t> positionX_{0};
    std::atomic<int32_t> positionY_{0};
    MMU::CRcPtr<HGD::CHoop> reference_;
};

}  // namespace EMMCmd
