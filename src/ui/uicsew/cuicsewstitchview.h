#pragma once
// A named drawing configuration for stitch snapshots, shared by every widget of that name: the
// layouts set its fields, the snapshot's drawer draws through it. It owns the transform from
// stitch micrometres to pixels, prepares it before each draw by its mode, offers a zoom model,
// remembers the widget it is shown in and, in follow mode, keeps the needle's stitch in sight
// with a short pan when the sewn pattern changes. Widgets may hold its model and actions longer
// than it lives (a screen torn down in a modal run goes after the views): the view detaches
// them when it goes, and detached they do nothing. The view outlives its screens: the widget
// it is shown in is let go when that widget's capture action goes with it. It follows the
// needle's place through a cache of its own. UI thread only.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "pari/cparameter.h"
#include "uici/cuiparamannouncements.h"
#include "uicsew/cuicsewstitchsnapshot.h"
#include "uif/cuifcolor.h"
#include "uif/cuifvaluemodel.h"
#include "uif/iuifactioncb.h"
#include "uif/iuifactionposcb.h"

namespace UIF {
class CUIFFader;
class CUIFWidget;
}  // namespace UIF

namespace UICSew {

class CUICSewStitchView {
public:
    static constexpr int32_t kSewElementPointerIndex = 575;
    // Within this many micrometres of the centre line the view stays centred sideways.
    static constexpr int32_t kFollowDeadBand = 4600;

    // The focus actions' part: the view they act on, known to the view until either goes.
    class CFocusAction : public UIF::IUIFActionCB {
    public:
        explicit CFocusAction(CUICSewStitchView* view);
        ~CFocusAction() override;
        void detach() { view_ = nullptr; }

    protected:
        CUICSewStitchView* view_;
    };

    // Held by the widget it captures for, it goes with that widget: the view lets go of the
    // widget then if it still holds it.
    class CActionCaptureFocus : public CFocusAction {
    public:
        using CFocusAction::CFocusAction;
        ~CActionCaptureFocus() override;
        void perform(peg::PegThing* widget) override;

    private:
        UIF::CUIFWidget* captured_ = nullptr;
    };

    class CActionReleaseFocus : public CFocusAction {
    public:
        using CFocusAction::CFocusAction;
        void perform(peg::PegThing* widget) override;
    };

    // The pan of the model centre: 10 steps of 50 ms, eased in and out.
    class CActionMappingTransition : public UIF::IUIFActionPosCB {
    public:
        explicit CActionMappingTransition(CUICSewStitchView* view) : view_(view) {}
        ~CActionMappingTransition() override;
        void start(int32_t x0, int32_t y0, int32_t x1, int32_t y1);
        void perform(peg::PegThing* source, const UIF::CUIFPosition& position) override;
        bool isRunning() const;
        // Lets the animator go.
        void stop();

    private:
        CUICSewStitchView* view_;
        UIF::CUIFFader* animator_ = nullptr;
    };

    class CModelZoom : public UIF::CUIFValueModel {
    public:
        explicit CModelZoom(CUICSewStitchView* view) : view_(view) {}
        float defaultValue() override { return 1.0f; }
        float maximum() override { return 1.0f; }
        float minimum() override { return 0.1f; }
        // Detached, the default.
        float value() override;
        void setValue(float zoom) override;
        void detach() { view_ = nullptr; }

    private:
        CUICSewStitchView* view_;
    };

    // The view of the name, made on the first request; null for a null name.
    static CUICSewStitchView* get(const char* name);
    // Never makes one.
    static CUICSewStitchView* find(const char* name);
    static CModelZoom* zoomModelOf(const char* name);
    // Deletes every view; the UI's end, after the last widget tree has gone.
    static void releaseAll();

    explicit CUICSewStitchView(const char* name);
    ~CUICSewStitchView();
    CUICSewStitchView(const CUICSewStitchView&) = delete;
    CUICSewStitchView& operator=(const CUICSewStitchView&) = delete;

    // New on every call; the caller owns the reference.
    CActionCaptureFocus* createCaptureFocusAction() { return new CActionCaptureFocus(this); }
    CActionReleaseFocus* createReleaseFocusAction() { return new CActionReleaseFocus(this); }
    void setSnapshot(CUICSewStitchSnapshot* shown) { snapshot = shown; }
    CModelZoom* zoomModel();
    float zoom() const { return mapping.zoom(); }
    // Not clamped; observers are told of a change only.
    void setZoom(float zoom);
    // Before every draw of the snapshot into the widget, by the mode.
    void prepareMapping(peg::PegThing* widget, CUICSewStitchSnapshot* shown);
    // Null releases the widget.
    void captureFocus(UIF::CUIFWidget* widget);
    void moveModelCenter(int32_t x, int32_t y);
    bool isTransitionRunning() const { return mappingTransition->isRunning(); }
    // Keeps the needle's stitch in the middle: at once, or panning when the pattern changed.
    void followNeedle(CUICSewStitchSnapshot* shown);
    // Every announcement of the needle's place, also a repeated one.
    void onParameterChanged(const MMU::CRcPtrConst<PARI::CParameter>& parameter);

    // Frame drawn by the snapshot after the stitches: 0 none, 1 in the stitch colour, 2 in the
    // highlight colour.
    int32_t frameStyle = 0;
    int32_t combinationRepeats = 1;
    bool balance = false;
    bool multiPatternMoveAware = false;
    bool showNeedlePosition = false;
    UIF::CUIFColor gridColor;
    int32_t highlightSegment = -1;
    // 0 none, 1 the current pattern, 2 a band behind it, 3 the segment highlightSegment.
    int32_t highlightMode = 0;
    UIF::CUIFColor insertionMarkColor;
    int32_t insertionMarkOffset = 0;
    CUICSewStitchSnapshot::CMapping mapping;
    // 0 fit, 1 fit on capture, 2 fit turned, 3 fit turned to the height, 4 centred, 5 follow.
    int32_t mode = 0;
    int32_t centerOffsetX = 0;
    // Rows of the widget that a fit leaves clear at its top and bottom (buttons lying there).
    int32_t fitTop = 0;
    int32_t fitBottom = 0;
    int32_t centerOffsetY = 0;
    int32_t patternRepetitions = 1;
    // Icon patterns: 0 never as icon, 1 always, 2 while current.
    int32_t iconMode = 0;
    UIF::CUIFColor stitchColor{50, 50, 50, 0};
    UIF::CUIFColor highlightColor{0, 0, 255, 0};
    int32_t highlightWidth = 1;
    int32_t lineWidth = 1;
    const std::string name;
    UICI::CUIParamAnnouncements announcements;
    CActionMappingTransition* mappingTransition;
    CModelZoom* zoomModel_ = nullptr;
    // The focus actions alive, detached when the view goes.
    std::vector<CFocusAction*> focusActions_;
    CUICSewStitchSnapshot* snapshot = nullptr;
    UIF::CUIFWidget* focusWidget = nullptr;

    static inline int32_t lastFollowedPattern = 0;

private:
    static std::map<std::string, CUICSewStitchView*>& registry();
};

}  // namespace UICSew
