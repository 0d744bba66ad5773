#pragma once
// What the widget framework's tests share: a reference held for a scope, a widget over a model
// of the test's choice, a stream factory of in-memory resources and the kit with the
// framework's pending redraw flushed whenever the kit's queue runs dry.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "peg/pegrecords.h"
#include "support/uikit.h"
#include "uif/cuifpresentationmodel.h"
#include "uif/cuifwidget.h"
#include "uif/uifbitmapencodings.h"
#include "uif/iuifbitmapprovider.h"
#include "uif/iuifbitmapstreamfactory.h"

namespace uif_tests {

// Holds one reference for the test's scope.
template <class T>
class Held {
public:
    explicit Held(T* object) : object_(object) {
        if (object_) object_->retain();
    }
    ~Held() {
        if (object_) object_->release();
    }
    Held(const Held&) = delete;
    Held& operator=(const Held&) = delete;
    T* operator->() const { return object_; }
    T* get() const { return object_; }
    // Lets go of the object now.
    void reset() {
        if (object_) object_->release();
        object_ = nullptr;
    }

private:
    T* object_;
};

// A panel-like widget over the model it is given (retained and observed).
class TestWidget : public UIF::CUIFWidget {
public:
    TestWidget(int16_t x, int16_t y, int16_t w, int16_t h, UIF::CUIFPresentationModel* model = nullptr)
        : CUIFWidget(x, y, w, h, 0, 0) {
        setModel(model);
    }
    ~TestWidget() override { setModel(nullptr); }
    void setModel(UIF::CUIFPresentationModel* model) {
        UIF::exchangeObserved(model_, model, static_cast<UIF::CUIFModelCB*>(this));
    }
    UIF::CUIFPresentationModel* presentationModel() override { return model_; }
    int32_t widgetKind() override { return kPanel; }

private:
    UIF::CUIFPresentationModel* model_ = nullptr;
};

// In-memory resources by name: a tagged stream (openBitmap) or a typed reader (openStream).
class MemoryFactory : public UIF::IUIFBitmapStreamFactory {
public:
    MemoryFactory() { UIF::setBitmapStreamFactory(this); }
    ~MemoryFactory() override { UIF::setBitmapStreamFactory(nullptr); }

    struct Resource {
        std::string type;  // "png", "gif", "bmp" for a reader; empty: a tagged stream
        std::vector<uint8_t> bytes;
    };
    std::map<std::string, Resource> resources;
    int opened = 0;

    UIF::CUIFValueModel* languagesModel() override { return nullptr; }
    UIF::CUIFValueModel* themesModel() override { return nullptr; }
    UIF::CUIFValueModel* texturesModel() override { return nullptr; }
    const uint8_t* openBitmap(const char* name, size_t& length) override {
        auto it = resources.find(name);
        if (it == resources.end() || !it->second.type.empty()) return nullptr;
        ++opened;
        length = it->second.bytes.size();
        return it->second.bytes.data();
    }
    UIF::CUIFStreamedBitmapProvider::IStreamReader* openStream(const char* name) override {
        auto it = resources.find(name);
        if (it == resources.end() || it->second.type.empty()) return nullptr;
        ++opened;
        return new Reader(it->second);
    }
    bool exists(const char* name) override { return resources.count(name) != 0; }
    void selectLanguage(const char*) override {}

private:
    class Reader : public UIF::CUIFStreamedBitmapProvider::IStreamReader {
    public:
        explicit Reader(const Resource& resource) : resource_(resource) {}
        size_t size() override { return resource_.bytes.size(); }
        const char* type() override { return resource_.type.c_str(); }
        size_t read(uint8_t* buffer, size_t count) override {
            const size_t n = std::min(count, resource_.bytes.size() - position_);
            std::memcpy(buffer, resource_.bytes.data() + position_, n);
            position_ += n;
            return n;
        }

    private:
        const Resource& resource_;
        size_t position_ = 0;
    };
};

// The kit on the headless screen; the framework's pending area is drawn when the queue is dry,
// as the UI thread does before it waits.
class UifKit : public testsupport::UiKit {
public:
    UifKit() {
        queue().idleHook = [] {
            UIF::CUIFWidget::flushInvalidArea();
            return false;
        };
        UIF::CUIFWidget::flushInvalidArea();  // nothing of an earlier test stays pending
    }
    peg::PegColour at(int32_t x, int32_t y) { return screen().scanLines()[y][x]; }
    // Adds the widget to the presentation manager (shown and drawn) and settles.
    template <class W>
    W* show(W* widget) {
        manager().add(widget, true);
        settle();
        return widget;
    }
};

// A 32-bit bitmap record over pixels the test keeps.
struct TestBitmap {
    std::vector<peg::PegColour> pixels;
    peg::PegBitmap record;
    TestBitmap(int32_t w, int32_t h, peg::PegColour colour) : pixels(static_cast<size_t>(w) * h, colour) {
        record.width = static_cast<uint16_t>(w);
        record.height = static_cast<uint16_t>(h);
        record.pixels = reinterpret_cast<uint8_t*>(pixels.data());
    }
};

// A "peg" stream of the bitmap, as a tagged resource holds it.
inline std::vector<uint8_t> pegStreamOf(const TestBitmap& bitmap) {
    size_t length = 0;
    uint8_t* stream = UIF::bitmapToPegStream(&bitmap.record, length);
    std::vector<uint8_t> out(stream, stream + length);
    delete[] stream;
    return out;
}

// A bitmap provider over a test bitmap.
class FixedBitmap : public UIF::IUIFBitmapProvider {
public:
    explicit FixedBitmap(peg::PegBitmap* bitmap) : bitmap_(bitmap) {}
    peg::PegBitmap* pegBitmap() override { return bitmap_; }

private:
    peg::PegBitmap* bitmap_;
};

}  // namespace uif_tests
