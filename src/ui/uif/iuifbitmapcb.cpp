/*
 * Ties pictures to those who show them through one list of callback and provider pairs that all
 * functions here work on. Registering adds a pair and starts the animation; news of a frame then
 * goes from provider to callbacks, while toggles and drags go from callback to providers. The list
 * holds bare pointers and owns neither side: a destroyed callback drops its own pairs, a
 * provider's are dropped by unregisterBitmapProvider.
 */
#include "uif/iuifbitmapcb.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "uif/iuifbitmapprovider.h"

namespace UIF {

namespace {

using Pair = std::pair<IUIFBitmapCB*, IUIFBitmapProvider*>;

std::vector<Pair>& registry() {
    static std::vector<Pair> pairs;
    return pairs;
}

// A null provider matches all pairs of the callback.
bool matches(const Pair& pair, IUIFBitmapCB* callback, IUIFBitmapProvider* provider) {
    return pair.first == callback && (!provider || pair.second == provider);
}

}  // namespace

IUIFBitmapCB::~IUIFBitmapCB() {
    std::erase_if(registry(), [this](const Pair& pair) { return pair.first == this; });
}

void registerBitmap(IUIFBitmapCB* callback, IUIFBitmapProvider* provider) {
    if (!callback || !provider || !provider->isAnimated()) return;
    // The flag may stay true without pairs, since only unregisterBitmaps with a null provider
    // clears it. It just spares callbacks that never registered the search.
    callback->hasRegistrations_ = true;
    const Pair pair{callback, provider};
    // A repeated registration ends here, so a pair is notified once a frame and its animation is
    // not started again.
    if (std::find(registry().begin(), registry().end(), pair) != registry().end()) return;
    registry().push_back(pair);
    provider->startAnimation(callback);
}

void toggleAnimations(IUIFBitmapCB* callback, IUIFBitmapProvider* provider) {
    if (!callback || !callback->hasRegistrations()) return;
    // The loop runs over a copy, as toggleAnimation may change the registry and so invalidate its
    // iterators.
    const std::vector<Pair> pairs = registry();
    for (const Pair& pair : pairs)
        if (matches(pair, callback, provider)) pair.second->toggleAnimation(callback);
}

void unregisterBitmaps(IUIFBitmapCB* callback, IUIFBitmapProvider* provider) {
    if (!callback || !callback->hasRegistrations()) return;
    std::erase_if(registry(), [&](const Pair& pair) { return matches(pair, callback, provider); });
    if (!provider) callback->hasRegistrations_ = false;
}

void unregisterBitmapProvider(IUIFBitmapProvider* provider) {
    std::erase_if(registry(), [provider](const Pair& pair) { return pair.second == provider; });
}

bool pointerDragged(IUIFBitmapCB* callback, IUIFBitmapProvider* provider, bool held, int32_t dx) {
    if (!callback || !callback->hasRegistrations()) return false;
    bool consumed = false;
    const std::vector<Pair> pairs = registry();
    // No early exit: the remaining matching providers still get the drag after one has consumed
    // it.
    for (const Pair& pair : pairs)
        if (matches(pair, callback, provider) && pair.second->pointerDragged(callback, held, dx)) consumed = true;
    return consumed;
}

bool decorationWanted(IUIFBitmapProvider* provider) {
    const auto& pairs = registry();
    for (auto it = pairs.rbegin(); it != pairs.rend(); ++it)
        if (it->second == provider) return it->first->showsPlayPauseDecoration(provider);
    return false;
}

bool notifyBitmapChanged(IUIFBitmapProvider* provider) {
    bool any = false;
    const std::vector<Pair> pairs = registry();
    for (const Pair& pair : pairs) {
        if (pair.second != provider) continue;
        any = true;
        pair.first->bitmapChanged(provider);
    }
    return any;
}

bool isBitmapProviderRegistered(IUIFBitmapProvider* provider) {
    return std::any_of(registry().begin(), registry().end(),
                       [provider](const Pair& pair) { return pair.second == provider; });
}

}  // namespace UIF
