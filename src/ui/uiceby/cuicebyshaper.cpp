#include "uiceby/cuicebyshaper.h"

#include <cmath>

#include "fatal/assertionfailed.h"
#include "fsai/ifileenumerator.h"
#include "seri/ifilecontainer.h"
#include "uicutil/cuibitmapstreamfactory.h"
#include "uif/cuifstreamedbitmapprovider.h"

namespace UICEby {

namespace {

// Truncated toward zero; NaN and values beyond 32 bits are no index (-1).
int32_t shapeIndexOf(float value) {
    if (!std::isfinite(value) || std::fabs(value) >= 2147483520.0f) return -1;
    return static_cast<int32_t>(value);
}

CUICEbyShaper* gShaper = nullptr;

}  // namespace

CUICEbyShaper::CUICEbyShaper() {
    TQX_CHECK(gShaper == nullptr);
    gShaper = this;
}

CUICEbyShaper::~CUICEbyShaper() {
    if (gShaper == this) gShaper = nullptr;
}

CUICEbyShaper* CUICEbyShaper::getInstance() { return gShaper; }

CUICEbyShaper::CUIModelShapes::CFile::CFile(const std::string& path, const std::string& name)
    : name_(name), path_(path) {}

CUICEbyShaper::CUIModelShapes::CFile::~CFile() {
    if (active_) active_->release();
    if (normal_) normal_->release();
}

UIF::CUIFStreamedBitmapProvider* CUICEbyShaper::CUIModelShapes::CFile::picture(UIF::CUIFStreamedBitmapProvider*& held,
                                                                               const char* suffix) {
    if (held) return held;
    const size_t dot = path_.rfind('.');
    if (dot == std::string::npos) return nullptr;
    MMU::CGenericRcPtr<FSAI::IReader> reader =
        SERI::IFileContainer::CFactory::getInstance().open(path_.substr(0, dot) + suffix);
    if (reader.isNull()) return nullptr;
    held = new UIF::CUIFStreamedBitmapProvider();
    held->retain();
    held->setTransparentColor(0xFF, 0xFF, 0xFF);
    held->initFromReader(new UICUtil::CUIBitmapStreamFactory::CStreamReader(reader, "png"));
    return held;
}

UIF::IUIFBitmapProvider* CUICEbyShaper::CUIModelShapes::CFile::bitmap() {
    return isActive() ? picture(active_, "pressed.png") : picture(normal_, "normal.png");
}

CUICEbyShaper::CUIModelShapes::CUIModelShapes(const std::string& archive, const std::string& pattern)
    : archive_(archive), pattern_(pattern) {
    listShapes();
}

CUICEbyShaper::CUIModelShapes::~CUIModelShapes() { clearShapes(); }

void CUICEbyShaper::CUIModelShapes::clearShapes() {
    for (CFile* shape : shapes_) {
        shape->removeObserver(this);
        shape->release();
    }
    shapes_.clear();
    selected_ = -1;
}

void CUICEbyShaper::CUIModelShapes::listShapes() {
    clearShapes();
    MMU::CGenericRcPtr<SERI::IFileContainer> container =
        SERI::IFileContainer::CFactory::getInstance().openContainer(archive_);
    if (container.isNull()) return;
    FSAI::FileEnumeratorPtr entries = container->enumerate(pattern_);
    if (entries.isNull()) return;
    while (entries->isValid()) {
        const FSAI::CFileEntry entry = entries->next();
        auto* shape = new CFile(archive_ + "|" + entry.name, entry.name);
        shape->retain();
        shape->addObserver(this);
        shapes_.push_back(shape);
    }
}

UIF::CUIFPresentationModel* CUICEbyShaper::CUIModelShapes::modelForValue(float value) {
    const int32_t index = shapeIndexOf(value);
    if (index < 0 || static_cast<size_t>(index) >= shapes_.size()) return nullptr;
    return shapes_[static_cast<size_t>(index)];
}

void CUICEbyShaper::CUIModelShapes::setValue(float value) {
    selected_ = shapeIndexOf(value);
    notifyObservers();
}

CUICEbyShaper::CUIModelShapes::CFile* CUICEbyShaper::CUIModelShapes::getCurrentShape() const {
    if (selected_ < 0 || static_cast<size_t>(selected_) >= shapes_.size()) return nullptr;
    return shapes_[static_cast<size_t>(selected_)];
}

}  // namespace UICEby
