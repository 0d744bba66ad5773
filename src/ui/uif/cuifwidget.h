#pragma once
// The base of every widget: a thing of the kit's tree that follows its presentation model,
// draws the visual aspect of its visual state, runs its action lists on the kit's messages and
// invalidates what changed. Visual states: 0 normal, 1 disabled, 2 active, 3 active and
// disabled, 4 selected, 5 selected and disabled, 6 pressed (buttons).
#include <cstdint>
#include <string>
#include <vector>

#include "peg/pegthing.h"
#include "uif/cuifmodelcb.h"
#include "uif/iuifactioncb.h"
#include "uif/iuifactiongesturecb.h"
#include "uif/iuifactionposcb.h"
#include "uif/iuifbitmapcb.h"
#include "uif/tuifsmalllist.h"

namespace peg {
struct PegFont;
}

namespace UIF {

class CUIFAlignment;
class CUIFBitmapDescriptor;
class CUIFPresentationModel;
class CUIFTextDescriptor;
class CUIFVisualAspect;
class IUIFBitmapProvider;
class IUIFNumericValueProvider;
class IUIFTextProvider;

class CUIFWidget : public peg::PegThing, public CUIFModelCB, public IUIFBitmapCB {
public:
    // Performs the wrapped action from the kit's timer 141 after the delay, then every period.
    class CActionTimed : public IUIFActionCB {
    public:
        static constexpr uint16_t kTimerId = 141;
        CActionTimed(int32_t delayMs, int32_t periodMs, IUIFActionCB* action);
        ~CActionTimed() override;
        void perform(peg::PegThing* source) override;
        void stop();
        int32_t delayTicks() const { return delay_; }
        int32_t periodTicks() const { return period_; }
        peg::PegThing* carrier() { return &carrier_; }

    private:
        class Carrier : public peg::PegThing {
        public:
            explicit Carrier(CActionTimed* owner) : owner_(owner) {}
            int32_t message(const peg::PegMessage& message) override;

        private:
            CActionTimed* owner_;
        };
        int32_t delay_;
        int32_t period_;
        IUIFActionCB* action_ = nullptr;
        Carrier carrier_{this};
    };

    class CActionStopTimed : public IUIFActionCB {
    public:
        explicit CActionStopTimed(CUIFWidget* widget) : widget_(widget) {}
        void perform(peg::PegThing*) override { widget_->stopTimedAction(); }

    private:
        CUIFWidget* widget_;
    };

    class CActionFreeResources : public IUIFActionCB {
    public:
        CActionFreeResources(CUIFWidget* widget, int32_t level) : widget_(widget), level_(level) {}
        void perform(peg::PegThing*) override { widget_->freeResources(level_); }

    private:
        CUIFWidget* widget_;
        int32_t level_;
    };

    enum : int32_t { kPanel = 0, kCardDeck = 1, kBarGraph = 2, kValueButton = 3, kActionButton = 4, kList = 5 };

    CUIFWidget(int16_t x, int16_t y, int16_t width, int16_t height, uint16_t id, uint16_t style);
    ~CUIFWidget() override;

    int32_t message(const peg::PegMessage& message) override;
    void draw() override;
    // Shown, with a face whose fill or picture is opaque over its rectangle and a model that leaves
    // the fill as it is drawn, or with shown children that together paint the area; or with an
    // opaque substitute bitmap over the area.
    bool paintsOpaque(const peg::PegRectangle& area) override;
    // The face's plain opaque fill inside its frame (insideFrame), where the model leaves it.
    peg::PegRectangle opaqueInside() override;

