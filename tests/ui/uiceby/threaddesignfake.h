#pragma once
// Stand-ins for the combined design of the embroidery screen: stop layers with their threads,
// the current layer, the designs' stop layer ranges and the design observers; a chart in memory.
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "fsai/ireader.h"
#include "uepi/csimplestitchiterator.h"
#include "uepi/istoplayer.h"
#include "uepi/ithreaddata.h"
#include "uiceby/iuiebydesigncb.h"
#include "uiceby/iuiebythreaddesign.h"

namespace uiceby_tests {

// A chart in memory, read as the archive stream is.
class ChartReader : public FSAI::IReader {
public:
    explicit ChartReader(std::string text) : text_(std::move(text)) {}
    int32_t tell() override { return static_cast<int32_t>(at_); }
    bool isGood() override { return at_ < text_.size(); }
    uint32_t read(void* buffer, uint32_t count) override {
        const size_t n = std::min<size_t>(count, text_.size() - at_);
        std::memcpy(buffer, text_.data() + at_, n);
        at_ += n;
        return static_cast<uint32_t>(n);
    }
    bool seek(int32_t, int32_t) override { return false; }

private:
    std::string text_;
    size_t at_ = 0;
};

class ChartThread : public UEPI::IThreadData {
public:
    unsigned char getBlue() override { return blue; }
    unsigned char getGreen() override { return green; }
    unsigned char getRed() override { return red; }
    const char* getBrand() override { return brand.c_str(); }
    const char* getNumber() override { return number.c_str(); }
    const char* getName() override { return name.c_str(); }
    void setBlue(unsigned char v) override { blue = v; }
    void setGreen(unsigned char v) override { green = v; }
    void setRed(unsigned char v) override { red = v; }
    void setBrand(const char* t) override { brand = t; }
    void setNumber(const char* t) override { number = t; }
    void setName(const char* t) override { name = t; }

    unsigned char red = 0, green = 0, blue = 0;
    std::string brand, number, name;
};

class ChartLayer : public UEPI::IStopLayer {
public:
    // The description tags the tool: "<paint", "<stone SS12", ... .
    ChartLayer(int r, int g, int b, std::string brand = "", std::string number = "", std::string description = "") {
        thread.red = static_cast<unsigned char>(r);
        thread.green = static_cast<unsigned char>(g);
        thread.blue = static_cast<unsigned char>(b);
        thread.brand = std::move(brand);
        thread.number = std::move(number);
        thread.name = std::move(description);
    }
    void clear() override {}
    UEPI::CUepRect getExtent(bool) override { return {}; }
    UEPI::CStitchIteratorAccess getStitchIterator() override {
        return UEPI::CStitchIteratorAccess(new UEPI::CSimpleStitchIterator());
    }
    UEPI::IThreadData* getThreadData() override { return &thread; }

    ChartThread thread;
};

// The combined design as the thread charts and the colour wheel see it.
class ChartDesign : public UICEby::IUIEbyThreadDesign {
public:
    int32_t getStopLayerCount() override { return static_cast<int32_t>(layers.size()); }
    UEPI::IStopLayer* getStopLayer(int32_t index) override {
        return index >= 0 && index < getStopLayerCount() ? layers[static_cast<size_t>(index)].get() : nullptr;
    }
    int32_t getStopLayerIndex() override { return current; }
    void setStopLayerThread(UEPI::IStopLayer* layer, UEPI::IThreadData* thread) override {
        UEPI::IThreadData* to = layer->getThreadData();
        to->setRed(thread->getRed());
        to->setGreen(thread->getGreen());
        to->setBlue(thread->getBlue());
        to->setBrand(thread->getBrand());
        to->setNumber(thread->getNumber());
        ++given;
    }
    int32_t getDesignCount() override { return static_cast<int32_t>(designStarts.size()); }
    int32_t getSelectedDesignIndex() override { return selectedDesign; }
    // 0 for an index that is no design's.
    int32_t getFirstStopLayerOfDesign(int32_t design) override {
        return design >= 0 && design < getDesignCount() ? designStarts[static_cast<size_t>(design)] : 0;
    }
    void addDesignCB(UICEby::IUIEbyDesignCB* cb) override { callbacks.push_back(cb); }
    void removeDesignCB(UICEby::IUIEbyDesignCB* cb) override { std::erase(callbacks, cb); }

    // Makes a layer current and tells the observers, as the combined design does.
    void select(int32_t index) {
        const int32_t old = current;
        current = index;
        for (UICEby::IUIEbyDesignCB* cb : callbacks) cb->onStopLayerChanged(old, index);
    }
    ChartLayer& layer(size_t index) { return *layers[index]; }

    std::vector<std::unique_ptr<ChartLayer>> layers;
    std::vector<UICEby::IUIEbyDesignCB*> callbacks;
    std::vector<int32_t> designStarts{0};  // the first stop layer of each design
    int32_t selectedDesign = -1;
    int32_t current = -1;
    int given = 0;
};

}  // namespace uiceby_tests
