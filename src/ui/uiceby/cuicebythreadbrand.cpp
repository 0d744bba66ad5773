/*
 * Reads thread charts, text with one comma-separated thread per line, and ties the chosen thread
 * to the design's current stop layer. Choosing a chart notifies the brand, which opens the chart's
 * file and has the thread list load it; the list then looks for the layer's thread in the new
 * chart. A change of stop layer runs the other way: the list may pick another chart, which comes
 * back through the same load before the lookup finishes. A plain flag shared by all lists breaks
 * that circle, so these calls belong on one thread.
 */
#include "uiceby/cuicebythreadbrand.h"

#include <climits>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "fatal/assertionfailed.h"
#include "fsai/ireader.h"
#include "seri/ifilecontainer.h"
#include "uepi/istoplayer.h"
#include "uici/cuithingcontainer.h"
#include "uiceby/cuicebycombineddesign.h"
#include "uiceby/iuiebythreaddesign.h"
#include "uiceby/uicebyproductlayout.h"
#include "uicutil/cuimodelfilecontainer.h"
#include "uif/cuifcolorbitmapprovider.h"
#include "uif/cuifsimpletextprovider.h"
#include "uif/cuiftextdescriptor.h"
#include "uif/cuifvisuallook.h"
#include "uif/cuifwidget.h"
#include "ver/textutilities.h"

