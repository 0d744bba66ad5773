#pragma once
// One colour of a design: its thread and its chain of stitch nodes.
#include <string>

#include "uepi/istoplayer.h"
#include "uepi/ithreaddata.h"

namespace UEPExp {

struct CStitchCoord;

class CStopLayer : public UEPI::IStopLayer, public UEPI::IThreadData {
public:
    CStopLayer() = default;
    CStopLayer(unsigned char red, unsigned char green, unsigned char blue);
    ~CStopLayer() override;
    CStopLayer(const CStopLayer&) = delete;
    CStopLayer& operator=(const CStopLayer&) = delete;

    void clear() override;
    UEPI::CUepRect getExtent(bool sewnOnly) override;
    UEPI::CStitchIteratorAccess getStitchIterator() override;
    UEPI::IThreadData* getThreadData() override { return this; }

    unsigned char getBlue() override { return blue_; }
    unsigned char getGreen() override { return green_; }
    unsigned char getRed() override { return red_; }
    const char* getBrand() override { return brand_.c_str(); }
    const char* getNumber() override { return number_.c_str(); }
    const char* getName() override { return name_.c_str(); }
    void setBlue(unsigned char value) override { blue_ = value; }
    void setGreen(unsigned char value) override { green_ = value; }
    void setRed(unsigned char value) override { red_ = value; }
    void setBrand(const char* text) override { brand_ = text != nullptr ? text : ""; }
    void setNumber(const char* text) override { number_ = text != nullptr ? text : ""; }
    void setName(const char* text) override { name_ = text != nullptr ? text : ""; }

    // A copy with the same thread and every node in order; shorter when a node
    // cannot be allocated. Its next is null.
    CStopLayer* clone() const;
    // Same colour bytes, brand and number (the name is not compared).
    bool hasSameThread(CStopLayer& other);

    CStopLayer* getNext() const { return next_; }
    void setNext(CStopLayer* next) { next_ = next; }
    CStopLayer*& nextRef() { return next_; }
    CStitchCoord* getFirstStitch() const { return stitches_; }
    CStitchCoord*& firstStitchRef() { return stitches_; }
    CStitchCoord* getLastStitch() const;
    int countStitches() const;

private:
    CStopLayer* next_ = nullptr;
    unsigned char blue_ = 0;
    unsigned char green_ = 0;
    unsigned char red_ = 0;
    std::string brand_ = "Default";
    std::string number_;
    std::string name_;
    CStitchCoord* stitches_ = nullptr;
};

}  // namespace UEPExp
