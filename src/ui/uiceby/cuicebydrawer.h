#pragma once
// Paints the embroidery content into the widgets that show it: the hoop field,
// the designs, cross hair and grid, the frame of the selected design, the hoop's
// position marker, the border reference markers and the frame of a zoomed
// view's area. Each widget gets a design-to-screen mapping of its own, chosen
// by the widget's value or the drawer's mode. It also hands out the touch
// actions that move the design, pick stitches and set border reference
// points, the zoom, grid and pan models and the named zoomable views. What
// the drawer and its views hand out reaches them through a link that is
// cleared when they go: widgets that outlive them (a screen torn down in a
// modal run) get nothing from it. UI thread only.
#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "pari/cmsgparchangeparameter.h"
#include "pari/paramids.h"
#include "pdci/cmsgpdcpointingstatechanged.h"
#include "uepi/cueprect.h"
#include "uici/iuiaction.h"
#include "uici/iuithing.h"
#include "uiceby/cviewmapping.h"
#include "uiceby/iuiebydesigncb.h"
#include "uiceby/iuiebyhoopcb.h"
#include "uif/cuifdefaultpresentationmodel.h"
#include "uif/cuifgesture.h"
#include "uif/cuifmodelcb.h"
#include "uif/cuifvaluemodel.h"
#include "uif/iuifactioncb.h"
#include "uif/iuifactiongesturecb.h"
#include "uif/iuifactionposcb.h"
#include "uif/iuifbitmapprovider.h"

namespace UICI {
class CUIParamAdapter;
class CUIParameters;
}  // namespace UICI

