#pragma once
// The GIF converter: frame by frame from the input, each frame an 8-bit image of palette
// indices until convert() turns the images to 32 bits (transparent pixels fully transparent).
// It keeps the global colour table, per frame its place, delay and transparency, and reads the
// next frame on demand.
#include <array>
#include <cstdint>
#include <vector>

#include "peg/imageconverter.h"

struct GifFileType;

namespace peg {

class PegGifConvert : public ImageConverter {
public:
    struct Frame {
        int16_t x = 0;
        int16_t y = 0;
        uint16_t delay = 0;  // hundredths of a second
        uint8_t hasTransparency = 0;
        uint8_t transparentIndex = 0;
    };

    ~PegGifConvert() override;

    int32_t read(int32_t imageLimit) override;
    // Reads one more frame, reported as a complete frame or the end; false at the end or on an error.
    bool readNextFrame();
    void convert() override;

    bool hasGlobalColourTable() const { return hasGlobalTable_; }
    const std::array<PegColour, 256>& globalColourTable() const { return globalTable_; }
    const Frame& frame(int32_t i) const { return frames_[static_cast<size_t>(i)].info; }
    uint16_t framesRead() const { return static_cast<uint16_t>(frames_.size()); }
    bool is89a() const { return is89a_; }

private:
    struct FrameRecord {
        Frame info;
        std::array<PegColour, 256> palette;
        bool converted = false;
    };
    enum class Step { Frame, End, Error };

    bool open();
    Step nextFrame();
    // The frame's pixels, its rows in order; 0 or giflib's error code.
    int readPixels(uint8_t* pixels, int width, int height, bool interlaced);
    static int readInput(GifFileType* gif, uint8_t* buffer, int count);

    GifFileType* gif_ = nullptr;
    bool opened_ = false;
    bool ended_ = false;
    size_t position_ = 0;
    bool is89a_ = false;
    bool hasGlobalTable_ = false;
    std::array<PegColour, 256> globalTable_{};
    std::vector<FrameRecord> frames_;
    std::vector<uint8_t> stream_;  // the frame's LZW stream
};

}  // namespace peg
