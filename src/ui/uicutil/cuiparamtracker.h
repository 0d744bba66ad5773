#pragma once
// The trace parameters (vectors whose name begins with "TR_") as curves over
// one common range: a value model whose items are the tracks, switched on and
// off by index, and whose bitmap draws the tracked curves into a panel. A
// tracking track observes its parameter's adapter of the cache given.
#include <cstdint>
#include <string>
#include <vector>

#include "peg/pegrecords.h"
#include "uif/cuifcolor.h"
#include "uif/cuifdefaultpresentationmodel.h"
#include "uif/cuifmodelcb.h"
#include "uif/cuifvaluemodel.h"
#include "uif/iuifbitmapprovider.h"

namespace UICI {
class CUIParamAdapter;
class CUIParameters;
}  // namespace UICI

namespace UIF {
class CUIFWidget;
class IUIFTextProvider;
}  // namespace UIF

namespace UICUtil {

class CUIParamTracker : public UIF::CUIFValueModel {
public:
    class CTrack : public UIF::CUIFDefaultPresentationModel, public UIF::CUIFModelCB {
    public:
        // Fatal without a tracker.
        CTrack(int32_t paramId, const UIF::CUIFColor& colour, CUIParamTracker* tracker);
        ~CTrack() override;

        // The parameter's name.
        UIF::IUIFTextProvider* textProvider() override;
        bool isActive() override { return tracking_; }
        bool isTracking() const { return tracking_; }
        // Follows the parameter's adapter while tracking.
        void setTracking(bool on);
        // 0..1 widened by the samples of a vector of at least two.
        void getRange(double& minimum, double& maximum) const;
        // The curve's points in the widget's rectangle; none for fewer than two samples.
        std::vector<peg::PegPoint> points(const peg::PegRectangle& rect, double lo, double hi) const;
        // "<name> (<lo>..<hi>)".
        std::string label(double lo, double hi) const;
        void drawTrack(UIF::CUIFWidget* widget, int32_t line, double lo, double hi);

        // Asks the tracker for a redraw while tracking.
        void modelChanged() override;

        int32_t paramId() const { return paramId_; }
        const std::string& name() const { return name_; }
        const UIF::CUIFColor& colour() const { return colour_; }

    private:
        std::vector<double> samples() const;

        UIF::CUIFColor colour_;
        bool tracking_ = false;
        int32_t paramId_;
        std::string name_;
        UIF::IUIFTextProvider* text_ = nullptr;
        CUIParamTracker* tracker_;
        UICI::CUIParamAdapter* adapter_ = nullptr;
    };

    // Draws the tracker's graph instead of a picture.
    class CDrawer : public UIF::IUIFBitmapProvider {
    public:
        explicit CDrawer(CUIParamTracker* tracker) : tracker_(tracker) {}
        void drawMissing(peg::PegThing* thing) override;
        peg::PegBitmap* pegBitmap() override { return nullptr; }

    private:
        CUIParamTracker* tracker_;
    };

    // One track per trace parameter of the catalogue, in ascending id, over the cache's
    // adapters; fatal for a null cache.
    explicit CUIParamTracker(UICI::CUIParameters* parameters);
    ~CUIParamTracker() override;

    UIF::IUIFBitmapProvider* bitmap() override;
    float maximum() override { return static_cast<float>(tracks_.size()) - 1.0f; }
    float minimum() override { return 0.0f; }
    CUIFPresentationModel* modelForValue(float value) override;
    // Switches the track of the index; notifies in any case.
    void setValue(float value) override;
    // Only into a panel (widget kind 0).
    virtual void drawTracks(UIF::CUIFWidget* widget);

    // The common range of the tracking tracks.
    void range(double& minimum, double& maximum) const;
    size_t trackCount() const { return tracks_.size(); }
    UICI::CUIParameters* parameters() const { return parameters_; }

    // The colour of a track by its id.
    static UIF::CUIFColor colourOf(int32_t paramId);

private:
    UICI::CUIParameters* parameters_;
    CDrawer* drawer_ = nullptr;
    std::vector<CTrack*> tracks_;
};

}  // namespace UICUtil