namespace UICEby {

class CUICEbyCombinedDesign;
class CUICEbyModelHoop;

class CUICEbyDrawer : public UICI::IUIThing,
                      public UIF::CUIFDefaultPresentationModel,
                      public IUIEbyDesignCB,
                      public IUIEbyHoopCB,
                      public PDCI::CMsgPDCPointingStateChanged::CMsgPDCPointingStateChangedReceiver,
                      public UIF::CUIFModelCB,
                      public PARI::CMsgPARChangeParameter::CMsgPARChangeParameterSender {
public:
    // Bits of the widget's style word.
    enum : uint16_t {
        kStyleVisibleArea = 0x0020,
        kStyleDesignFrame = 0x0100,
        kStyleHoop = 0x0200,
        kStylePositionMarker = 0x0400,
        kStyleNoGrid = 0x0800,
        kStyleCached = 0x1000,
        kStyleEndPoint = 0x2000,
        kStyleStartPoint = 0x4000,
        kStyleRepeatPreview = 0x8000,
    };
    // Mapping kinds (the mode, or the widget's value when above 0).
    enum : int32_t {
        kKindHoop = 0,
        kKindSelectedDesign = 1,
        kKindStopLayer = 2,
        kKindHoopPosition = 3,
        kKindReferencePoint = 4,
        kKindCombination = 5,
        kKindZoom = 6,
        kKindHoopQuarterTurn = 7,
        kKindHoop8 = 8,
    };
    static constexpr int32_t kGridModeParameter = PARI::EBY_GRID_MODE;
    static constexpr int32_t kPanLimit = 30000;

    // A named, zoomable and pannable look at the designs in one widget.
    class CView {
    public:
        // 5 times the zoom level.
        class CModelZoomIn : public UIF::CUIFValueModel {
        public:
            explicit CModelZoomIn(CView* view);
            float maximum() override { return 5; }
            float minimum() override { return 0; }
            float value() override;
            void setValue(float x) override;

        private:
            std::shared_ptr<CView* const> view_;
        };
        class CModelIsPanning : public UIF::CUIFValueModel {
        public:
            explicit CModelIsPanning(CView* view);
            bool isActive() override;
            bool isVisible() override;
            float maximum() override { return 1; }
            float minimum() override { return 0; }
            float value() override;
            void setValue(float x) override;

        private:
            std::shared_ptr<CView* const> view_;
        };
        // Held by the widget it binds, it goes with that widget: the view lets go of the
        // widget then if it still shows in it.
        class CActionInitView : public UIF::IUIFActionCB {
        public:
            explicit CActionInitView(CView* view);
            ~CActionInitView() override;
            void perform(peg::PegThing* source) override;

        private:
            std::shared_ptr<CView* const> view_;
            peg::PegThing* bound_ = nullptr;
        };
        class CActionExitView : public UIF::IUIFActionCB {
        public:
            explicit CActionExitView(CView* view);
            void perform(peg::PegThing* source) override;

        private:
            std::shared_ptr<CView* const> view_;
        };
        class CActionZoomAtPoint : public UIF::IUIFActionPosCB {
        public:
            CActionZoomAtPoint(CView* view, float step);
            void performAt(peg::PegThing* source, int32_t x, int32_t y) override;
            void exitView(peg::PegThing* widget);

        private:
            std::shared_ptr<CView* const> view_;
            float step_;
        };
        class CActionPan : public UIF::IUIFActionPosCB {
        public:
            explicit CActionPan(CView* view);
            void perform(peg::PegThing* source, const UIF::CUIFPosition& position) override;

        private:
            std::shared_ptr<CView* const> view_;
        };
        class CActionMove : public UIF::IUIFActionPosCB {
        public:
            explicit CActionMove(CView* view);
            void perform(peg::PegThing* source, const UIF::CUIFPosition& position) override;

        private:
            std::shared_ptr<CView* const> view_;
        };
        class CActionMoveOrPan : public UIF::IUIFActionPosCB {
        public:
            explicit CActionMoveOrPan(CView* view);
            void perform(peg::PegThing* source, const UIF::CUIFPosition& position) override;

        private:
            std::shared_ptr<CView* const> view_;
        };
        class CActionGesture : public UIF::IUIFActionGestureCB {
        public:
            explicit CActionGesture(CView* view);
            void perform(peg::PegThing* source, const UIF::CUIFGesture& gesture) override;

        private:
            std::shared_ptr<CView* const> view_;
        };

        // The area a zoomed view shows, in design coordinates; all 0 when none.
        struct CArea {
            int32_t left = 0;
            int32_t right = 0;
            int32_t bottom = 0;
            int32_t top = 0;
            bool isEmpty() const { return left == 0 && right == 0 && bottom == 0 && top == 0; }
        };
        static const CArea& getVisibleArea();
        static void clearVisibleArea();

        CView(const std::string& name, CUICEbyDrawer* drawer);
        ~CView();
        CView(const CView&) = delete;
        CView& operator=(const CView&) = delete;
        // Null once the view has gone.
        std::shared_ptr<CView* const> link() const { return self_; }

        void initView(peg::PegThing* widget);
        void exitView(peg::PegThing* widget);
        bool getMappingFor(peg::PegThing* widget, CViewMapping& mapping) const;
        peg::PegThing* getWidget() const { return widget_; }
        float getZoom() const { return zoom_; }
        void setZoom(float level);
        void zoomAtPoint(int32_t x, int32_t y, float step);
        void pan(int32_t dx, int32_t dy);
        void moveDesign(int32_t dx, int32_t dy);
        void onGesture(const UIF::CUIFGesture& gesture);
        bool isPanning() const { return zoom_ > 0 && panningEnabled_; }
        void setPanningEnabled(bool on);
        void updateVisibleArea();

        UIF::IUIFActionCB* createInitViewAction();
        UIF::IUIFActionCB* createExitViewAction();
        UIF::IUIFActionGestureCB* createGestureAction();
        UIF::IUIFActionPosCB* createMoveAction();
        UIF::IUIFActionPosCB* createMoveOrPanAction();
        UIF::IUIFActionPosCB* createPanAction();
        CActionZoomAtPoint* createZoomAtPointAction(float step);
        CModelZoomIn* getZoomInModel();
        CModelIsPanning* getIsPanningModel();

        const std::string& getName() const { return name_; }
        const CViewMapping& getBaseMapping() const { return base_; }
        const CViewMapping& getCurrentMapping() const { return current_; }
        float getBaseScale() const { return baseScale_; }
        float getMinimumScale() const { return minimumScale_; }
        float getMaximumScale() const { return maximumScale_; }

    private:
        float currentScale() const;
        // The hoop's origin (x0, y0) and far corner (x1, y1) on the screen in the current mapping.
        void hoopOnScreen(const CUICEbyModelHoop& hoop, int32_t& x0, int32_t& y0, int32_t& x1, int32_t& y1) const;
        void redraw();
        void notifyZoomModels();

        std::string name_;
        CUICEbyDrawer* drawer_;
        CViewMapping base_;
        CViewMapping current_;
        float baseScale_ = 1;
        float minimumScale_ = 1;
        float maximumScale_ = 1;
        float zoom_ = 1;
        bool panningEnabled_ = true;
        peg::PegThing* widget_ = nullptr;
        CModelZoomIn* zoomIn_ = nullptr;
        CModelIsPanning* isPanning_ = nullptr;
        std::shared_ptr<CView*> self_ = std::make_shared<CView*>(this);
    };

    // The drawer's bitmap provider: it draws straight into the widget.
    class CDrawer : public UIF::IUIFBitmapProvider {
    public:
        explicit CDrawer(CUICEbyDrawer* drawer);
        void drawMissing(peg::PegThing* thing) override;
        peg::PegBitmap* pegBitmap() override { return nullptr; }

    private:
        std::shared_ptr<CUICEbyDrawer* const> drawer_;
    };
    class CModelZoom : public UIF::CUIFValueModel {
    public:
        explicit CModelZoom(CUICEbyDrawer* drawer);
        bool isActive() override;
        float maximum() override { return 1; }
        float minimum() override { return 0; }
        float value() override;
        void setValue(float x) override;

    private:
        std::shared_ptr<CUICEbyDrawer* const> drawer_;
    };
    class CModelGrid : public UIF::CUIFValueModel {
    public:
        explicit CModelGrid(CUICEbyDrawer* drawer);
        bool isActive() override;
        float maximum() override { return 2; }
        float minimum() override { return 0; }
        float value() override;
        void setValue(float x) override;

    private:
        std::shared_ptr<CUICEbyDrawer* const> drawer_;
    };
    class CModelPan : public UIF::CUIFValueModel {
    public:
        explicit CModelPan(CUICEbyDrawer* drawer);
        bool isActive() override;
        bool isVisible() override;
        float maximum() override { return 1; }
        float minimum() override { return 0; }
        float value() override;
        void setValue(float x) override;

    private:
        std::shared_ptr<CUICEbyDrawer* const> drawer_;
    };
    class CActionMoveDesign : public UIF::IUIFActionPosCB {
    public:
        explicit CActionMoveDesign(CUICEbyDrawer* drawer);
        void perform(peg::PegThing* source, const UIF::CUIFPosition& position) override;

    private:
        std::shared_ptr<CUICEbyDrawer* const> drawer_;
    };
    class CActionSelectStitch : public UIF::IUIFActionPosCB {
    public:
        explicit CActionSelectStitch(CUICEbyDrawer* drawer);
        void performAt(peg::PegThing* source, int32_t x, int32_t y) override;

    private:
        std::shared_ptr<CUICEbyDrawer* const> drawer_;
    };
    class CActionSelectBorderRefStartPoint : public UIF::IUIFActionPosCB {
    public:
        explicit CActionSelectBorderRefStartPoint(CUICEbyDrawer* drawer);
        void performAt(peg::PegThing* source, int32_t x, int32_t y) override;

    private:
        std::shared_ptr<CUICEbyDrawer* const> drawer_;
    };
    class CActionSelectBorderRefEndPoint : public UIF::IUIFActionPosCB {
    public:
        explicit CActionSelectBorderRefEndPoint(CUICEbyDrawer* drawer);
        void performAt(peg::PegThing* source, int32_t x, int32_t y) override;

    private:
        std::shared_ptr<CUICEbyDrawer* const> drawer_;
    };

    // Observes the cache's adapter of the grid mode; fatal for a null cache.
    explicit CUICEbyDrawer(UICI::CUIParameters* parameters);
    ~CUICEbyDrawer() override;

    // Null once the drawer has gone.
    std::shared_ptr<CUICEbyDrawer* const> link() const { return self_; }
    // Holds a reference on itself from create to terminate; the last release deletes it.
    bool create() override;
    void terminate() override;

    void setCombinedDesign(CUICEbyCombinedDesign* design);
    CUICEbyCombinedDesign* getCombinedDesign() const { return design_; }
    void setHoopModel(CUICEbyModelHoop* hoop);
    CUICEbyModelHoop* getHoopModel() const { return hoop_; }
    void setMode(int32_t kind);
    int32_t getMode() const { return mode_; }
    void setPanActive(bool on);
    bool isPanActive() const { return panActive_ && mode_ == kKindZoom; }
    int32_t getGridMode() const;
    void setGridMode(int32_t value);
    CModelZoom* getZoomModel() const { return zoomModel_; }
    CModelGrid* getGridModel() const { return gridModel_; }
    CModelPan* getPanModel() const { return panModel_; }
    bool isDragging() const { return dragging_; }
    int32_t getPanOffsetX() const { return panX_; }
    int32_t getPanOffsetY() const { return panY_; }
    int32_t getZoomCentreX() const { return zoomCentreX_; }
    int32_t getZoomCentreY() const { return zoomCentreY_; }

    // The widget's mapping; false when none can be made (nothing is drawn).
    bool computeMapping(peg::PegThing* widget, CViewMapping& mapping);
    void draw(peg::PegThing* widget);
    // Keeps the extent within 200 units around the selected hoop.
    void clampExtentToHoop(UEPI::CUepRect& extent) const;

    void selectStitch(peg::PegThing* widget, int32_t x, int32_t y);
    void selectBorderRefStartPoint(peg::PegThing* widget, int32_t x, int32_t y);
    void selectBorderRefEndPoint(peg::PegThing* widget, int32_t x, int32_t y);
    void dragDesign(peg::PegThing* widget, int32_t dx, int32_t dy);

    UIF::IUIFActionPosCB* createMoveDesignAction();
    UIF::IUIFActionPosCB* createSelectStitchAction();
    CActionSelectBorderRefStartPoint* getSelectBorderRefStartPointAction() const { return startAction_; }
    CActionSelectBorderRefEndPoint* getSelectBorderRefEndPointAction() const { return endAction_; }

    // The views by name, made on first request.
    CView* getView(const std::string& name);
    UIF::IUIFActionCB* createInitViewAction(const std::string& name);
    UIF::IUIFActionCB* createExitViewAction(const std::string& name);
    UIF::IUIFActionGestureCB* createGestureAction(const std::string& name);
    UIF::IUIFActionPosCB* createMoveAction(const std::string& name);
    UIF::IUIFActionPosCB* createMoveOrPanAction(const std::string& name);
    UIF::IUIFActionPosCB* createPanAction(const std::string& name);
    UIF::IUIFActionPosCB* createZoomAtPointAction(const std::string& name, float step);
    CView::CModelZoomIn* getZoomInModel(const std::string& name);
    CView::CModelIsPanning* getIsPanningModel(const std::string& name);

    UIF::IUIFBitmapProvider* bitmap() override { return bitmapProvider_; }
    // Tells every widget that shows the drawer to paint again.
    void redraw() { notifyObservers(); }

    void onDesignChanged(bool geometryChanged, int reason) override;
    void onHoopDataChanged() override;
    void onHoopPosChanged() override;
    void onSelectedHoopChanged() override;
    void onMsgPDCPointingStateChanged(const PDCI::CMsgPDCPointingStateChanged& message) override;
    // The grid mode changed: redraws and tells the grid model's observers.
    void modelChanged() override;

private:
    static void drawReferenceMarker(peg::PegThing* widget, int32_t x, int32_t y);
    bool isOutside() const;
    void designCentre(int32_t& x, int32_t& y);

    UICI::CUIParameters* parameters_;
    UICI::CUIParamAdapter* grid_ = nullptr;
    CUICEbyCombinedDesign* design_ = nullptr;
    CUICEbyModelHoop* hoop_ = nullptr;
    int32_t mode_ = kKindHoop;
    bool dragging_ = false;
    bool panActive_ = false;
    int32_t zoomCentreX_ = 0;
    int32_t zoomCentreY_ = 0;
    int16_t panX_ = 0;
    int16_t panY_ = 0;
    CDrawer* bitmapProvider_ = nullptr;
    CModelZoom* zoomModel_ = nullptr;
    CModelGrid* gridModel_ = nullptr;
    CModelPan* panModel_ = nullptr;
    CActionSelectBorderRefStartPoint* startAction_ = nullptr;
    CActionSelectBorderRefEndPoint* endAction_ = nullptr;
    std::map<std::string, CView*> views_;
    bool created_ = false;
    std::shared_ptr<CUICEbyDrawer*> self_ = std::make_shared<CUICEbyDrawer*>(this);
};

}  // namespace UICEby
