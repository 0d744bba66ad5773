#pragma once
// The things a UI object owns, in the order of adding: each life-cycle
// operation reaches all of them in that order (attachThread and start only the
// behaviours). Each child of an initialize or deinitialize gets its own handle
// of the one token, so the token is done when the last child is. Owns none of them.
#include <vector>

#include "uici/iuithing.h"

namespace UICI {

class CUIThingContainer : public IUIBehavior {
public:
    CUIThingContainer() = default;
    ~CUIThingContainer() override = default;

    // Fatal for null and for a thing already added.
    void add(IUIThing* thing);

    bool create() override;
    void deinitialize(CUIConfirmationTokenRef token) override;
    void initialize(CUIConfirmationTokenRef token) override;
    bool readConfiguration() override;
    bool resolveRelations() override;
    // Every thing, then both lists are emptied.
    void terminate() override;
    // Every behaviour's answer; true with none.
    bool isInitialized() override;
    bool isSubSystemReady() override;
    bool attachThread(OMThread* thread) override;
    void start() override;

    size_t size() const { return things_.size(); }

private:
    std::vector<IUIBehavior*> behaviours_;
    std::vector<IUIThing*> things_;
};

}  // namespace UICI
