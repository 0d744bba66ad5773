#pragma once
// The shaper arranges copies of a design along a shape of the shape library: the embroidery
// designs of "eby_shapes.zip", each with a normal and a pressed picture beside it. The copies
// are designs of the combined design named "$shaping", placed at even distances along the
// path of the shape's stitches and turned to follow it; applying joins them into one design
// in place of the shaped one. Its bitmap is the picture of the hoop with the shape and the
// copies. One per process, on the UI thread.
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "uiceby/cviewmapping.h"
#include "uiceby/iuiebyhoopcb.h"
#include "uif/cuifdefaultpresentationmodel.h"
#include "uif/cuifmodelcb.h"
#include "uif/cuifvaluemodel.h"
#include "uif/iuifactioncb.h"
#include "uif/iuifactionposcb.h"
#include "uif/iuifbitmapprovider.h"

namespace UEPI {
class ICombinedDesign;
class IDesign;
class IStopLayer;
}  // namespace UEPI
namespace UIF {
class CUIFDefaultValueModel;
class CUIFStreamedBitmapProvider;
}  // namespace UIF

namespace UICEby {

class CUICEbyCombinedDesign;
class CUICEbyControl;
class CUICEbyModelHoop;

class CUICEbyShaper : public UIF::CUIFPresentationModel, public UIF::CUIFModelCB, public IUIEbyHoopCB {
public:
    static constexpr const char* kShapeArchive = "eby_shapes.zip";
    static constexpr const char* kShapePattern = "*.exp";
    static constexpr const char* kShapingName = "$shaping";
    // The operations of perform.
    enum : int32_t { kStart = 0, kApply = 1, kCancel = 2, kDiscard = 3 };
    static constexpr int32_t kMostCopies = 50;

    // The shapes of an archive in its listing order; the value is the chosen shape's index.
    class CUIModelShapes : public UIF::CUIFValueModel, public UIF::CUIFModelCB {
    public:
        // One shape: its member name, its full path ("archive|member") and its pictures
        // "<path without extension>normal.png" and "...pressed.png".
        class CFile : public UIF::CUIFDefaultPresentationModel {
        public:
            CFile(const std::string& path, const std::string& name);
            ~CFile() override;
            CFile(const CFile&) = delete;
            CFile& operator=(const CFile&) = delete;

            // The pressed picture while active, else the normal one; each tried until it opens.
            UIF::IUIFBitmapProvider* bitmap() override;

            const std::string& name() const { return name_; }
            const std::string& path() const { return path_; }

        private:
            UIF::CUIFStreamedBitmapProvider* picture(UIF::CUIFStreamedBitmapProvider*& held, const char* suffix);

            // Kept for the model's users; the library reads neither.
            std::string text_;
            [[maybe_unused]] int32_t number_ = 0;
            std::string name_;
            std::string path_;
            UIF::CUIFStreamedBitmapProvider* active_ = nullptr;
            UIF::CUIFStreamedBitmapProvider* normal_ = nullptr;
        };

        // Lists the shapes once; nothing is selected.
        CUIModelShapes(const std::string& archive, const std::string& pattern);
        ~CUIModelShapes() override;
        CUIModelShapes(const CUIModelShapes&) = delete;
        CUIModelShapes& operator=(const CUIModelShapes&) = delete;

        float maximum() override { return static_cast<float>(shapes_.size()) - 1; }
        float minimum() override { return 0; }
        UIF::CUIFPresentationModel* modelForValue(float value) override;
        float value() override { return static_cast<float>(selected_); }
        // Stores the whole-number part, in range or not, and notifies.
        void setValue(float value) override;

        // The shape at the value; null when the value is no shape's index.
        CFile* getCurrentShape() const;
        // A shape changed.
        void modelChanged() override { notifyObservers(); }

        size_t shapeCount() const { return shapes_.size(); }

    private:
        void listShapes();
        void clearShapes();

        std::string archive_;
        std::string pattern_;
        int32_t selected_ = -1;
        std::vector<CFile*> shapes_;
    };

    // Where one copy goes: a point of the path in design units and the copy's turn.
    struct CPlacement {
        double angle = 0;
        uint8_t valid = 0;
        uint8_t mirrored = 0;
        int32_t index = 0;
        int32_t x = 0;
        int32_t y = 0;
    };

    // Draws the shaper's picture into the widget that shows it.
    class CDrawer : public UIF::IUIFBitmapProvider {
    public:
        explicit CDrawer(CUICEbyShaper* shaper);
        void drawMissing(peg::PegThing* thing) override;
        peg::PegBitmap* pegBitmap() override { return nullptr; }

    private:
        CUICEbyShaper* shaper_;
    };

    // Runs one operation of perform.
    class CAction : public UIF::IUIFActionCB {
    public:
        CAction(CUICEbyShaper* shaper, int32_t kind);
        void perform(peg::PegThing* source) override;

    private:
        CUICEbyShaper* shaper_;
        int32_t kind_;
    };

    // Moves the shape and its copies with the pressed pointer.
    class CActionMoveShape : public UIF::IUIFActionPosCB {
    public:
        explicit CActionMoveShape(CUICEbyShaper* shaper);
        void perform(peg::PegThing* source, const UIF::CUIFPosition& position) override;

