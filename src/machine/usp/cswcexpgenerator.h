#pragma once
// Builds an EXP stitch file: relative moves as signed bytes in 0.1 mm, jumps,
// colour changes and the end record, without header or trailer. Input moves
// are micrometres in the machine's axes; the file's y axis is the opposite.
// Moves below 0.1 mm are carried to the next record. The file is stored in
// the design folder "MyDesign".
#include <cstdint>
#include <string>

#include "seri/iserializable.h"

namespace MSBI {
class CSewCombinationStitches;
}

namespace USP {

class CSwcExpGenerator : public SERI::ISerializable {
public:
    CSwcExpGenerator();
    ~CSwcExpGenerator() override = default;

    // Reads nothing.
    SERI::IInputStreamer& read(SERI::IInputStreamer& streamer) override { return streamer; }
    const char* getName() override { return getClassName(); }
    const char* getClassName() const { return "CSwcExpGenerator"; }
    // Every byte of the buffer through the streamer's single-byte write (one run), nothing else.
    SERI::IOutputStreamer& write(SERI::IOutputStreamer& streamer) override;

    // Empties the buffer and drops the carried remainders: every export starts alike.
    void clear();
    void addStitch(int32_t dx, int32_t dy);
    void addJump(int32_t dx, int32_t dy);
    void addColorChange();
    void addEnd();
    // Cuts a move longer than the longest record into equal records (truncating); answers their number.
    int32_t splitMove(int32_t& dx, int32_t& dy) const;
    // Micrometres to 0.1 mm with the carried remainders; y is negated.
    void toFileUnits(int32_t& dx, int32_t& dy);

    static void getMonochromeName(std::string& name) { name = "Sew-Stitch-Monochrome"; }
    static void getMultiColorName(std::string& name) { name = "Sew-Stitch-Multi-Color"; }
    // The file name for an export: the default name, or with a dedicated name
    // in mode 1 the title without its first two characters (title + "__" +
    // title when it is that short), in the other modes title + "__" + the
    // default name; dedicated names end in ".exp".
    static std::string fileName(int32_t mode, bool dedicated, const std::string& title, const std::string& defaultName);

    // Writes the records of the stitch snapshot into both generators (the
    // multi-colour one with a colour change at every new segment), pads short
    // designs, ties off along the last long stroke and ends both. Counts of
    // 9999 ("until changed") count as 1. Answers whether a colour change was written.
    static bool generate(const MSBI::CSewCombinationStitches& stitches, int32_t combinationRepeats,
                         int32_t patternRepeats, CSwcExpGenerator& multiColor, CSwcExpGenerator& monochrome,
                         bool dedicated);

    // Replaces the entry of that name in "MyDesign" by a read-only one holding
    // the buffer; a refusal or failure is traced with the name.
    bool store(const std::string& name);

    const std::string& getBytes() const { return myBuffer; }
    int32_t getRemainderX() const { return myRemainderX; }
    int32_t getRemainderY() const { return myRemainderY; }

    static constexpr int32_t kMinimalStroke = 250;  // µm a tie-off needs
    static constexpr int32_t kLongStroke = 300;     // µm of a stroke that sets the tie-off direction

private:
    void append(int32_t dx, int32_t dy);
    class CPair;
    static constexpr size_t kColorChangeSize = 6;

    std::string myBuffer;
    int32_t myMaxStep = 12700;
    int32_t myRemainderX = 0;
    int32_t myRemainderY = 0;
};

}  // namespace USP
