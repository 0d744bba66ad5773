#pragma once
// What shows a bitmap (widgets, image items) and hears of an animated bitmap's new frames;
// the registry pairs such callbacks with the animated providers they show.
#include <cstdint>

namespace UIF {

class IUIFBitmapProvider;

class IUIFBitmapCB {
public:
    IUIFBitmapCB() = default;
    IUIFBitmapCB(const IUIFBitmapCB&) = delete;
    IUIFBitmapCB& operator=(const IUIFBitmapCB&) = delete;
    virtual ~IUIFBitmapCB();  // leaves the registry
    virtual void bitmapChanged(IUIFBitmapProvider* /*provider*/) {}
    virtual bool showsPlayPauseDecoration(IUIFBitmapProvider* /*provider*/) { return true; }

    bool hasRegistrations() const { return hasRegistrations_; }

private:
    friend void registerBitmap(IUIFBitmapCB*, IUIFBitmapProvider*);
    friend void unregisterBitmaps(IUIFBitmapCB*, IUIFBitmapProvider*);
    bool hasRegistrations_ = false;
};

// Only for an animated provider: pairs them (once) and starts the animation.
void registerBitmap(IUIFBitmapCB* callback, IUIFBitmapProvider* provider);
// The callback's pairs (with that provider only, when one is given).
void toggleAnimations(IUIFBitmapCB* callback, IUIFBitmapProvider* provider);
void unregisterBitmaps(IUIFBitmapCB* callback, IUIFBitmapProvider* provider);
void unregisterBitmapProvider(IUIFBitmapProvider* provider);
bool pointerDragged(IUIFBitmapCB* callback, IUIFBitmapProvider* provider, bool held, int32_t dx);
// What the last pair of the provider answers; false without one.
bool decorationWanted(IUIFBitmapProvider* provider);
// Tells every callback paired with the provider; true when there was one.
bool notifyBitmapChanged(IUIFBitmapProvider* provider);
bool isBitmapProviderRegistered(IUIFBitmapProvider* provider);

}  // namespace UIF