    virtual void addVisualAspect(CUIFVisualAspect* aspect);
    virtual void destroyLater();
    virtual void drawBitmapDescriptor(peg::PegThing* thing, CUIFBitmapDescriptor* descriptor,
                                      IUIFBitmapProvider* provider, const peg::PegRectangle& area,
                                      peg::PegRectangle* remaining);
    virtual void freeResources(int32_t level);
    virtual int32_t visualState();
    virtual const char* helpId();
    virtual CUIFPresentationModel* presentationModel() = 0;
    virtual int32_t widgetKind() = 0;
    virtual bool isSelected();
    virtual bool isEnabled();
    virtual bool isEmpty();
    virtual bool isTransparent();
    virtual bool isActive();
    virtual bool isVisible();
    virtual void setPosition(peg::PegPoint point);
    virtual void removeAction(IUIFActionCB* action);
    virtual void removeGestureAction(IUIFActionGestureCB* action);
    virtual void removeHideAction(IUIFActionCB* action);
    virtual void removePressAction(IUIFActionPosCB* action);
    virtual void removeReleaseAction(IUIFActionPosCB* action);
    virtual void removeMoveAction(IUIFActionPosCB* action);
    virtual void removeShowAction(IUIFActionCB* action);
    virtual void invalidate(bool immediate);
    virtual void drawContent() {}
    virtual void drawBitmaps();
    virtual void drawExtra() {}
    virtual void drawFrame();
    // Whether drawFrame fills the whole real rectangle with one opaque colour; a widget that draws
    // its frame otherwise says no.
    virtual bool fillsOpaque();
    // The part of the real rectangle that drawFrame fills with a plain fill of the kind of frame,
    // whatever it draws over the rest: inside a rounded frame, else none.
    virtual peg::PegRectangle insideFrame(int32_t kind);
    // Whether drawBitmaps lays a picture over the whole real rectangle in opaque pixels: the
    // background (unless the model may change it as it is drawn) or the icon; a widget that draws
    // its bitmaps otherwise says no.
    virtual bool picturesCover();
    // The rectangle that drawBitmaps lays the background picture over in opaque pixels (unless the
    // model may change it as it is drawn), which drawFrame leaves unfilled; a widget that draws its
    // background otherwise answers none.
    virtual peg::PegRectangle backgroundCover();
    // Recomputes the real, client and clip rectangles from position, size and parent.
    virtual void computeClientRect();

    void modelChanged() override;
    void bitmapChanged(IUIFBitmapProvider* provider) override;
    bool showsPlayPauseDecoration(IUIFBitmapProvider* provider) override;

    void addAction(IUIFActionCB* action);
    void addGestureAction(IUIFActionGestureCB* action);
    void addHideAction(IUIFActionCB* action);
    void addPressAction(IUIFActionPosCB* action);
    void addReleaseAction(IUIFActionPosCB* action);
    void addMoveAction(IUIFActionPosCB* action);
    void addShowAction(IUIFActionCB* action);
    void addPressPlainAction(IUIFActionCB* action);
    void addReleasePlainAction(IUIFActionCB* action);

    void setHelpId(const char* id) { helpId_ = id; }
    void setStyleName(const char* name) { styleName_ = name; }
    const char* styleName() const { return styleName_; }
    void setValue(float value) { value_ = value; }
    void setIntValue(int32_t value) { value_ = static_cast<float>(value); }
    float value() const { return value_; }
    int16_t width() const { return width_; }
    int16_t height() const { return height_; }
    void setWidth(int16_t width) { width_ = width; }
    void setHeight(int16_t height) { height_ = height; }
    void setSubstituteBitmap(const peg::PegBitmap* bitmap) { substitute_ = bitmap; }
    const peg::PegBitmap* substituteBitmap() const { return substitute_; }
    peg::PegPoint position() const { return {x_, y_}; }
    bool isHiddenByModel() const { return hiddenByModel_; }

    void setText(IUIFTextProvider* provider);
    CUIFVisualAspect* visualAspect(int32_t state);
    CUIFVisualAspect* findVisualAspect(int32_t state) const;
    CUIFVisualAspect* currentAspect();

    CActionTimed* startTimedAction(int32_t delayMs, int32_t periodMs, IUIFActionCB* action);
    void stopTimedAction();
    CActionTimed* timedAction() const { return timed_; }
    IUIFActionCB* createStopTimedAction() { return new CActionStopTimed(this); }
    IUIFActionCB* createFreeResourcesAction(int32_t level) { return new CActionFreeResources(this, level); }

    // The actions of one trigger in the order added; most widgets have at most one.
    template <class A>
    using ActionList = TUIFSmallList<A*, 1>;

    void simulateClick();
    void performClickActions();
    const ActionList<IUIFActionCB>& clickActions() const { return clickActions_; }
    const ActionList<IUIFActionGestureCB>& gestureActions() const { return gestureActions_; }
    const ActionList<IUIFActionCB>& showActions() const { return showActions_; }
    const ActionList<IUIFActionCB>& hideActions() const { return hideActions_; }
    const ActionList<IUIFActionPosCB>& pressActions() const { return pressActions_; }
    const ActionList<IUIFActionPosCB>& releaseActions() const { return releaseActions_; }
    const ActionList<IUIFActionPosCB>& moveActions() const { return moveActions_; }

