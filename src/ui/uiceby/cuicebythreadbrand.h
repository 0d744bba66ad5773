#pragma once
// The thread charts of the embroidery screen: the charts of "EmbroideryThreadCharts.zip", the
// threads of the selected chart with a number entry that finds a thread by its code, the copy of
// a chosen thread into the current stop layer and the mapping of every stop layer to the
// nearest thread by colour. The chart and the highlighted thread follow the current stop layer.
#include <cstdint>
#include <string>
#include <vector>

#include "uepi/ithreaddata.h"
#include "uici/iuiaction.h"
#include "uici/iuithing.h"
#include "uiceby/iuiebydesigncb.h"
#include "uicutil/cuimodeltext.h"
#include "uif/cuifdefaultpresentationmodel.h"
#include "uif/cuifmodelcb.h"
#include "uif/cuifvaluemodel.h"

namespace FSAI {
class IReader;
}
namespace UICUtil {
class CUIModelFileContainer;
}
namespace UIF {
class CUIFColorBitmapProvider;
class CUIFSimpleTextProvider;
}  // namespace UIF

namespace UICEby {

class IUIEbyThreadDesign;

class CUICEbyThreadBrand : public UICI::IUIBehavior, public UIF::CUIFModelCB {
public:
    static constexpr const char* kChartArchive = "EmbroideryThreadCharts.zip";

    class CThreadList : public UIF::CUIFValueModel, public IUIEbyDesignCB, public UICUtil::CUIModelText::ITextCB {
    public:
        // One chart line.
        class CThread : public UIF::CUIFDefaultPresentationModel, public UEPI::IThreadData {
        public:
            static constexpr size_t kLabelSize = 200;

            CThread() = default;
            ~CThread() override;

            // Fills the thread from a line "code,brand,name,-,red,green,blue"; false when
            // the line has fewer than seven fields.
            bool parse(const std::string& line);

            unsigned char getBlue() override { return blue_; }
            unsigned char getGreen() override { return green_; }
            unsigned char getRed() override { return red_; }
            const char* getBrand() override { return brand_.c_str(); }
            const char* getNumber() override { return code_.c_str(); }
            const char* getName() override { return name_.c_str(); }
            void setBlue(unsigned char value) override;
            void setGreen(unsigned char value) override;
            void setRed(unsigned char value) override;
            void setBrand(const char* text) override;
            void setNumber(const char* text) override;
            void setName(const char* text) override;

            // The swatch: with the product's look in the thread's colour over the item less
            // 6 pixels, else 35 x 34 pixels framed black, 4 pixels from the left.
            UIF::IUIFBitmapProvider* bitmap() override;
            // "code. name", cut to the label buffer.
            UIF::IUIFTextProvider* textProvider() override;
            // With the product's look: white text on dark threads, black on light ones.
            void prepareDraw(UIF::CUIFWidget* widget) override;
            bool preparesFill() override { return true; }

        private:
            unsigned char red_ = 0;
            unsigned char green_ = 0;
            unsigned char blue_ = 0;
            std::string brand_;
            std::string code_;
            std::string name_;
            UIF::CUIFColorBitmapProvider* swatch_ = nullptr;
            UIF::CUIFSimpleTextProvider* label_ = nullptr;
        };

        class CActionMapAllDesignStopLayers : public UICI::IUIAction {
        public:
            explicit CActionMapAllDesignStopLayers(CThreadList* list);  // a null list is fatal
            // Maps the layers of other brands, whatever the value.
            void performWithValue(float value) override;

        private:
            CThreadList* list_;
        };

        static constexpr size_t kMaxLineLength = 499;

        explicit CThreadList(CUICEbyThreadBrand* brand);  // a null brand is fatal
        ~CThreadList() override;

        float maximum() override { return static_cast<float>(threads_.size()) - 1; }
        float minimum() override { return 0; }
        UIF::CUIFPresentationModel* modelForValue(float value) override;
        float value() override { return static_cast<float>(selected_); }
        bool isActive() override { return selected_ >= 0; }
        // Clears the number entry, selects the thread and gives it to the current stop layer.
        void setValue(float value) override;

        // Reads a chart byte by byte; a null stream keeps the threads. Either way the current
        // stop layer is followed without switching the chart.
        virtual void load(FSAI::IReader* stream);
        virtual const char* getClassName() { return "CThreadList"; }

        // The index of the first thread of the code (byte for byte); -1 when none.
        int32_t findThreadByCode(const std::string& code) const;
        // Gives every stop layer of the current layer's kind its nearest thread by colour;
        // with onlyOtherBrands, layers already of the chart's brand are left alone.
        void mapAllDesignStopLayers(bool onlyOtherBrands);
        // Highlights the current layer's thread; with switchChart first chooses the chart kind
        // of the layer's tool and the chart of its brand.
        void followCurrentStopLayer(bool switchChart);

        void onStopLayerChanged(int oldLayer, int newLayer) override;
        void onValueChanged(float value) override { onNumberEntered(value); }
        // Selects the thread whose code is the number's whole-number part, without changing
        // the stop layer; a number beyond 32 bits selects nothing.
        void onNumberEntered(float number);

        UICUtil::CUIModelText* getTextModel() { return numberEntry_; }
        CActionMapAllDesignStopLayers* createActionMapAllDesignStopLayers();

        size_t threadCount() const { return threads_.size(); }
        CThread* threadAt(size_t index) const { return threads_[index]; }

    private:
        void clearThreads();

        int32_t selected_ = -1;
        std::vector<CThread*> threads_;
        CUICEbyThreadBrand* brand_;
        UICUtil::CUIModelText* numberEntry_ = nullptr;
    };

    explicit CUICEbyThreadBrand(IUIEbyThreadDesign* design);
    ~CUICEbyThreadBrand() override;

    // Makes the chart list ("*.tch") and the thread list and loads the first chart.
    bool create() override;
    void deinitialize(UICI::CUIConfirmationTokenRef token) override;
    void initialize(UICI::CUIConfirmationTokenRef token) override;
    // Releases both lists and deletes the brand.
    void terminate() override;
    bool attachThread(OMThread* thread) override;
    void start() override;

    // The chart list changed: loads the selected chart.
    void modelChanged() override;

    UICUtil::CUIModelFileContainer* getChartListModel() { return chartList_; }
    CThreadList* getThreadList() { return threadList_; }
    IUIEbyThreadDesign* getDesign() { return design_; }

private:
    std::string archive_;
    UICUtil::CUIModelFileContainer* chartList_ = nullptr;
    CThreadList* threadList_ = nullptr;
    IUIEbyThreadDesign* design_;
};

}  // namespace UICEby
