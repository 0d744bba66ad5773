#pragma once
// The leaf of the stitch pattern tree: one stitch point of a segment, with its
// coordinates, an optional fabric-feed value and its own parameters. Its two
// balance links tell the generator whether the point is balanced in X or Y.
#include <cstddef>
#include <string>

#include "usp/aelement.h"

namespace USP {

class CAction : public AElement {
public:
    CAction(float x, float y, bool inserted);
    ~CAction() override;

    const char* getClassName() override { return "Action"; }
    void describeAttributes(SERI::ISerContext& context) override;
    void collectActions(CElementVector& actions) override;
    CUspPoint getLocalPosition() override;
    CUspPoint getPosition() override;
    int32_t getRepeatCount() override { return 0; }
    int32_t getRepeatCountRemainder() override { return 0; }
    // A constant text, whatever the title holds.
    const char* getTitle() override { return "action (const title)"; }
    void getTitle(const char*) override {}
    // The title that was set.
    std::string& getTitle(std::string& title) override { return title = title_; }
    int32_t getType() override { return ACTION; }
    // No setting of its own: cumulative, the owner's answer.
    bool isMirroredVertical(bool cumulative) override;
    bool hasUserSettings() override;
    bool hasReferences() override;
    // Whether the pattern editor inserted the action.
    bool getActionFlag() override { return inserted_; }
    // Not inserted, without title, without owner.
    AElement* makeDeepCopy() override;
    void setTitle(const std::string& title) override { title_ = title; }
    bool checkStructure() override { return true; }
    // Error 34 for an action that is not processed.
    bool checkProcessed() override;
    bool setupAll() override;
    bool teardownAll() override;
    bool finish(bool) override { return true; }
    // State outputs of the balance flags the action holds itself.
    virtual bool setupActionBalance();
    virtual bool teardownActionBalance();

    // From the action pool; another size is a program error.
    static void* operator new(std::size_t size);
    static void operator delete(void* block);

private:
    std::string title_;
    bool inserted_;
};

}  // namespace USP
