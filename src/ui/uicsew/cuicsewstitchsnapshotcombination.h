#pragma once
// The UI's mirror of the combination being sewn: one pattern snapshot per pattern, built from
// the stitch snapshots the sewing controller publishes on the bus, with the selection of one
// pattern (or of all) and where the machine is (pattern, segment, repetition, stitch). Widgets
// show it through its drawer and size text, bind its selection as a value model and act on it
// through its pointer actions: touch to select, drag to move a pattern, drag to scroll.
#include <cstdint>
#include <vector>

#include "framework/ommemorymanager.h"
#include "mmu/crcptr.h"
#include "pari/cmsgparchangeparameter.h"
#include "pari/cparameter.h"
#include "uicsew/cuicsewstitchsnapshot.h"
#include "uici/cuiparamannouncements.h"
#include "uici/iuiaction.h"
#include "uici/iuireactiveandmsghandler.h"
#include "uif/cuifmodelcb.h"
#include "uif/cuifvaluemodel.h"
#include "uif/iuifactionposcb.h"

namespace UICSew {

class CUICSewStitchSnapshotPattern;

class CUICSewStitchSnapshotCombination : public CUICSewStitchSnapshot,
                                         public UIF::CUIFValueModel,
                                         public UICI::IUIReactiveAndMsgHandler,
                                         public PARI::CMsgPARChangeParameter::CMsgPARChangeParameterSender,
                                         public UIF::CUIFModelCB {
public:
    static constexpr const char* kHandlerName = "CUICSewStitchSnaphsotCombination";

    // -1 while all patterns are selected, else the selection.
    class CModelPatternPosition : public UIF::CUIFValueModel {
    public:
        explicit CModelPatternPosition(CUICSewStitchSnapshotCombination* combination);
        float maximum() override;
        float minimum() override;
        float value() override;
        void setValue(float value) override;

    private:
        CUICSewStitchSnapshotCombination* combination_;
    };

    // The selected pattern's segment model.
    class CModelSelectedPattern : public UIF::CUIFValueModel {
    public:
        explicit CModelSelectedPattern(CUICSewStitchSnapshotCombination* combination);
        float maximum() override;
        float minimum() override;
        float value() override;
        void setValue(float value) override;
        UIF::IUIFBitmapProvider* bitmap() override;
        UIF::IUIFTextProvider* textProvider() override;
        UIF::CUIFPresentationModel* modelForValue(float value) override;

    private:
        CUICSewStitchSnapshotPattern* selected() const;
        CUICSewStitchSnapshotCombination* combination_;
    };

    // The selection counted over real patterns only (icon patterns skipped).
    class CModelRealPatternPosition : public UIF::CUIFValueModel {
    public:
        explicit CModelRealPatternPosition(CUICSewStitchSnapshotCombination* combination);
        float maximum() override;
        float minimum() override { return 0; }
        float value() override;
        void setValue(float value) override;

    private:
        CUICSewStitchSnapshotCombination* combination_;
    };

    // Cleared when the machine leaves combination mode, announced through the cache.
    class CModelAllPatternsSelected : public UIF::CUIFValueModel {
    public:
        explicit CModelAllPatternsSelected(UICI::CUIParameters* parameters);
        float maximum() override { return 1; }
        float minimum() override { return 0; }
        float value() override { return selected_ ? 1.0f : 0.0f; }
        bool isActive() override { return selected_; }
        void setValue(float value) override;
        void onParameterAnnounced(const MMU::CRcPtrConst<PARI::CParameter>& parameter);

    private:
        UICI::CUIParamAnnouncements announcements_;
        bool selected_ = false;
    };

    class CActionKeepRecentBalancedSegments : public UICI::IUIAction {
    public:
        CActionKeepRecentBalancedSegments(CUICSewStitchSnapshotCombination* combination, bool flag);
        void performWithValue(float value) override;

    private:
        CUICSewStitchSnapshotCombination* combination_;
        bool flag_;
    };

    // Selects the pattern touched.
    class CActionSelectPattern : public UIF::IUIFActionPosCB {
    public:
        explicit CActionSelectPattern(CUICSewStitchSnapshotCombination* combination);
        void performAt(peg::PegThing* source, int32_t x, int32_t y) override;

    private:
        CUICSewStitchSnapshotCombination* combination_;
    };

    // While the pointer is held, moves the selected pattern by the drag.
    class CActionMovePattern : public UIF::IUIFActionPosCB {
    public:
        explicit CActionMovePattern(CUICSewStitchSnapshotCombination* combination);
        void performAt(peg::PegThing* source, int32_t x, int32_t y) override;

    private:
        CUICSewStitchSnapshotCombination* combination_;
    };

    // While the button is down, scrolls the picture by the move's vertical delta.
    class CActionMoveCombi : public UIF::IUIFActionPosCB {
    public:
        explicit CActionMoveCombi(CUICSewStitchSnapshotCombination* combination);
        void perform(peg::PegThing* source, const UIF::CUIFPosition& position) override;

    private:
        CUICSewStitchSnapshotCombination* combination_;
    };

    // The framework's allocation, not the small objects'.
    OM_DECLARE_FRAMEWORK_MEMORY_ALLOCATOR

    // Follows the machine's parameters through the cache, without one through a cache of its own.
    explicit CUICSewStitchSnapshotCombination(OMThread* thread, UICI::CUIParameters* parameters = nullptr);
    ~CUICSewStitchSnapshotCombination() override;

    const char* getName() override { return kHandlerName; }

    // Life cycle.
    bool create() override;
    void terminate() override;

    // The snapshot message: a complete one replaces the patterns.
    void onMsgSewStitchSnapShot(const MSBI::CMsgSewStitchSnapShot& message) override;
    void update(const MMU::CRcPtr<MSBI::CSewCombinationStitches>& stitches, bool complete);
    // Takes out the pattern at the list position (-1: all) and tells the controller.
    void removePattern(int32_t index);
    CUICSewStitchSnapshotPattern* findPattern(int32_t index) const;
    const std::vector<CUICSewStitchSnapshotPattern*>& patterns() const { return patterns_; }
    void setAllSelected(bool flag);
    void keepRecentBalancedSegments(bool flag);

    // Snapshot.
    void setupMapping(peg::PegThing* widget, CMapping& mapping) override;
    void drawStitches(const CMapping& mapping, peg::PegThing* widget, bool highlight) override;
    void getExtent(int32_t& minX, int32_t& maxX, int32_t& minY, int32_t& maxY, bool flagA, bool flagB) override;
    void getStitchPosition(int32_t pattern, int32_t segment, int32_t stitch, int32_t& x, int32_t& y) override;
    bool hasSidewayMotion() override;
    void refresh() override;
    void drawInView(peg::PegThing* widget, CUICSewStitchView* view) override;

    // Selection value model.
    UIF::IUIFBitmapProvider* bitmap() override { return bitmapProvider(); }
    UIF::IUIFTextProvider* textProvider() override { return extentTextProvider(); }
    float maximum() override { return static_cast<float>(patterns_.size()) - 1; }
    float minimum() override { return 0; }
    UIF::CUIFPresentationModel* modelForValue(float value) override;
    UIF::CUIFPresentationModel* modelForCurrentValue() override;
    float value() override { return static_cast<float>(selection_); }
    void setValue(float value) override;

    void modelChanged() override { notifyObservers(); }
    // Every announcement of the followed parameters, also a repeated one.
    void onParameterAnnounced(const MMU::CRcPtrConst<PARI::CParameter>& parameter);

    // Pointer work of the actions.
    void selectPatternAt(peg::PegThing* widget, int32_t x, int32_t y);
    void movePatternBy(peg::PegThing* widget, int32_t x, int32_t y);
    void scrollBy(int32_t dy);

    bool allSelected() const { return allSelected_; }
    bool isAllPatternsSelected() const;
    int32_t selection() const { return selection_; }
    int32_t elementStitch() const { return elementStitch_; }
    int32_t elementSegment() const { return elementSegment_; }
    int32_t elementRepetition() const { return elementRepetition_; }
    int32_t verticalScroll() const { return verticalScroll_; }
    int32_t lastPointerX() const { return lastPointerX_; }
    int32_t lastPointerY() const { return lastPointerY_; }

    CModelAllPatternsSelected* allPatternsSelectedModel();
    CModelPatternPosition* patternPositionModel() const { return patternPositionModel_; }
    CModelSelectedPattern* selectedPatternModel() const { return selectedPatternModel_; }
    CModelRealPatternPosition* realPatternPositionModel();

    CActionKeepRecentBalancedSegments* createKeepRecentBalancedSegmentsAction(bool flag) {
        return new CActionKeepRecentBalancedSegments(this, flag);
    }
    CActionSelectPattern* createSelectPatternAction() { return new CActionSelectPattern(this); }
    CActionMovePattern* createMovePatternAction() { return new CActionMovePattern(this); }
    CActionMoveCombi* createMoveCombiAction() { return new CActionMoveCombi(this); }

    // Width of the machine's range from the machine and presser-foot parameters; redraws on change.
    void updateRangeWidth();

protected:
    void onInitialize(UICI::CUIConfirmationTokenRef token) override;
    void onDeinitialize(UICI::CUIConfirmationTokenRef token) override;
    void terminateChildren() override;
    void destroyIfUnreferenced() override;

private:
    // Fills the rows of the selected pattern over the widget's width.
    void drawBand(peg::PegThing* widget, const CMapping& mapping, uint32_t colour);
    // The last point of the last pattern, one repetition; unchanged without one.
    void lastEnd(int32_t& x, int32_t& y) const;
    void clear();
    void notifySelection();
    void releasePatterns();
    // The mapping a pointer position is read through.
    void pointerMapping(peg::PegThing* widget, CMapping& mapping);

    UICI::CUIParamAnnouncements announcements_;
    bool allSelected_ = false;
    int16_t lastPointerX_ = 0;
    int16_t lastPointerY_ = 0;
    int32_t elementStitch_ = 0;
    int32_t selection_ = -1;
    int32_t elementSegment_ = 0;
    int32_t elementRepetition_ = 0;
    int32_t verticalScroll_ = 0;
    int32_t startX_ = 0;
    int32_t startY_ = 0;
    CModelAllPatternsSelected* allPatternsSelectedModel_ = nullptr;
    CModelPatternPosition* patternPositionModel_ = nullptr;
    CModelRealPatternPosition* realPatternPositionModel_ = nullptr;
    CModelSelectedPattern* selectedPatternModel_ = nullptr;
    std::vector<CUICSewStitchSnapshotPattern*> patterns_;
    bool ending_ = false;
};

}  // namespace UICSew
