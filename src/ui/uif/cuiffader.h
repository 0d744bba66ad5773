#pragma once
// A slide animation: moves a widget by an offset along a precomputed path, one path point per
// kit timer tick, linear or along one of the easing curves, and performs its apply action when
// the slide ends. Without a widget it hands each position to a position action instead.
// Directions: 0 slides in (starts displaced, ends home), 1 slides out (ends displaced).
#include <cstdint>
#include <vector>

#include "peg/pegrecords.h"
#include "peg/pegthing.h"
#include "uif/cuifmodelcb.h"
#include "uif/cuifvaluemodel.h"
#include "uif/iuifactioncb.h"
#include "uif/iuifactionposcb.h"

namespace UIF {

class CUIFWidget;

class CUIFFader : public peg::PegThing, public IUIFActionCB {
public:
    static constexpr uint16_t kTimerId = 142;
    static constexpr uint16_t kStartMessage = 0x4000;

    // A value model whose new value is applied only when its exit fader has slid out.
    class CModel : public CUIFValueModel, public CUIFModelCB {
    public:
        // Applies the value to the model when performed.
        class CActionApply : public IUIFActionCB {
        public:
            CActionApply(CModel* model, float value) : model_(model), value_(value) {}
            void perform(peg::PegThing*) override { model_->applyValue(value_); }

        private:
            CModel* model_;
            float value_;
        };
        // Makes its fader the model's exit fader when performed.
        class CActionRegisterExitValueFader : public IUIFActionCB {
        public:
            CActionRegisterExitValueFader(CModel* model, CUIFFader* fader);
            ~CActionRegisterExitValueFader() override;
            void perform(peg::PegThing*) override { model_->registerExitFader(fader_); }

        private:
            CModel* model_;
            CUIFFader* fader_ = nullptr;
        };

        explicit CModel(CUIFValueModel* inner);  // null: a default value model of its own
        ~CModel() override;

        float defaultValue() override { return inner_->defaultValue(); }
        float maximum() override { return inner_->maximum(); }
        float minimum() override { return inner_->minimum(); }
        float value() override { return inner_->value(); }
        void setValue(float value) override;
        void setDefaultValue(float value) override { inner_->setDefaultValue(value); }
        void setMaximum(float value) override { inner_->setMaximum(value); }
        void setMinimum(float value) override { inner_->setMinimum(value); }
        void modelChanged() override { notifyObservers(); }

        void applyValue(float value) { inner_->setValue(value); }
        void registerExitFader(CUIFFader* fader);
        CUIFFader* exitFader() const { return exit_; }

    private:
        CUIFValueModel* inner_ = nullptr;
        CUIFFader* exit_ = nullptr;
    };

    CUIFFader(CUIFWidget* moved, int32_t direction, int32_t offsetX, int32_t offsetY, int32_t easing,
              int32_t durationMs, IUIFActionCB* apply, int32_t snapshotMode);
    CUIFFader(int32_t direction, int32_t originX, int32_t originY, int32_t offsetX, int32_t offsetY, int32_t easing,
              int32_t durationMs, IUIFActionPosCB* position, IUIFActionCB* apply);
    ~CUIFFader() override;

    void perform(peg::PegThing* source) override;
    int32_t message(const peg::PegMessage& message) override;
    void stop();
    bool isRunning() const { return running_; }
    void setApplyAction(IUIFActionCB* action);
    void setPositionAction(IUIFActionPosCB* action);

    struct Point {
        int32_t x;
        int32_t y;
        bool operator==(const Point&) const = default;
    };
    // The displacements from home, one per step (built when a slide starts).
    const std::vector<Point>& path() const { return path_; }
    void buildPath();
    // One step; answers whether the slide goes on.
    bool step();

private:
    void clearPath();
    // The screen's picture copies are told of a slide of the widget while it runs.
    void slides(bool on);
    void moveBy(int32_t dx, int32_t dy);

    int32_t easing_;
    size_t index_ = 0;
    int32_t offsetX_;
    int32_t offsetY_;
    int32_t direction_;
    int32_t snapshotMode_;
    bool running_ = false;
    bool sliding_ = false;
    peg::PegCapture* capture_ = nullptr;
    int32_t originX_ = 0;
    int32_t originY_ = 0;
    int32_t duration_;
    std::vector<Point> path_;
    CUIFWidget* moved_ = nullptr;
    IUIFActionCB* apply_ = nullptr;
    IUIFActionPosCB* position_ = nullptr;
};

}  // namespace UIF
