#pragma once
// Captures the current parameters of a few ids and later sends them back as
// change requests: a panel captures when it is shown and restores on cancel.
// Each capture replaces the last; restoring keeps it.
#include <cstdint>
#include <vector>

#include "mmu/crcptrconst.h"
#include "pari/cmsgparchangeparameter.h"
#include "pari/cparameter.h"
#include "uici/iuiaction.h"
#include "uici/iuithing.h"

namespace UICI {
class CUIParameters;
}

namespace UICUtil {

class CUIActionSaveRestoreParams : public UICI::IUIThing,
                                   public PARI::CMsgPARChangeParameter::CMsgPARChangeParameterSender {
public:
    class CActionSave : public UICI::IUIAction {
    public:
        // Fatal for a null owner.
        CActionSave(CUIActionSaveRestoreParams* owner, std::vector<int32_t> ids);
        void performWithValue(float value) override;

    private:
        std::vector<int32_t> ids_;
        CUIActionSaveRestoreParams* owner_;
    };

    class CActionRestore : public UICI::IUIAction {
    public:
        // Fatal for a null owner.
        explicit CActionRestore(CUIActionSaveRestoreParams* owner);
        void performWithValue(float value) override;

    private:
        CUIActionSaveRestoreParams* owner_;
    };

    // Fatal for a null cache.
    explicit CUIActionSaveRestoreParams(UICI::CUIParameters* parameters);

    // New actions with no reference taken.
    CActionSave* createSaveAction(int32_t id);
    CActionSave* createSaveAction(int32_t id1, int32_t id2);
    CActionSave* createSaveAction(int32_t id1, int32_t id2, int32_t id3);
    CActionRestore* createRestoreAction();

    // An id never announced keeps an empty entry, which restore skips.
    void save(const std::vector<int32_t>& ids);
    void restore();

    bool create() override { return true; }
    bool isStarted() { return true; }
    // Deletes the object.
    void terminate() override;

    const std::vector<MMU::CRcPtrConst<PARI::CParameter>>& saved() const { return saved_; }

private:
    std::vector<MMU::CRcPtrConst<PARI::CParameter>> saved_;
    UICI::CUIParameters* parameters_;
};

}  // namespace UICUtil
