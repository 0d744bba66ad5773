#pragma once
// What the kit's image converters share: input through a data and status callback, the images
// they decode from the pool, the conversion to the output depth and the error text.
//
// The callback is asked with kConvertMoreInput for bytes: it hands at most kMaxInput of them to
// input(), which answers how many the converter took, and answers true; false means there are
// no more. It hears kConvertError (errorText() says why), kConvertFrameDone after each image and
// kConvertEnd at the end of the data; its answer to these is whether to go on.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "peg/pegrecords.h"

namespace peg {

enum : uint32_t {
    kConvertMoreInput = 0x01,
    kConvertError = 0x02,
    kConvertFrameDone = 0x10,
    kConvertEnd = 0x20,
};

// The output mode of 32 bits per pixel.
constexpr uint16_t kColourMode32 = 1600;
// Pictures beyond this width or height are refused before any pixel memory is taken.
constexpr int32_t kMaxImageSide = 4096;

class ImageConverter {
public:
    using DataCallback = std::function<bool(ImageConverter& converter, uint32_t status)>;
    static constexpr int32_t kMaxInput = 32000;

    ImageConverter() = default;
    ImageConverter(const ImageConverter&) = delete;
    ImageConverter& operator=(const ImageConverter&) = delete;
    // Frees the images nobody took with image().
    virtual ~ImageConverter();

    void setDataCallback(DataCallback callback) { callback_ = std::move(callback); }
    void setOutputMode(uint16_t mode) { outputMode_ = mode; }
    uint16_t outputMode() const { return outputMode_; }
    // Lets a picture of at most 256 colours come as newBitmapFromIndexes makes it (indexed and
    // compacted already, or 32 bits to compact) when the converter reads indexes.
    void setCompactForm(bool allowed) { compactForm_ = allowed; }
    bool compactForm() const { return compactForm_; }

    // Takes bytes of the encoded picture (at most kMaxInput at a time); answers how many.
    virtual int32_t input(const uint8_t* bytes, int32_t count);
    // Reads up to imageLimit images; 1 on success, 0 on an error (reported through the callback).
    virtual int32_t read(int32_t imageLimit) = 0;
    // Converts the images read so far to 32 bits per pixel (kColourMode32), also those handed
    // out: call it before freeing any of them.
    virtual void convert() {}

    int32_t imageCount() const { return static_cast<int32_t>(images_.size()); }
    // Image i, handed over: it outlives the converter and is freed with deleteBitmap.
    PegBitmap* image(int32_t i);
    const std::string& errorText() const { return error_; }

protected:
    // Asks the callback for all the input there is into held(); false when it reported an error.
    bool pullAll();
    // Asks the callback for more input; false when none came.
    bool pullMore();
    bool report(uint32_t status) { return callback_ ? callback_(*this, status) : false; }
    // Sets the error text and reports it; answers 0, the failed read.
    int32_t fail(const std::string& text);
    void addImage(PegBitmap* bitmap);
    PegBitmap* imageAt(int32_t i) const { return images_[static_cast<size_t>(i)].bitmap; }

    std::vector<uint8_t>& held() { return held_; }

private:
    struct Image {
        PegBitmap* bitmap;
        bool handedOut;
    };

    DataCallback callback_;
    uint16_t outputMode_ = kColourMode32;
    bool compactForm_ = false;
    std::vector<uint8_t> held_;
    std::vector<Image> images_;
    std::string error_;
};

}  // namespace peg
