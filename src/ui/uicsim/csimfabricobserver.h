#pragma once
// The fabric under the needle: every needle penetration leaves a stitch point, the fabric moves
// with the feed dog, the hoop and the fabric items, and older stitches travel away with it. The
// pointer drags the fabric while the needle is up and measures between two clicked points.
#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "ebyi/cmsgebyhoopstatus.h"
#include "pfei/cmsgpfechangeitemvalue.h"
#include "pfei/cmsgpfeiteminitialized.h"
#include "pfei/cmsgpfeitemvaluechanged.h"
#include "uif/cuifvaluemodel.h"
#include "uif/iuifactionposcb.h"
#include "uif/iuifbitmapprovider.h"

namespace UICSim {

class CSimFabricObserver : public PFEI::CMsgPFEChangeItemValue::CMsgPFEChangeItemValueSender,
                           public EBYI::CMsgEBYHoopStatus::CMsgEBYHoopStatusReceiver {
public:
    enum EItem : int32_t {
        kFeedDogX = 0,
        kFeedDogY = 1,
        kFeedDogZ = 2,
        kNeedleBar = 3,
        kNeedlePosition = 4,
        kFabricX = 5,
        kFabricY = 6
    };
    static constexpr size_t kMaxStitchPoints = 800;
    static constexpr double kDragFactor = 1.0 / 6000.0;
    static constexpr float kDefaultScale = 9.0f;

    // One needle penetration: the fabric's movement since the previous one and the needle position;
    // the hoop's share of the movement is kept apart, as the drawer scales the hoop's travel to fit.
    struct CStitchPoint {
        CStitchPoint(float needle, float dx, float dy, float hoopDx = 0, float hoopDy = 0)
            : xMovement(dx), needlePosition(needle), yMovement(dy), hoopXMovement(hoopDx), hoopYMovement(hoopDy) {}
        float xMovement;
        float needlePosition;
        float yMovement;
        float hoopXMovement;
        float hoopYMovement;
    };

    // Forwards one item's announcements to the observer under its item number.
    class CPFEObserver : public PFEI::CMsgPFEItemValueChanged::CMsgPFEItemValueChangedReceiver,
                         public PFEI::CMsgPFEItemInitialized::CMsgPFEItemInitializedReceiver {
    public:
        CPFEObserver(const std::string& itemName, int32_t item, CSimFabricObserver* owner);
        ~CPFEObserver() override;
        void onMsgPFEItemValueChanged(const PFEI::CMsgPFEItemValueChanged& message) override;
        void onMsgPFEItemInitialized(const PFEI::CMsgPFEItemInitialized& message) override;

        const std::string& itemName() const { return itemName_; }
        int32_t item() const { return item_; }

    private:
        std::string itemName_;
        int32_t item_;
        CSimFabricObserver* owner_;
    };

    // The picture's model: setting any value clears the fabric.
    class CFabric : public UIF::CUIFValueModel {
    public:
        // Paints the stitches, the needle and the measurement.
        class CDrawer : public UIF::IUIFBitmapProvider {
        public:
            explicit CDrawer(CSimFabricObserver* observer) : observer_(observer) {}
            peg::PegBitmap* pegBitmap() override { return nullptr; }
            void drawMissing(peg::PegThing* thing) override;
            void detach() { observer_ = nullptr; }

        private:
            CSimFabricObserver* observer_;
        };

        explicit CFabric(CSimFabricObserver* owner) : owner_(owner) {}
        ~CFabric() override;
        // The observer is gone; widgets that still hold the model or its drawer get nothing.
        void detach();
        UIF::IUIFBitmapProvider* bitmap() override;
        float maximum() override { return 1; }
        float minimum() override { return 0; }
        void setValue(float value) override;

    private:
        CDrawer* drawer_ = nullptr;
        CSimFabricObserver* owner_;
    };

    class CActionPointerMoved : public UIF::IUIFActionPosCB {
    public:
        explicit CActionPointerMoved(CSimFabricObserver* observer) : observer_(observer) {}
        void performAt(peg::PegThing* source, int32_t x, int32_t y) override;
        void detach() { observer_ = nullptr; }

    private:
        CSimFabricObserver* observer_;
    };
    class CActionLBPressed : public UIF::IUIFActionPosCB {
    public:
        explicit CActionLBPressed(CSimFabricObserver* observer) : observer_(observer) {}
        void performAt(peg::PegThing* source, int32_t x, int32_t y) override;
        void detach() { observer_ = nullptr; }

    private:
        CSimFabricObserver* observer_;
    };
    class CActionLBReleased : public UIF::IUIFActionPosCB {
    public:
        explicit CActionLBReleased(CSimFabricObserver* observer) : observer_(observer) {}
        void performAt(peg::PegThing* source, int32_t x, int32_t y) override;
        void detach() { observer_ = nullptr; }

    private:
        CSimFabricObserver* observer_;
    };

    CSimFabricObserver();
    ~CSimFabricObserver() override;

    // Made on the first call, with one reference held by the observer.
    CFabric* getFabric();
    CFabric* fabricIfAny() const { return fabric_; }
    UIF::IUIFActionPosCB* getActionLBPressed() const { return pressed_; }
    UIF::IUIFActionPosCB* getActionLBReleased() const { return released_; }
    UIF::IUIFActionPosCB* getActionPointerMoved() const { return moved_; }
    bool isNeedleUp() const { return !needleDown_; }
    float getNeedlePosition() const;
    // True when the first point is set and the second has a non-zero coordinate.
    bool getMeasurePoints(int32_t& x1, int32_t& y1, int32_t& x2, int32_t& y2) const;
    // Forgets the stitches and the measurement.
    void clear();

    void onItemValueChanged(int32_t item, double value);
    void onItemInitialized(int32_t item, double value);
    void onMsgEBYHoopStatus(const EBYI::CMsgEBYHoopStatus& message) override;
    void onLBPressed(int16_t x, int16_t y);
    void onLBReleased(int16_t x, int16_t y);
    void onPointerMoved(int16_t x, int16_t y);
    // Draws into the widget's own rectangle only: the stitches at the widget's scale, the hoop's
    // travel at the scale that keeps it inside.
    void draw(peg::PegThing* thing);
    // The pixels per millimetre of the hoop's travel: the fabric's scale s, or less where the
    // travel of the points would leave the room around the needle (rx left and right, up and down).
    float hoopScale(float s, float rx, float up, float down) const;

    // Newest first.
    const std::deque<CStitchPoint>& stitchPoints() const { return points_; }
    const std::vector<CPFEObserver*>& itemObservers() const { return observers_; }

    // Both on at program start; the frame's builder switches both off.
    static void setBlackOnWhite(bool on);
    static bool isBlackOnWhite();
    static void setShowMeasurement(bool on);
    static bool isShowingMeasurement();
    // The fabric of the surface's picture, from the widget's top left corner: the stitches are
    // drawn inside it. 0 x 0 (at program start): the whole widget.
    static void setSurfaceArea(int32_t left, int32_t top, int32_t width, int32_t height);

private:
    void redraw();
    void clearMeasurement();

    bool needleDown_ = false;
    double fabricX_ = 0;
    double fabricY_ = 0;
    double feedDogX_ = 0;
    double feedDogY_ = 0;
    double feedDogZ_ = 0;
    double hoopX_ = 0;
    double hoopY_ = 0;
    double feedMoveX_ = 0;
    double hoopMoveX_ = 0;
    double hoopMoveY_ = 0;
    double needlePosition_ = 0;
    double feedMoveY_ = 0;
    int32_t pointerX_ = 0;
    int32_t pointerY_ = 0;
    bool dragging_ = false;
    int32_t firstX_ = 0;
    int32_t firstY_ = 0;
    int32_t secondX_ = 0;
    int32_t secondY_ = 0;
    bool secondFixed_ = false;
    CActionLBPressed* pressed_ = nullptr;
    CActionLBReleased* released_ = nullptr;
    CActionPointerMoved* moved_ = nullptr;
    CFabric* fabric_ = nullptr;
    std::vector<CPFEObserver*> observers_;
    std::deque<CStitchPoint> points_;
};

}  // namespace UICSim
