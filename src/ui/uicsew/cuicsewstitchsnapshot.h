#pragma once
// The UI's picture of stitches the sewing controller worked out: the mapping from stitch
// micrometres to screen pixels and how it is set up for a widget, the bitmap provider that draws
// the snapshot into a widget, the text of its size, the class-wide table of pattern-kind icons
// and drawing settings, and the observers told of new stitch data.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "mmu/crcptr.h"
#include "peg/pegrecords.h"
#include "uici/iuiaction.h"
#include "uif/iuifbitmapprovider.h"
#include "uif/iuiftextprovider.h"

namespace MSBI {
class CSewCombinationStitches;
}

namespace peg {
class PegThing;
}

namespace PARI {
class CParameter;
}

namespace UIF {
class CUIFBitmapDrawer;
class CUIFWidget;
}  // namespace UIF

namespace UICSew {

class CUICSewStitchView;

class CUICSewStitchSnapshot {
public:
    // The widget's style bits the drawing reads.
    enum : uint16_t {
        kStyleNoAutoFit = 0x0001,
        kStyleForbiddenShown = 0x0002,
        kStyleBand = 0x0004,
        kStyleFitAtEnd = 0x0040,
        kStyleGrid = 0x0080,
        kStylePinTop = 0x0200,
        kStyleMargin8 = 0x0400,
        kStyleChained = 0x0800,
        kStyleSideways = 0x1000,
        kStyleAlwaysFit = 0x2000,
        kStyleOnlyForbidden = 0x4000,
        kStyleSidewaysAspect = 0x8000,
    };

    // Micrometres to pixels: x' = (x - model centre) * trunc(screen side * zoom) / model side
    // + screen centre, after the optional sideways rotation. Products are formed in 64 bits and
    // the results clamped to the screen's 16-bit range.
    class CMapping {
    public:
        void reset() { *this = CMapping(); }
        // Model (min x, min y) .. (max x, max y) onto the screen rectangle.
        void fit(int32_t minX, int32_t minY, int32_t maxX, int32_t maxY, int32_t left, int32_t top, int32_t right,
                 int32_t bottom, bool keepAspect);
        // As fit, for a pattern that runs along y from left to right.
        void fitSideways(int32_t minX, int32_t minY, int32_t maxX, int32_t maxY, int32_t left, int32_t top,
                         int32_t right, int32_t bottom, bool keepAspect);
        void setRangePair(int32_t screenSize, int32_t modelSize);
        void setZoom(float zoom) { zoom_ = zoom; }
        void mapToScreen(int32_t& x, int32_t& y) const;
        // The rotation is not undone; a screen side that truncates to 0 maps to the model centre.
        void mapToModel(int32_t& x, int32_t& y) const;

        int32_t rotationLow() const { return rotationLow_; }
        int32_t rotationHigh() const { return rotationHigh_; }
        bool rotated() const { return rotated_; }
        int32_t screenWidth() const { return screenWidth_; }
        int32_t screenHeight() const { return screenHeight_; }
        int32_t screenCentreX() const { return screenCentreX_; }
        int32_t screenCentreY() const { return screenCentreY_; }
        int32_t modelWidth() const { return modelWidth_; }
        int32_t modelHeight() const { return modelHeight_; }
        int32_t modelCentreX() const { return modelCentreX_; }
        int32_t modelCentreY() const { return modelCentreY_; }
        float zoom() const { return zoom_; }
        void setRotationLow(int32_t v) { rotationLow_ = v; }
        void setRotationHigh(int32_t v) { rotationHigh_ = v; }
        void setRotated(bool v) { rotated_ = v; }
        void setScreenWidth(int32_t v) { screenWidth_ = v; }
        void setScreenHeight(int32_t v) { screenHeight_ = v; }
        void setScreenCentreX(int32_t v) { screenCentreX_ = v; }
        void setScreenCentreY(int32_t v) { screenCentreY_ = v; }
        void setModelWidth(int32_t v) { modelWidth_ = v; }
        void setModelHeight(int32_t v) { modelHeight_ = v; }
        void setModelCentreX(int32_t v) { modelCentreX_ = v; }
        void setModelCentreY(int32_t v) { modelCentreY_ = v; }

