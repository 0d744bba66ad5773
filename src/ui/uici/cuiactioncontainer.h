#pragma once
// An ordered set of actions performed together. Its last release empties it
// instead of deleting it: its creator keeps and deletes it and may fill it
// again. As a thing, create retains it and terminate releases it.
#include <vector>

#include "uici/iuiaction.h"
#include "uici/iuithing.h"

namespace UICI {

class CUIActionContainer : public IUIAction, public IUIThing {
public:
    CUIActionContainer() = default;
    // Releases what it still holds.
    ~CUIActionContainer() override;

    // Fatal for null; an action already held is not added again.
    void addAction(IUIAction* action);
    // Every action with the value, in the order of adding.
    void performWithValue(float value) override;
    // Releases every action and empties the list; the container stays.
    void destroyIfUnreferenced() override;

    bool create() override;
    void terminate() override;

    const std::vector<IUIAction*>& actions() const { return actions_; }

private:
    void releaseAll();

    std::vector<IUIAction*> actions_;
};

}  // namespace UICI
