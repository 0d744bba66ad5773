#pragma once
// The serialisable wrapper of a whole element tree ("ElementTreePacker"):
// version 3 carries the patterns inline ("Patterns"), version 2 as references
// to patterns stored beside ("PatternReference"); "UserProperties" carries
// the TEMP layer. A tree read from outside is checked before it is kept.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "usp/ielementtreepacker.h"

namespace SERI {
class IReference;
}

namespace USP {

class COperandFactory;
class CErrorManager;
class IElementFactory;

class CElementTreePacker : public IElementTreePacker {
public:
    // Generous bound on the elements of one tree read from outside.
    static constexpr int32_t MAX_TREE_ELEMENTS = 100000;

    CElementTreePacker() = default;
    CElementTreePacker(const CElementTreePacker&) = delete;
    CElementTreePacker& operator=(const CElementTreePacker&) = delete;
    ~CElementTreePacker() override;

    SERI::IInputStreamer& read(SERI::IInputStreamer& streamer) override;
    const char* getClassName() override { return "ElementTreePacker"; }
    SERI::IOutputStreamer& write(SERI::IOutputStreamer& streamer) override;
    void describeAttributes(SERI::ISerContext& context) override;
    uint16_t getObjectId() override { return objectId_; }
    int32_t getVersion() override { return version_; }
    void setObjectId(uint16_t id) override { objectId_ = id; }
    void setVersion(int32_t version) override { version_ = version; }

    void clearPropertyLayer(int32_t layer) override;
    MMU::CRcPtr<AElement> getCombination() override { return combination_; }
    MMU::CRcPtr<AElement> getPattern(int32_t index) override;
    MMU::CRcPtr<AElement> getPatternCopy(int32_t index) override;
    void getPropertyLayer(int32_t layer, std::string& bytes) override;
    void makePatternReferences() override;
    void removeAll() override;
    void setCombination(const MMU::CRcPtr<AElement>& combination) override;
    void setLayersFromTemporary() override;
    void setPermanentUserValues() override;
    void setPropertyLayer(int32_t layer, const std::string& bytes) override;
    void updateFromPatternReferences() override;

    void setElementFactory(IElementFactory* factory) { elementFactory_ = factory; }
    void setErrorManager(CErrorManager* manager) { errorManager_ = manager; }
    void setOperandFactory(COperandFactory* factory) { operandFactory_ = factory; }
    void deletePatternReferences();

    // True when every child is one level below its owner, every child list
    // holds one level, every action's coordinates are finite and the tree
    // holds at most MAX_TREE_ELEMENTS elements.
    static bool isWellFormed(AElement* root);

    // Packers come from a pool of their own.
    static void* operator new(std::size_t size);
    static void operator delete(void* block);

    static CElementTreePacker* getInstance();
    static void createInstance();
    static void deleteInstance();

private:
    bool refuse(SERI::IInputStreamer& streamer, const char* reason);
    void deleteUnattachedPatterns();

    uint16_t objectId_ = 0;
    int32_t version_ = 2;
    MMU::CRcPtr<AElement> combination_;
    IElementFactory* elementFactory_ = nullptr;
    CErrorManager* errorManager_ = nullptr;
    COperandFactory* operandFactory_ = nullptr;
    std::vector<SERI::IReference*> patternReferences_;
    std::vector<AElement*> patterns_;
};

}  // namespace USP