    private:
        int32_t rotationLow_ = 0;
        int32_t rotationHigh_ = 0;
        bool rotated_ = false;
        int32_t screenWidth_ = 1;
        int32_t screenHeight_ = 1;
        int32_t screenCentreX_ = 0;
        int32_t screenCentreY_ = 0;
        int32_t modelWidth_ = 1;
        int32_t modelHeight_ = 1;
        int32_t modelCentreX_ = 0;
        int32_t modelCentreY_ = 0;
        float zoom_ = 1.0f;
    };

    // Has no bitmap: the widget asks it to draw the snapshot instead.
    class CDrawer : public UIF::IUIFBitmapProvider {
    public:
        // Fatal for null.
        explicit CDrawer(CUICSewStitchSnapshot* snapshot);
        peg::PegBitmap* pegBitmap() override { return nullptr; }
        void drawMissing(peg::PegThing* thing) override;

    private:
        CUICSewStitchSnapshot* snapshot_;
    };

    // "<width>x<length>" in whole millimetres, rounded half up.
    class CTextProviderExtent : public UIF::IUIFTextProvider {
    public:
        // Fatal for null.
        explicit CTextProviderExtent(CUICSewStitchSnapshot* snapshot);
        const char* text() override;

    private:
        CUICSewStitchSnapshot* snapshot_;
        char buffer_[32] = {};
    };

    // Icons of the pattern kinds drawn by icon; only added, never removed.
    class CPatternTypeIcons {
    public:
        class CIcon {
        public:
            CIcon(int32_t kind, UIF::IUIFBitmapProvider* provider);  // retains the provider
            ~CIcon();
            CIcon(const CIcon&) = delete;
            CIcon& operator=(const CIcon&) = delete;
            int32_t kind() const { return kind_; }
            UIF::IUIFBitmapProvider* provider() const { return provider_; }

        private:
            int32_t kind_;
            UIF::IUIFBitmapProvider* provider_;
        };

        CPatternTypeIcons() = default;
        ~CPatternTypeIcons();
        CPatternTypeIcons(const CPatternTypeIcons&) = delete;
        CPatternTypeIcons& operator=(const CPatternTypeIcons&) = delete;

        // A null provider is ignored; a kind that has an icon keeps it.
        void addIcon(int32_t kind, UIF::IUIFBitmapProvider* provider);
        UIF::IUIFBitmapProvider* findIcon(int32_t kind) const;
        size_t size() const { return icons_.size(); }
        // Forgets every icon (the table lives as long as the process; a test starts from none).
        void clear();

    private:
        std::vector<CIcon*> icons_;
    };

    class CActionSetPatternTypeIcon : public UICI::IUIAction {
    public:
        // Fatal without icons; retains the provider.
        CActionSetPatternTypeIcon(CPatternTypeIcons* icons, int32_t kind, UIF::IUIFBitmapProvider* provider);
        ~CActionSetPatternTypeIcon() override;
        void performWithValue(float value) override;

    private:
        CPatternTypeIcons* icons_;
        int32_t kind_;
        UIF::IUIFBitmapProvider* provider_;
    };

    class ISewStitchSnapshotCB {
    public:
        virtual ~ISewStitchSnapshotCB() = default;
        // A complete new snapshot arrived.
        virtual void stitchesChanged(const MMU::CRcPtr<MSBI::CSewCombinationStitches>& /*stitches*/) {}
    };

    // The texts of a thumbnail: width and length in millimetres and the label of the sewing mode,
    // in the small font.
    struct CThumbnailTexts {
        std::string width;
        std::string length;
        std::string label;
        int32_t font = 1;  // of the width and the length
        int32_t labelFont = 1;
    };

