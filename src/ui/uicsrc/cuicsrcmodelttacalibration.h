#pragma once
// The thread-tension calibration drawn into a panel: the factory and the service calibration
// curves as polylines on a common range, and the current tension as a vertical line labelled with
// the tension stepper's position. As a value model it lists the curves; setValue shows or hides one.
// A shown curve and the line observe their parameter's adapter of the cache given.
#include <cstdint>
#include <string>
#include <vector>

#include "ttai/cmsgttastepperstatechanged.h"
#include "uici/iuithing.h"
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

namespace UICSrc {

class CUICSrcModelTTACalibration : public UICI::IUIThing, public UIF::CUIFValueModel {
public:
    enum : int32_t { kFactoryCurve = 627, kServiceCurve = 628, kThreadTension = 300 };
    static constexpr int32_t kMargin = 15;

    // A parameter shown by the drawing while active: named after the parameter, it observes the
    // parameter's adapter only while shown.
    class CShown : public UIF::CUIFDefaultPresentationModel, public UIF::CUIFModelCB {
    public:
        // Fatal for a null cache.
        CShown(int32_t id, const UIF::CUIFColor& colour, UIF::CUIFModel* owner, UICI::CUIParameters* parameters);
        ~CShown() override;
        bool isActive() override { return shown_; }
        UIF::IUIFTextProvider* textProvider() override;
        // Notifies the owner while shown.
        void modelChanged() override;
        void setActive(bool shown) override;
        virtual void draw(UIF::CUIFWidget* widget, int32_t line, double minimum, double maximum, int32_t margin) = 0;
        const std::string& name() const { return name_; }

    protected:
        UIF::CUIFColor colour_;
        int32_t id_;
        std::string name_;
        UIF::CUIFModel* owner_;
        UICI::CUIParameters* parameters_;

    private:
        bool shown_ = false;
        UICI::CUIParamAdapter* adapter_ = nullptr;
        UIF::IUIFTextProvider* text_ = nullptr;
    };

    // One calibration curve.
    class CTrack : public CShown {
    public:
        using CShown::CShown;
        void draw(UIF::CUIFWidget* widget, int32_t line, double minimum, double maximum, int32_t margin) override;
        // 0 to 1 widened to the curve's smallest and largest finite elements.
        void range(double& minimum, double& maximum) const;
    };

    // The current tension with the stepper's position.
    class CLine : public CShown, public TTAI::CMsgTTAStepperStateChanged::CMsgTTAStepperStateChangedReceiver {
    public:
        using CShown::CShown;
        void onMsgTTAStepperStateChanged(const TTAI::CMsgTTAStepperStateChanged& message) override;
        void draw(UIF::CUIFWidget* widget, int32_t line, double minimum, double maximum, int32_t margin) override;
        static int32_t currentPositionSteps();
        void setPositionText(int32_t steps);
        const std::string& positionText() const { return position_; }

    private:
        std::string position_;
    };

    // Has no bitmap: draws through the model.
    class CDrawer : public UIF::IUIFBitmapProvider {
    public:
        explicit CDrawer(CUICSrcModelTTACalibration* model) : model_(model) {}
        peg::PegBitmap* pegBitmap() override { return nullptr; }
        void drawMissing(peg::PegThing* thing) override;

    private:
        CUICSrcModelTTACalibration* model_;
    };

    // The curves and the line over the cache's adapters; fatal for a null cache.
    explicit CUICSrcModelTTACalibration(UICI::CUIParameters* parameters);
    ~CUICSrcModelTTACalibration() override;

    bool create() override;
    void terminate() override;
    virtual void draw(UIF::CUIFWidget* widget);

    UIF::IUIFBitmapProvider* bitmap() override;
    void prepareDraw(UIF::CUIFWidget* widget) override;
    float maximum() override { return static_cast<float>(tracks_.size()) - 1; }
    float minimum() override { return 0; }
    float value() override { return 0; }
    UIF::CUIFPresentationModel* modelForValue(float x) override;
    void setValue(float x) override;

    void buildTracks();
    void clear();
    CLine* line() const { return line_; }
    const std::vector<CTrack*>& tracks() const { return tracks_; }

    // The height of a label in the kit's 13-pixel font, in which the two curves' labels end above
    // the plot area's top (the panel's top + 2 margins), where the tension line starts.
    static int32_t labelHeight(const char* text);

private:
    UICI::CUIParameters* parameters_;
    bool built_ = false;
    CDrawer* drawer_ = nullptr;
    CLine* line_ = nullptr;
    std::vector<CTrack*> tracks_;
};

}  // namespace UICSrc