    static void addPressObserver(IUIFActionCB* action);
    static void removePressObserver(IUIFActionCB* action);
    static void notifyPressObservers(CUIFWidget* widget);

    static void invalidateArea(const peg::PegRectangle& rect);
    // Draws the pending area; then shows the decoding errors that came up meanwhile.
    static void flushInvalidArea();
    // While held, the areas invalidated wait (an immediate one too) and no flush draws them: a
    // screen being built is drawn once it is whole, the window showing the one before meanwhile.
    static void holdFlush(bool held);
    static bool hasPendingArea();
    static peg::PegRectangle pendingArea();

    // The widest a text runs in an area of the given width on a face of a look of this frame
    // kind: in an oval, the width of the rectangle inscribed in it (a wider text wraps).
    static int32_t textRoom(int32_t frameKind, int32_t faceWidth, int32_t areaWidth);
    // Text layout of a text descriptor in the area (wrapping and smaller fonts when needed).
    static void drawTextDescriptor(CUIFWidget* widget, CUIFTextDescriptor* descriptor, IUIFTextProvider* text,
                                   IUIFNumericValueProvider* number, const peg::PegRectangle& area,
                                   peg::PegRectangle* remaining);

    void screenDrawRectangle(const peg::PegRectangle& rect, const peg::PegColourSet& colour, int32_t width);
    // The colour's fill of the rectangle but for the part that backgroundCover leaves to the picture.
    void fillFace(const peg::PegRectangle& rect, const peg::PegColourSet& colour);
    void screenDrawEllipse(const peg::PegRectangle& rect, const peg::PegColourSet& colour, int32_t width);
    void drawTextString(const char* text, peg::PegPoint at, const peg::PegColourSet& colour, const peg::PegFont* font,
                        int32_t count = -1);
    int32_t screenTextWidth(const char* text, const peg::PegFont* font, int32_t count = -1);
    int32_t screenTextHeight(const char* text, const peg::PegFont* font);

protected:
    void performShowActions();
    void performHideActions();
    void performPressActions(const CUIFPosition& position);
    void performReleaseActions(const CUIFPosition& position);
    void performMoveActions(const CUIFPosition& position);

private:
    // Whether the icon, placed in the area the background left, would stand partly off the face
    // although the face could hold it.
    bool iconLeavesFace(CUIFBitmapDescriptor* icon, IUIFBitmapProvider* provider, const peg::PegRectangle& area);
    // The lines of a text `width` wide in the area of a widget without a picture of its own, wrapped
    // clear of the sides of the face its parent draws, where the whole box would let a line run to
    // them; false where the parent draws none, no line runs there or the lines need more rows.
    static bool wrapClearOfParentFace(CUIFWidget* widget, const char* text, const peg::PegFont* font,
                                      const peg::PegRectangle& area, int32_t width, std::vector<std::string>& lines);
    // Draws the lines as one block placed in the area; answers the room the last one leaves.
    static peg::PegRectangle drawLines(CUIFWidget* widget, const std::vector<std::string>& lines,
                                       const peg::PegColourSet& colour, const peg::PegFont* font,
                                       const CUIFAlignment& alignment, const peg::PegRectangle& area);

    int16_t height_;
    const char* helpId_ = nullptr;
    bool hiddenByModel_ = false;
    const peg::PegBitmap* substitute_ = nullptr;
    int16_t x_;
    int16_t y_;
    float value_ = 0;
    const char* styleName_ = nullptr;
    int16_t width_;
    ActionList<IUIFActionCB> clickActions_;
    ActionList<IUIFActionGestureCB> gestureActions_;
    ActionList<IUIFActionCB> hideActions_;
    ActionList<IUIFActionPosCB> pressActions_;
    ActionList<IUIFActionPosCB> releaseActions_;
    ActionList<IUIFActionPosCB> moveActions_;
    ActionList<IUIFActionCB> showActions_;
    CActionTimed* timed_ = nullptr;
    // One a state; a widget has few of them.
    TUIFSmallList<CUIFVisualAspect*, 6> aspects_;
    // currentAspect's answer in the presentation manager's pass aspectPass_ (0: none).
    CUIFVisualAspect* passAspect_ = nullptr;
    uint32_t aspectPass_ = 0;
};

}  // namespace UIF