    CUICSewStitchSnapshot();
    virtual ~CUICSewStitchSnapshot();
    CUICSewStitchSnapshot(const CUICSewStitchSnapshot&) = delete;
    CUICSewStitchSnapshot& operator=(const CUICSewStitchSnapshot&) = delete;

    virtual void setupMapping(peg::PegThing* widget, CMapping& mapping);
    virtual void drawStitches(const CMapping& /*mapping*/, peg::PegThing* /*widget*/, bool /*highlight*/) {}
    // Forbidden areas, grid, stitches and relief.
    virtual void draw(peg::PegThing* widget);
    virtual void getExtent(int32_t& minX, int32_t& maxX, int32_t& minY, int32_t& maxY, bool flagA, bool flagB) = 0;
    virtual void getStitchPosition(int32_t pattern, int32_t segment, int32_t stitch, int32_t& x, int32_t& y) = 0;
    virtual bool hasSidewayMotion() = 0;
    virtual bool canShowSideways() { return true; }
    // Tells every observer that the picture changed.
    virtual void refresh() = 0;
    // The stitches through the view's mapping, colours and highlights.
    virtual void drawInView(peg::PegThing* /*widget*/, CUICSewStitchView* /*view*/) {}

    // Grid, stitches and relief as the view says, after the view has prepared its mapping.
    void drawWithView(peg::PegThing* widget, CUICSewStitchView* view);

    // The relief pass over the widget's client rectangle.
    void shadeStitches(peg::PegThing* widget, bool image);
    // The picture parameter TQX_THUMBNAIL of the stitches in the left third with their texts
    // beside them; empty without a screen or when the encoded picture passes 65535 bytes.
    MMU::CRcPtr<PARI::CParameter> createThumbnailParameter(int32_t width, int32_t height);
    // The same of the stitches alone, fitted (sideways along the width when asked).
    MMU::CRcPtr<PARI::CParameter> createImageParameter(int32_t width, int32_t height, bool sideways, bool keepAspect);
    // From the current parameters.
    static CThumbnailTexts thumbnailTexts();

    UIF::IUIFBitmapProvider* bitmapProvider() const { return drawer_; }
    CTextProviderExtent* extentTextProvider();
    void registerCallback(ISewStitchSnapshotCB* callback, bool add);
    const std::vector<ISewStitchSnapshotCB*>& callbacks() const { return callbacks_; }

    static int32_t rangeWidth();
    // False when unchanged; fatal for width <= 0.
    static bool setRangeWidth(int32_t width);
    static uint32_t stitchColour() { return stitchColour_; }
    static void setStitchColour(uint32_t rgb) { stitchColour_ = rgb; }
    static uint32_t forbiddenColour() { return forbiddenColour_; }
    static void setForbiddenColour(uint32_t rgb) { forbiddenColour_ = rgb; }
    static CPatternTypeIcons& patternTypeIcons();
    // A new action on the class-wide icon table; the caller owns it.
    static CActionSetPatternTypeIcon* createSetPatternTypeIconAction(int32_t kind, UIF::IUIFBitmapProvider* provider);

private:
    // Draws into a new bitmap through a panel of its size, with the relief and grey made white,
    // and encodes it as the picture parameter.
    MMU::CRcPtr<PARI::CParameter> renderPicture(const CMapping& mapping, int32_t width, int32_t height, uint16_t style,
                                                const std::function<void(UIF::CUIFWidget&)>& texts);
    static void relief(UIF::CUIFBitmapDrawer& drawer, bool shadow, bool image);
    void drawForbiddenAreas(peg::PegThing* widget, const CMapping& mapping);
    static void drawGrid(peg::PegThing* widget, const CMapping& mapping, uint32_t colour);

    CDrawer* drawer_;
    CTextProviderExtent* extentText_ = nullptr;
    std::vector<ISewStitchSnapshotCB*> callbacks_;

    static inline uint32_t stitchColour_ = 0x323232;
    static inline uint32_t forbiddenColour_ = 0xB4B4B4;
    static inline int32_t rangeWidth_ = 0;
};

}  // namespace UICSew
