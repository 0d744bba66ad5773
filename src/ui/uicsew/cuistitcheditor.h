#pragma once
// The stitch editor: a path of needle penetration points in micrometres, drawn by the user, with
// a selection between the current point and an anchor, an undo history, a width lock and a snap
// grid, twenty-one numbered actions and a replay on the message timer. As a value model its value
// is the number of the current point (of the replayed one while playing). UI thread only.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "msgi/cmsgtimer.h"
#include "sddi/cdevicecatalogreader.h"
#include "swci/cmsgswcloadnewcombination.h"
#include "uicsew/cuicsewcontrol.h"
#include "uif/cuifmodelcb.h"
#include "uif/cuifvaluemodel.h"
#include "uif/iuifactionposcb.h"
#include "uif/iuifbitmapprovider.h"

namespace UIF {
class CUIFSimpleTextPresentationModel;
}

namespace UICSew {

class CUICSewApp;
class CUICSewStitchView;

class CUIStitchEditor : public UIF::CUIFValueModel,
                        public MSGI::CMsgTimer::CMsgTimerReceiver,
                        public SWCI::CMsgSWCLoadNewCombination::CMsgSWCLoadNewCombinationSender,
                        public CUICSewControl::ISewControlCB,
                        public UIF::CUIFModelCB {
public:
    // One point of the path, from a paged pool of its own block size; the points form a
    // singly linked list in sewing order.
    class CEditorPoint {
    public:
        enum Flag : uint32_t { kTriple = 1, kKeep = 2, kStroke = 4, kDeleteMark = 8, kFeedOnly = 16 };

        // Fatal for any other size than the point's.
        static void* operator new(size_t size);
        static void operator delete(void* address);

        CEditorPoint(int32_t x, int32_t y, uint32_t flags) : flags(flags), x(x), y(y) {}

        // Links the chain in after this point, the old successor after its end; answers the end.
        CEditorPoint* insertAfter(CEditorPoint* chain);
        CEditorPoint* copy() const { return new CEditorPoint(x, y, flags); }
        // This point and all its successors.
        CEditorPoint* copyAll() const;
        void moveBy(int32_t dx, int32_t dy) {
            x += dx;
            y += dy;
        }
        void moveAllBy(int32_t dx, int32_t dy);
        void setFlags(uint32_t mask, bool on) { flags = on ? flags | mask : flags & ~mask; }
        bool hasFlags(uint32_t mask) const { return (flags & mask) != 0; }
        static void deleteChain(CEditorPoint* first);

        uint32_t flags;
        int32_t x;
        int32_t centre = 0;
        int32_t y;
        CEditorPoint* next = nullptr;
    };

    // Snapshots of the whole list with the 1-based numbers of the current point and the anchor.
    class CEditorHistory {
    public:
        static constexpr int32_t kDepth = 20;
        struct Snapshot {
            CEditorPoint* points;
            int32_t current;
            int32_t anchor;  // 0 for none
        };

        CEditorHistory() = default;
        ~CEditorHistory() { clear(); }
        CEditorHistory(const CEditorHistory&) = delete;
        CEditorHistory& operator=(const CEditorHistory&) = delete;

        // Drops the snapshots after the index and the oldest beyond the depth, then appends.
        void record(const CEditorPoint* first, int32_t current, int32_t anchor);
        bool canUndo() const { return index_ > 0; }
        bool canRedo() const { return index_ + 1 < static_cast<int32_t>(snapshots_.size()); }
        // The snapshot the index moved to; null when it could not move.
        const Snapshot* undo();
        const Snapshot* redo();
        void clear();
        int32_t size() const { return static_cast<int32_t>(snapshots_.size()); }
        int32_t index() const { return index_; }
        const Snapshot& at(int32_t i) const { return snapshots_[static_cast<size_t>(i)]; }

    private:
        std::vector<Snapshot> snapshots_;
        int32_t index_ = -1;
    };

    // The path as a combination of one pattern in the element tree packer's text: the current form
    // is held and read, the older form goes to the file "loomsketch.usd" (cuistitcheditorapply.cpp).
    class CUSPReader : public SDDI::CDeviceCatalogReader {
    public:
        static constexpr const char* kFileName = "loomsketch.usd";

        CUSPReader() = default;
        // Builds the text from the prepared points and writes the file form.
        explicit CUSPReader(const CEditorPoint* first);

        // Parses the text and reads the target's element; false when the text does not parse.
        bool readObject(SERI::ISerializable& object) override;
        const std::string& text() const { return text_; }
        bool sideways() const { return sideways_; }

        // The document of the points, the current form or the file's older one.
        static std::string document(const CEditorPoint* first, bool olderForm);
        static bool needsSidewaysFeed(const CEditorPoint* first);

    private:
        std::string text_;
        bool sideways_ = false;
    };

    // Pointer input on a widget named like a stitch view becomes points (cuistitcheditortouch.cpp):
    // mode 0 places a point and drags it, 1 draws freehand, 2 moves the view, 3 picks and moves.
    class CTouchInput : public UIF::IUIFActionPosCB {
    public:
        class CModelTouchMode : public UIF::CUIFValueModel {
        public:
            float minimum() override { return 0; }
            float maximum() override { return 3; }
            float value() override { return static_cast<float>(mode_); }
            // Truncated; always notifies.
            void setValue(float value) override {
                mode_ = static_cast<int32_t>(value);
                notifyObservers();
            }
            int32_t mode() const { return mode_; }

        private:
            int32_t mode_ = 1;
        };

        enum State : int32_t { kIdle, kPressed, kDragging };
        // A press this close to the current point, on either axis, takes that axis from it.
        static constexpr int32_t kSnapPixels = 8;
        // A press becomes a drag beyond this distance on either axis.
        static constexpr int32_t kDragPixels = 5;
        // Freehand: the area redrawn around each new point.
        static constexpr int32_t kStrokeMargin = 10;

        explicit CTouchInput(CUIStitchEditor* editor);
        ~CTouchInput() override;

        void perform(peg::PegThing* source, const UIF::CUIFPosition& position) override;
        CModelTouchMode* touchModeModel() const { return mode_; }
        int32_t state() const { return state_; }

    private:
        void press(int32_t mx, int32_t my, const UIF::CUIFPosition& position, CUICSewStitchView* view);
        void drag(int32_t mx, int32_t my, const UIF::CUIFPosition& position, peg::PegThing* widget,
                  CUICSewStitchView* view);

        CUIStitchEditor* editor_;
        CModelTouchMode* mode_;
        int32_t state_ = kIdle;
        int32_t pressX_ = 0;
        int32_t pressY_ = 0;
        int32_t lastX_ = 0;
        int32_t lastY_ = 0;
    };

    // Draws the editor into a widget named like a stitch view (cuistitcheditordraw.cpp).
    class CDrawer : public UIF::IUIFBitmapProvider {
    public:
        explicit CDrawer(CUIStitchEditor* editor) : editor_(editor) {}
        peg::PegBitmap* pegBitmap() override { return nullptr; }
        void drawMissing(peg::PegThing* thing) override;

    private:
        CUIStitchEditor* editor_;
    };

    // The current point's x; setting it moves the selection across.
    class CModelXDistance : public UIF::CUIFValueModel {
    public:
        explicit CModelXDistance(CUIStitchEditor* editor) : editor_(editor) {}
        float minimum() override { return -maximum(); }
        float maximum() override;
        float value() override;
        void setValue(float value) override;

    private:
        CUIStitchEditor* editor_;
    };

    // The feed of the selection's first point from its predecessor; setting it moves the selection.
    class CModelYDistance : public UIF::CUIFValueModel {
    public:
        explicit CModelYDistance(CUIStitchEditor* editor) : editor_(editor) {}
        float minimum() override { return -1000000; }
        float maximum() override { return 1000000; }
        float value() override;
        void setValue(float value) override;

    private:
        CUIStitchEditor* editor_;
    };

    // The width limit in millimetres, 0 for none.
    class CModelWidthLock : public UIF::CUIFValueModel {
    public:
        float minimum() override { return 0; }
        float maximum() override { return 9; }
        float value() override { return value_; }
        void setValue(float value) override;
        bool isActive() override { return value_ > 0; }

    private:
        float value_ = 0;
    };

    // One numbered action as a model: enabled while it can be performed, active by its state.
    class CModelAction : public UIF::CUIFValueModel, public UIF::CUIFModelCB {
    public:
        CModelAction(CUIStitchEditor* editor, int32_t action);
        ~CModelAction() override;
        bool isEnabled() override;
        bool isActive() override;
        void setValue(float value) override;
        void modelChanged() override { notifyObservers(); }

    private:
        CUIStitchEditor* editor_;
        int32_t action_;
    };

    enum Action : int32_t {
        kApply,
        kNew,
        kDelete,
        kRepeat,
        kMirrorAcross,
        kFlipAlong,
        kToggleAnchor,
        kToggleSelectAll,
        kStartSelection,
        kSelectAll,
        kClearSelection,
        kToggleTriple,
        kRotate180,
        kPlayOrStop,
        kStop,
        kRecentre,
        kToggleGridSnap,
        kUndo,
        kRedo,
        kGoToPoint,
        kTakeOverPattern
    };

    static constexpr int32_t kMaxPoints = 2000;
    static constexpr int32_t kMaxWidth = 9000;
    static constexpr int32_t kLateralFeedStep = 1000;
    static constexpr int32_t kMaxStitchLength = 6000;
    static constexpr int32_t kGrid = 1000;
    static constexpr uint32_t kPlayIntervalMs = 250;
    // Triple stitches: the back and forward points lie closer than this on each axis.
    static constexpr int32_t kTripleReach = 500;
    // Freehand strokes: points further than this from the simplified line stay.
    static constexpr int32_t kStrokeTolerance = 350;
    static constexpr int32_t kStrokeStitch = 4000;

    // Fatal for a null application.
    explicit CUIStitchEditor(CUICSewApp* app);
    ~CUIStitchEditor() override;
    CUIStitchEditor(const CUIStitchEditor&) = delete;
    CUIStitchEditor& operator=(const CUIStitchEditor&) = delete;

    void notifyObservers() override;
    UIF::IUIFBitmapProvider* bitmap() override { return drawer_; }
    // The path, grids, width band and markers through the view's mapping and settings.
    void draw(peg::PegThing* widget, CUICSewStitchView* view);
    // Each draws only while 1 mm is more than 10 pixels wide; answers whether it is.
    bool drawSnapGrid(peg::PegThing* widget, CUICSewStitchView* view);
    bool drawMillimetreGrid(peg::PegThing* widget, CUICSewStitchView* view);
    float maximum() override { return static_cast<float>(count()); }
    float minimum() override { return first_ != nullptr ? 1.0f : 0.0f; }
    float value() override;
    void setValue(float value) override;
    void modelChanged() override { notifyObservers(); }  // the width lock
    void onMsgTimer(const MSGI::CMsgTimer& message) override;

    // A new model for the action; the caller owns the first reference.
    CModelAction* createActionModel(int32_t action) { return new CModelAction(this, action); }
    CModelWidthLock* widthLockModel() const { return widthLock_; }
    CTouchInput* touchInput() const { return touchInput_; }
    CModelXDistance* xDistanceModel() const { return xDistance_; }
    CModelYDistance* yDistanceModel() const { return yDistance_; }
    UIF::CUIFSimpleTextPresentationModel* sizeTextModel() const { return sizeTextModel_; }
    const char* sizeText() const { return sizeText_; }
    CEditorPoint* firstPoint() const { return first_; }
    CEditorPoint* currentPoint() const { return current_; }
    CEditorPoint* anchor() const { return anchor_; }
    CEditorPoint* playPoint() const { return play_; }
    int32_t playPhase() const { return phase_; }
    int32_t maxPoints() const { return kMaxPoints; }
    int32_t maxStitchLength() const { return kMaxStitchLength; }
    bool isPlaying() const { return play_ != nullptr; }
    bool gridSnap() const { return gridSnap_; }
    bool recentreRequested() const { return recentre_; }
    void clearRecentreRequest() { recentre_ = false; }
    const CEditorHistory& history() const { return history_; }
    int32_t count() const;
    // The 1-based number of the point in the list, 0 for none or one not in it.
    int32_t numberOf(const CEditorPoint* point) const;
    CEditorPoint* pointNumber(int32_t number) const;

    // Editing operations of the actions, the touch input and the storage stick.
    void addPoint(int32_t x, int32_t y);
    void addStrokePoint(int32_t x, int32_t y);
    void removePoint(CEditorPoint* point);
    std::vector<CEditorPoint*> selectedPoints() const;
    void movePoints(const std::vector<CEditorPoint*>& points, int32_t dx, int32_t dy);
    void snapToGrid(int32_t& x, int32_t& y) const;
    void snapPointsToGrid(const std::vector<CEditorPoint*>& points);
    int32_t clampToWidth(int32_t x) const;
    void limitPointCount();
    CEditorPoint* nearestPoint(int32_t x, int32_t y) const;
    void selectPoint(CEditorPoint* point);
    void markSelection(bool on);
    void recordHistory();
    void requestRecentre();
    void clear();
    // The loaded combination replaces what was drawn: the editor empties and snapping ends.
    void onCombinationLoaded() override;
    void setCurrentX(int32_t x);
    void setCurrentYDistance(int32_t distance);
    int32_t currentYDistance() const;
    // The selected stroke points simplified to the drawn line (a stroke's end).
    void simplifyStroke();
    // Forward, back and forward stitches become one triple stitch.
    void detectTripleStitches();

    // Action 0: the path as a combination to the sewing controller and the sewing UI.
    void applyToSewing();
    // The copy that is written: triple stitches expanded, long stitches split, feed centres set.
    static CEditorPoint* preparedForSewing(const CEditorPoint* first);
    static void expandTripleStitches(CEditorPoint* first);
    static void splitLongStitches(CEditorPoint* first);
    static void computeFeedCentres(CEditorPoint* first);

    void perform(int32_t action);
    bool canPerform(int32_t action) const;
    bool isActionActive(int32_t action) const;
    void takeOverCurrentPattern();
    // Asks for a point's number in a number entry box; the point entered becomes the current one.
    void goToEnteredPoint();

private:
    bool allSelected() const;
    CEditorPoint* predecessorOf(const CEditorPoint* point) const;
    CEditorPoint* lastPoint() const;
    void deleteAllPoints();
    void insertAfterCurrent(CEditorPoint* point);
    void deleteSelection();
    void repeatSelection();
    // Actions 5 and 12: the x values in reverse order, the y steps reversed upward or downward.
    void reverseSelection(bool downward);
    void restore(const CEditorHistory::Snapshot* snapshot);
    void startReplay();
    void stopReplay();
    void simplifySpan(const std::vector<CEditorPoint*>& points, size_t s, size_t e);

    CUICSewApp* app_;
    CEditorPoint* first_ = nullptr;
    CEditorPoint* current_ = nullptr;
    CEditorPoint* anchor_ = nullptr;
    CEditorPoint* play_ = nullptr;
    int32_t phase_ = 0;
    bool gridSnap_ = false;
    bool recentre_ = false;
    char sizeText_[63] = {};
    CEditorHistory history_;
    CModelXDistance* xDistance_ = nullptr;
    CModelYDistance* yDistance_ = nullptr;
    CModelWidthLock* widthLock_ = nullptr;
    UIF::CUIFSimpleTextPresentationModel* sizeTextModel_ = nullptr;
    CTouchInput* touchInput_ = nullptr;
    CDrawer* drawer_ = nullptr;
};

}  // namespace UICSew