namespace UICEby {

namespace {

// Set while a stop layer is followed: loading a chart from inside comes back and stops here.
bool gFollowingStopLayer = false;

// Truncated toward zero; NaN and values beyond 32 bits are no index (-1).
int32_t threadIndexOf(float value) {
    // 2147483520 is the largest float below 2^31, so the cast that follows stays defined. A value
    // such as -0.5 passes and truncates to index 0.
    if (!std::isfinite(value) || std::fabs(value) >= 2147483520.0f) return -1;
    return static_cast<int32_t>(value);
}

// A decimal integer as "%d" reads it (blanks, sign, digits; 0 without digits), saturated to
// 32 bits, kept in its low eight bits.
unsigned char colourOf(const std::string& field) {
    size_t i = 0;
    while (i < field.size() && std::strchr(" \t\n\v\f\r", field[i]) != nullptr) ++i;
    bool negative = false;
    if (i < field.size() && (field[i] == '+' || field[i] == '-')) negative = field[i++] == '-';
    int64_t number = 0;
    for (; i < field.size() && field[i] >= '0' && field[i] <= '9'; ++i) {
        number = number * 10 + (field[i] - '0');
        // Capping inside the loop keeps a long run of digits from overflowing the 64 bits. The cap
        // is one above INT32_MAX so that a negative number can still reach INT32_MIN.
        if (number > int64_t{INT32_MAX} + 1) number = int64_t{INT32_MAX} + 1;
    }
    if (negative) number = -number;
    if (number > INT32_MAX) number = INT32_MAX;
    // Values outside a byte wrap instead of clamping: "300" gives 44 and "-1" gives 255.
    return static_cast<unsigned char>(static_cast<uint32_t>(number) & 0xFF);
}

// Building a std::string from a null pointer is undefined, so null text becomes empty text here.
std::string textOf(const char* text) { return text ? text : ""; }

}  // namespace

// ---- CThread

CUICEbyThreadBrand::CThreadList::CThread::~CThread() {
    if (swatch_) swatch_->release();
    if (label_) label_->release();
}

// Splits the line at each comma, with no quoting, and needs at least seven fields: 0 code, 1
// brand, 2 name, 4 to 6 red, green and blue; field 3 is ignored. A shorter line returns false
// before any member is changed.
bool CUICEbyThreadBrand::CThreadList::CThread::parse(const std::string& line) {
    std::vector<std::string> fields(1);
    for (char c : line) {
        if (c != ',') {
            fields.back().push_back(c);
        } else {
            // The comma after the seventh field ends the split, so further columns are dropped and
            // blue stays free of them.
            if (fields.size() == 7) break;
            fields.emplace_back();
        }
    }
    if (fields.size() < 7) return false;
    // Leading zeros go, so "0012" is kept as "12" and matches a typed number, which is formatted
    // without zeros. A code of zeros alone becomes empty.
    const size_t digits = fields[0].find_first_not_of('0');
    code_ = digits == std::string::npos ? std::string() : fields[0].substr(digits);
    brand_ = fields[1];
    name_ = fields[2];
    red_ = colourOf(fields[4]);
    green_ = colourOf(fields[5]);
    blue_ = colourOf(fields[6]);
    return true;
}

void CUICEbyThreadBrand::CThreadList::CThread::setBlue(unsigned char value) {
    blue_ = value;
    notifyObservers();
}

void CUICEbyThreadBrand::CThreadList::CThread::setGreen(unsigned char value) {
    green_ = value;
    notifyObservers();
}

void CUICEbyThreadBrand::CThreadList::CThread::setRed(unsigned char value) {
    red_ = value;
    notifyObservers();
}

void CUICEbyThreadBrand::CThreadList::CThread::setBrand(const char* text) {
    brand_ = textOf(text);
    notifyObservers();
}

void CUICEbyThreadBrand::CThreadList::CThread::setNumber(const char* text) {
    code_ = textOf(text);
    notifyObservers();
}

void CUICEbyThreadBrand::CThreadList::CThread::setName(const char* text) {
    name_ = textOf(text);
    notifyObservers();
}

// The swatch is built on the first call and retained by the thread, so callers get a pointer that
// the thread's own reference keeps valid until its destructor.
UIF::IUIFBitmapProvider* CUICEbyThreadBrand::CThreadList::CThread::bitmap() {
    if (swatch_) return swatch_;
    const UIF::CUIFColor colour(red_, green_, blue_, 0);
    if (gEbyProductLayout) {
        swatch_ = new UIF::CUIFColorBitmapProvider(colour, colour, UIF::CUIFAlignment());
    } else {
        swatch_ = new UIF::CUIFColorBitmapProvider(
            colour, UIF::CUIFColor(0, 0, 0, 0),
            UIF::CUIFAlignment(UIF::CUIFAlignment::kLeft, 4, UIF::CUIFAlignment::kCentre, 0, 1));
        swatch_->setSize(35, 34);
    }
    swatch_->retain();
    return swatch_;
}

UIF::IUIFTextProvider* CUICEbyThreadBrand::CThreadList::CThread::textProvider() {
    if (!label_) {
        char text[kLabelSize];
        // Gives for example "12. Red"; snprintf cuts a longer label to kLabelSize - 1 characters
        // and still terminates it.
        std::snprintf(text, sizeof text, "%s. %s", code_.c_str(), name_.c_str());
        label_ = new UIF::CUIFSimpleTextProvider(text, true);
        label_->retain();
    }
    return label_;
}

void CUICEbyThreadBrand::CThreadList::CThread::prepareDraw(UIF::CUIFWidget* widget) {
    if (!gEbyProductLayout || !widget) return;
    UIF::CUIFVisualAspect* aspect = widget->currentAspect();
    if (!aspect) return;
    const int32_t sum = int32_t{red_} + green_ + blue_;
    // White on dark threads, black on light ones, judged by the plain channel sum (0 to 765): 200
    // + 150 + 100 = 450 still gets white, 451 gets black.
    const uint8_t contrast = sum <= 450 ? 0xFF : 0;
    // Fill and text are recoloured only where the look already sets a colour; a caption is
    // recoloured whenever there is one.
    if (aspect->fillColor().isSet()) aspect->fillColor().setRGB(contrast, contrast, contrast);
    if (UIF::CUIFTextDescriptor* text = aspect->textIfAny(); text && text->color().isSet())
        text->color().setRGB(contrast, contrast, contrast);
    if (UIF::CUIFTextDescriptor* caption = aspect->captionIfAny())
        caption->color().setRGB(contrast, contrast, contrast);
}

// ---- CActionMapAllDesignStopLayers

CUICEbyThreadBrand::CThreadList::CActionMapAllDesignStopLayers::CActionMapAllDesignStopLayers(CThreadList* list)
    : list_(list) {
    TQX_CHECK(list != nullptr);
}

// The value is ignored. Passing true leaves layers that already carry the chart's brand as they
// are.
void CUICEbyThreadBrand::CThreadList::CActionMapAllDesignStopLayers::performWithValue(float /*value*/) {
    list_->mapAllDesignStopLayers(true);
}

// ---- CThreadList

CUICEbyThreadBrand::CThreadList::CThreadList(CUICEbyThreadBrand* brand) : brand_(brand) {
    TQX_CHECK(brand != nullptr);
    threads_.reserve(50);
    numberEntry_ = new UICUtil::CUIModelText();
    numberEntry_->create();
    numberEntry_->addCallback(this);
    if (IUIEbyThreadDesign* design = brand_->getDesign()) design->addDesignCB(this);
}

// Reaches the design through the brand, so the brand must still be alive here; it releases the
// list in its terminate or destructor body, while its members still exist. Both callbacks are
// withdrawn before the threads are released.
CUICEbyThreadBrand::CThreadList::~CThreadList() {
    if (IUIEbyThreadDesign* design = brand_->getDesign()) design->removeDesignCB(this);
    numberEntry_->removeCallback(this);
    numberEntry_->terminate();
    clearThreads();
}

// Each entry of threads_ holds one reference, taken in load and given back here.
void CUICEbyThreadBrand::CThreadList::clearThreads() {
    for (CThread* thread : threads_) thread->release();
    threads_.clear();
}

UIF::CUIFPresentationModel* CUICEbyThreadBrand::CThreadList::modelForValue(float value) {
    const int32_t index = threadIndexOf(value);
    if (index < 0 || static_cast<size_t>(index) >= threads_.size()) return nullptr;
    return threads_[static_cast<size_t>(index)];
}

// Stores the index even when it names no thread, but only a valid one is assigned to the design's
// current stop layer.
void CUICEbyThreadBrand::CThreadList::setValue(float value) {
    numberEntry_->clear();
    selected_ = threadIndexOf(value);
    IUIEbyThreadDesign* design = brand_->getDesign();
    if (design && selected_ >= 0 && static_cast<size_t>(selected_) < threads_.size()) {
        const int32_t current = design->getStopLayerIndex();
        if (UEPI::IStopLayer* layer = current >= 0 ? design->getStopLayer(current) : nullptr)
            design->setStopLayerThread(layer, threads_[static_cast<size_t>(selected_)]);
    }
    notifyObservers();
}

// Replaces the threads with those of the stream, read to its end. A null stream keeps the present
// threads and merely looks up the current layer's thread again.
void CUICEbyThreadBrand::CThreadList::load(FSAI::IReader* stream) {
    numberEntry_->clear();
    if (stream) {
        clearThreads();
        selected_ = -1;
        // Observers are told of the empty list first, so they can let go of the released threads
        // before new ones arrive.
        notifyObservers();
        std::string line;
        line.reserve(kMaxLineLength);
        const auto take = [&] {
            // Skips blank lines, and also the empty line that appears between the '\r' and '\n' of
            // a two-character line end.
            if (line.empty()) return;
            auto* thread = new CThread();
            thread->retain();
            if (thread->parse(line)) {
                threads_.push_back(thread);
            } else {
                thread->release();
            }
            line.clear();
        };
        char byte = 0;
        while (stream->read(&byte, 1) >= 1) {
            if (byte == '\n' || byte == '\r') {
                // Characters beyond kMaxLineLength are dropped, not carried into a next line; the
                // kept start is still parsed.
                take();
            } else if (line.size() < kMaxLineLength) {
                line.push_back(byte);
            }
        }
        // Takes a last line that has no line end.
        take();
        notifyObservers();
    }
    // False keeps the chart just loaded. When this load was itself started by
    // followCurrentStopLayer, the call returns at once and the outer one finishes the lookup.
    followCurrentStopLayer(false);
}

// Exact comparison; with duplicate codes the first thread wins, and -1 means none.
int32_t CUICEbyThreadBrand::CThreadList::findThreadByCode(const std::string& code) const {
    for (size_t i = 0; i < threads_.size(); ++i) {
        if (std::strcmp(threads_[i]->getNumber(), code.c_str()) == 0) return static_cast<int32_t>(i);
    }
    return -1;
}

// Gives each eligible layer the chart thread nearest to its colour. Eligible are layers with
// thread data whose tool type equals the current layer's, or where both are stone types; with no
// current layer, type 0 is compared. The chart's brand is taken from its first thread.
void CUICEbyThreadBrand::CThreadList::mapAllDesignStopLayers(bool onlyOtherBrands) {
    IUIEbyThreadDesign* design = brand_->getDesign();
    if (threads_.empty() || !design) return;
    const int32_t currentIndex = design->getStopLayerIndex();
    UEPI::IStopLayer* current = currentIndex >= 0 ? design->getStopLayer(currentIndex) : nullptr;
    const int32_t currentType = current ? CUICEbyCombinedDesign::getLayerToolType(current) : 0;
    const std::string chartBrand = threads_.front()->getBrand();
    const int32_t count = design->getStopLayerCount();
    for (int32_t index = 0; index < count; ++index) {
        UEPI::IStopLayer* layer = design->getStopLayer(index);
        UEPI::IThreadData* data = layer ? layer->getThreadData() : nullptr;
        if (!data) continue;
        if (onlyOtherBrands && textOf(data->getBrand()) == chartBrand) continue;
        const int32_t rl = data->getRed();
        const int32_t gl = data->getGreen();
        const int32_t bl = data->getBlue();
        size_t winner = 0;
        int32_t best = INT32_MAX;
        for (size_t i = 0; i < threads_.size(); ++i) {
            CThread* thread = threads_[i];
            const int32_t rt = thread->getRed();
            const int32_t m = (rt + rl) / 2;
            const int32_t dr = rl - rt;
            const int32_t dg = gl - thread->getGreen();
            const int32_t db = bl - thread->getBlue();
            // Squared distance with weights that shift with the mean red m. For layer (255,0,0),
            // thread (255,0,10) has m 255 and scores 512 * 100 >> 8 = 200, while (245,0,0) has m
            // 250 and scores 762 * 100 >> 8 = 297, so the first is nearer. Channels of 0 to 255
            // keep the products within 32 bits.
            const int32_t distance = (((512 + m) * dr * dr) >> 8) + 4 * dg * dg + (((767 - m) * db * db) >> 8);
            // Strictly less, so of equally near threads the earlier one in the chart stays.
            if (distance < best) {
                best = distance;
                winner = i;
            }
        }
        const int32_t type = CUICEbyCombinedDesign::getLayerToolType(layer);
        if (type != currentType &&
            !(CUICEbyCombinedDesign::isStoneLayerType(type) && CUICEbyCombinedDesign::isStoneLayerType(currentType)))
            continue;
        design->setStopLayerThread(layer, threads_[winner]);
        // The list's selection must follow when the current layer itself gets a new thread.
        if (index == currentIndex) {
            selected_ = static_cast<int32_t>(winner);
            notifyObservers();
        }
    }
}

// Selects the thread the current stop layer uses. With switchChart it may first change the kind of
// chart to suit the layer's tool, then the chart to suit the thread's brand; without it only the
// loaded chart is searched.
void CUICEbyThreadBrand::CThreadList::followCurrentStopLayer(bool switchChart) {
    if (gFollowingStopLayer) return;
    // The destructor clears the flag on every way out, including the early returns below.
    struct Guard {
        Guard() { gFollowingStopLayer = true; }
        ~Guard() { gFollowingStopLayer = false; }
    } guard;
    IUIEbyThreadDesign* design = brand_->getDesign();
    const int32_t currentIndex = design ? design->getStopLayerIndex() : -1;
    UEPI::IStopLayer* layer = currentIndex >= 0 ? design->getStopLayer(currentIndex) : nullptr;
    if (!layer || threads_.empty()) return;
    selected_ = -1;
    UEPI::IThreadData* data = layer->getThreadData();
    const std::string brand = data ? textOf(data->getBrand()) : std::string();
    const std::string code = data ? textOf(data->getNumber()) : std::string();
    UICUtil::CUIModelFileContainer* charts = brand_->getChartListModel();
    const char* extension = ".tch";
    if (switchChart && charts) {
        const int32_t type = CUICEbyCombinedDesign::getLayerToolType(layer);
        if (type == CUICEbyCombinedDesign::kToolPaint) {
            extension = ".pch";
        } else if (CUICEbyCombinedDesign::isStoneLayerType(type)) {
            extension = ".sch";
        }
        const std::string pattern = std::string("*") + extension;
        // Changed only when the pattern differs, so moving between layers of the same kind does
        // not throw the user back to the first chart.
        if (charts->getPattern() != pattern) {
            charts->setPattern(pattern);
            charts->setValue(0);
        }
    }
    // Choosing a chart above may have reloaded threads_, so it is checked again before front() is
    // used.
    if (threads_.empty()) return;
    const std::string chartBrand = threads_.front()->getBrand();
    // The layer's brand may be the start of the chart's: "Abc" matches a chart of "Abc Rayon", but
    // not the reverse. An empty brand is a prefix of any text, so the loaded chart then stays.
    bool matches = VER::equalsIgnoreCase(brand.c_str(), chartBrand.c_str()) || chartBrand.rfind(brand, 0) == 0;
    if (switchChart && charts && !matches) matches = charts->selectByName(brand + extension);
    if (matches) {
        // Searched only now because selectByName may have replaced the threads; an index found
        // earlier would belong to the old chart.
        selected_ = findThreadByCode(code);
        notifyObservers();
    }
}

void CUICEbyThreadBrand::CThreadList::onStopLayerChanged(int /*oldLayer*/, int /*newLayer*/) {
    followCurrentStopLayer(true);
}

// Selects the thread with the typed number but assigns nothing to the stop layer; setValue does
// that. For example 12.7 becomes "12", which finds a chart code written "0012". An unknown number
// selects none.
void CUICEbyThreadBrand::CThreadList::onNumberEntered(float number) {
    // The upper bound is exclusive because 2^31 does not fit in int32_t, and casting a float
    // outside the range is undefined.
    const bool inRange = std::isfinite(number) && number >= -2147483648.0f && number < 2147483648.0f;
    if (inRange) {
        char text[16];
        std::snprintf(text, sizeof text, "%d", static_cast<int32_t>(number));
        selected_ = findThreadByCode(text);
    } else {
        selected_ = -1;
    }
    notifyObservers();
}

CUICEbyThreadBrand::CThreadList::CActionMapAllDesignStopLayers*
CUICEbyThreadBrand::CThreadList::createActionMapAllDesignStopLayers() {
    return new CActionMapAllDesignStopLayers(this);
}

// ---- CUICEbyThreadBrand

CUICEbyThreadBrand::CUICEbyThreadBrand(IUIEbyThreadDesign* design) : archive_(kChartArchive), design_(design) {}

CUICEbyThreadBrand::~CUICEbyThreadBrand() {
    if (threadList_) threadList_->release();
    if (chartList_) {
        chartList_->removeObserver(this);
        chartList_->release();
    }
}

// The order matters: modelChanged ignores notifications until both lists exist, so the first chart
// is chosen only after the thread list is made and can receive it.
bool CUICEbyThreadBrand::create() {
    chartList_ = new UICUtil::CUIModelFileContainer(archive_, "*.tch");
    chartList_->retain();
    chartList_->addObserver(this);
    threadList_ = new CThreadList(this);
    threadList_->retain();
    chartList_->setValue(0);
    return container().create();
}

void CUICEbyThreadBrand::deinitialize(UICI::CUIConfirmationTokenRef token) { container().deinitialize(token); }

void CUICEbyThreadBrand::initialize(UICI::CUIConfirmationTokenRef token) { container().initialize(token); }

// Ends with delete this, so the object must come from new and must not be touched afterwards.
// Setting both pointers to null keeps the destructor from releasing the lists a second time.
void CUICEbyThreadBrand::terminate() {
    if (threadList_) {
        threadList_->release();
        threadList_ = nullptr;
    }
    if (chartList_) {
        chartList_->removeObserver(this);
        chartList_->release();
        chartList_ = nullptr;
    }
    container().terminate();
    delete this;
}

bool CUICEbyThreadBrand::attachThread(OMThread* thread) { return container().attachThread(thread); }

void CUICEbyThreadBrand::start() { container().start(); }

// Loads the chart now selected. With no path the stream stays null and the list keeps its threads;
// otherwise the stream is held here until load has read it.
void CUICEbyThreadBrand::modelChanged() {
    if (!chartList_ || !threadList_) return;
    const std::string path = chartList_->selectedPath();
    MMU::CGenericRcPtr<FSAI::IReader> stream;
    if (!path.empty()) stream = SERI::IFileContainer::CFactory::getInstance().open(path);
    threadList_->load(stream.get());
}

}  // namespace UICEby
