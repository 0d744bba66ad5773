#pragma once
// Designs and letterings placed together in one hoop: loads, places, clones,
// combines and recolours them, recalculates the resized ones, and writes the
// whole as one EXP stream, an INF colour block or an SVG picture.
#include <list>
#include <string>
#include <vector>

#include "seri/iserializable.h"

namespace BTI {
class CByteArray;
}
#include "uepi/icombineddesign.h"
#include "uepi/iuepprogresscb.h"
#include "uepi/iuepstopworkcb.h"

class OMThread;

namespace UEPExp {

class CDesign;

class CCombinedDesign : public UEPI::ICombinedDesign, public UEPI::IUepStopWorkCB {
public:
    // Aggregates the progress of several recalculations into one report;
    // deletes itself when the last part has finished.
    class CRecalculateStitchDataProgressCB : public UEPI::IUepProgressCB {
    public:
        CRecalculateStitchDataProgressCB(int parts, UEPI::IUepProgressCB* callback);
        void onProgress(int percent) override;
        void onFinished(bool success) override;

    private:
        bool allSucceeded_ = true;
        int32_t runningParts_;
        int32_t totalParts_;
        UEPI::IUepProgressCB* callback_;
    };

    CCombinedDesign();
    ~CCombinedDesign() override;
    CCombinedDesign(const CCombinedDesign&) = delete;
    CCombinedDesign& operator=(const CCombinedDesign&) = delete;

    // IDesignElement, IDesign
    void clear() override;
    UEPI::CUepRect getExtent(bool sewnOnly) override;
    UEPI::CStitchIteratorAccess getStitchIterator() override;
    void setRecalculationParameters(const UEPI::CUepRecalcParams& params) override;
    int getId() override { return 0; }
    const char* getName() override { return nullptr; }
    int getFirstStitchIndex() override;
    UEPI::ILetteringData* getLetteringData() override { return nullptr; }
    UEPI::CStopLayerIteratorAccess getStopLayerIterator() override;
    bool needsRecalculation() override { return true; }
    UEPI::IUepStopWorkCB* recalculateStitches(UEPI::IUepProgressCB* progress) override;
    bool resequenceColors(bool avoidOverlap) override;
    void resetFirstStitchFunction() override {}
    void setName(const char*) override {}
    void transform(const UEPI::CUepTransform& transform) override;

    // ICombinedDesign
    UEPI::IDesign* addDesignFromStitches(UEPI::CStitchIteratorAccess stitches, int position) override;
    UEPI::IDesign* cloneDesign(int designId, int position) override;
    void removeDesign(int designId) override;
    MMU::CRcPtr<PARI::CParameter> getColorInformation() override;
    UEPI::CDesignIteratorAccess getDesignIterator() override;
    UEPI::IDesign* loadAndAddDesign(SERI::IInputStreamer& input, PARI::CReadParamSet* properties,
                                    int position) override;
    UEPI::IDesign* loadAndAddDesign(CReaderPtr reader, CNodePtr entry, int position) override;
    UEPI::IDesign* loadAndAddLetteringDesign(SERI::IInputStreamer& input, PARI::CReadParamSet* properties,
                                             int position) override;
    UEPI::IDesign* loadAndAddLetteringDesign(CReaderPtr reader, CNodePtr entry, int position) override;
    bool combineDesigns(int targetId, int sourceId, bool keepStopLayers) override;
    bool writeSvg(FSAI::IWriter* writer, UEPI::CStitchIteratorAccess outline) override;
    bool save(SERI::IOutputStreamer& output) override;
    bool save(CWriterPtr writer) override;

    // IUepStopWorkCB: stops every running recalculation.
    void stopWork() override;

    // Links a design (and the designs chained behind it) in: before all for a
    // position below 0 or an empty list, at the end for 0, else behind the
    // design of that id (at the end when there is none).
    void addDesign(CDesign* design, int position);
    void setRecalculationThread(OMThread* thread);
    // Splits the long moves of all designs, with hidden jumps at layer borders.
    void prepareStitches();
    // What a save stores (CDesign::storedStitches of all designs).
    uint32_t storedStitches();
    void markAutoTrims(bool enable);
    void removeHiddenStitches();
    CDesign* getFirstDesign() const { return designs_; }
    // The bytes the colour information of all designs takes, its header included.
    uint32_t colourBytes() const override;
    uint32_t refusalsAtTheLimit() const override { return refusals_; }
    bool lastRefusalForColours() const override { return lastForColours_; }
    // One more request refused at the limit of the stitches, or of the
    // colours (its Error line is the refuser's).
    void countRefusal(bool forColours = false) {
        ++refusals_;
        lastForColours_ = forColours;
    }
    bool transformDesigns(const std::vector<UEPI::IDesign*>& designs, const UEPI::CUepTransform& transform) override;
    // Writes all designs as one EXP stream.
    void write(SERI::IOutputStreamer& output);

private:
    // The serialisation part: a combined design is written as one "CDesign".
    class CExpPart : public SERI::ISerializable {
    public:
        explicit CExpPart(CCombinedDesign& owner) : owner_(owner) {}
        SERI::IInputStreamer& read(SERI::IInputStreamer& streamer) override;
        const char* getName() override { return "CDesign"; }
        SERI::IOutputStreamer& write(SERI::IOutputStreamer& streamer) override;

    private:
        CCombinedDesign& owner_;
    };

    CDesign* findDesign(int designId) const;
    // Adds a design read, unless it was refused or takes the combination
    // above the limit where it is placed (then deleted, null).
    // A file refused is told once (file names it; empty for a stream).
    UEPI::IDesign* addLoaded(CDesign* design, const BTI::CByteArray* colours, int position, const std::string& name,
                             const std::string& file);
    // Whether the combination stores at most CDesign::kMaxStitches and its
    // colours fit CDesign::kMaxColourBytes; told as what was refused by one
    // Error line when not.
    bool withinLimit(const std::string& what);
    // What the combination would store with the source joined to the target.
    uint32_t joinedStitches(CDesign& target, CDesign& source, bool keepStopLayers) const;

    OMThread* recalculationThread_ = nullptr;
    CDesign* designs_ = nullptr;
    std::list<UEPI::IUepStopWorkCB*> runningRecalculations_;
    CExpPart expPart_{*this};
    uint32_t refusals_ = 0;
    bool lastForColours_ = false;
};

}  // namespace UEPExp