    private:
        CUICEbyShaper* shaper_;
    };

    // The scale of one axis (0 x, 1 y) in percent, 10 to 1000.
    class CModelScale : public UIF::CUIFValueModel, public UIF::CUIFModelCB {
    public:
        CModelScale(CUICEbyShaper* shaper, int32_t axis);
        ~CModelScale() override;
        CModelScale(const CModelScale&) = delete;
        CModelScale& operator=(const CModelScale&) = delete;

        float defaultValue() override { return 100; }
        float maximum() override { return 1000; }
        float minimum() override { return 10; }
        float value() override;
        bool isActive() override { return value() != 100; }
        void setValue(float value) override;
        void modelChanged() override { notifyObservers(); }

    private:
        CUICEbyShaper* shaper_;
        int32_t axis_;
    };

    // The one shaper; both are required, a second shaper is fatal.
    CUICEbyShaper(CUICEbyCombinedDesign* design, CUICEbyControl* control);
    ~CUICEbyShaper() override;
    CUICEbyShaper(const CUICEbyShaper&) = delete;
    CUICEbyShaper& operator=(const CUICEbyShaper&) = delete;

    // The one shaper, or null.
    static CUICEbyShaper* getInstance();

    UIF::IUIFBitmapProvider* bitmap() override { return drawer_; }
    // An observed model changed: the copies are built again.
    void modelChanged() override;
    void onHoopDataChanged() override;

    // 0 start, 1 apply, 2 cancel, 3 discard; other kinds do nothing.
    void perform(int32_t kind);
    void apply();
    void cancel();
    // Moves the picture's shape and copies by pixels; apply moves the result by as much.
    void moveShape(int32_t dx, int32_t dy);
    // 0 x, 1 y; 1.0 is 100 %.
    float getScale(int32_t axis) const;
    void setScale(int32_t axis, float factor);
    // The hoop, the other designs in grey, the shape and the copies.
    void draw(peg::PegThing* thing);

    CUIModelShapes* getShapeLibrary() const { return shapes_; }
    UIF::CUIFDefaultValueModel* getRotationModel() const { return rotation_; }
    UIF::CUIFDefaultValueModel* getClosedModel() const { return closed_; }
    UIF::CUIFDefaultValueModel* getMirrorAlternateModel() const { return mirrorAlternate_; }
    UIF::CUIFDefaultValueModel* getCopyCountModel() const { return copyCount_; }
    UIF::CUIFDefaultValueModel* getKeepProportionsModel() const { return keepProportions_; }
    // New on each call.
    CAction* createAction(int32_t kind);
    CActionMoveShape* createActionMoveShape();
    CModelScale* createScaleModel(int32_t axis);

    // Load, measure, place and build, in this order.
    void recompute(bool fit);
    void updateCopyCountRange();

    const std::vector<std::unique_ptr<CPlacement>>& getPlacements() const { return placements_; }
    UEPI::ICombinedDesign* getShape() const { return shape_; }
    UEPI::IDesign* getDesignBeingShaped() const { return shaped_; }
    float getFitFactor() const { return fitFactor_; }
    float getPathLength() const { return pathLength_; }
    float getSpacing() const { return spacing_; }
    bool runsRight() const { return runsRight_ != 0; }
    int32_t getOffsetX() const { return offsetX_; }
    int32_t getOffsetY() const { return offsetY_; }
    const CViewMapping& getViewMapping() const { return mapping_; }

private:
    void loadShape(bool fit);
    void measure();
    void placeCopies();
    void buildCopies();
    void place(const std::vector<std::pair<float, float>>& points, size_t at);
    int32_t copyCount() const;
    CUICEbyModelHoop* hoopModel() const;
    // The design being shaped while it is still the combination or one of its designs.
    UEPI::IDesign* liveShapedDesign() const;
    void drawLayer(peg::PegThing* thing, UEPI::IStopLayer* layer, bool inColour);

    CUICEbyCombinedDesign* design_;
    // Held only, not counted: the control has no reference count.
    [[maybe_unused]] CUICEbyControl* control_;
    float fitFactor_ = 1.0f;
    CViewMapping mapping_;
    float spacing_ = 0;
    float scaleX_ = 1.0f;
    float scaleY_ = 1.0f;
    uint8_t runsRight_ = 0;
    float pathLength_ = 0;
    int16_t offsetX_ = 0;
    int16_t offsetY_ = 0;
    CDrawer* drawer_ = nullptr;
    std::vector<std::unique_ptr<CPlacement>> placements_;
    CUIModelShapes* shapes_ = nullptr;
    UEPI::ICombinedDesign* shape_ = nullptr;
    UIF::CUIFDefaultValueModel* rotation_ = nullptr;
    UIF::CUIFDefaultValueModel* closed_ = nullptr;
    UIF::CUIFDefaultValueModel* mirrorAlternate_ = nullptr;
    UIF::CUIFDefaultValueModel* copyCount_ = nullptr;
    UIF::CUIFDefaultValueModel* keepProportions_ = nullptr;
    UEPI::IDesign* shaped_ = nullptr;
};

}  // namespace UICEby
