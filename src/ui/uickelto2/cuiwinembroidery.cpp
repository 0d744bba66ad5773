#include "uickelto2/cuiwinembroidery.h"

#include <cstring>

#include "fatal/assertionfailed.h"
#include "peg/pegconstants.h"
#include "peg/pegkit.h"
#include "peg/pegmessagequeue.h"
#include "peg/pegpresentationmanager.h"
#include "uiceby/cuicebycontrol.h"
#include "uiceby/cuicebycontrolmodels.h"
#include "uickelto2/uikelto2ebytables.h"
#include "uickelto2/uikelto2sewlook.h"
#include "uif/cuifactionbutton.h"
#include "uif/cuifactionselectvalue.h"
#include "uif/cuifbargraph.h"
#include "uif/cuifcarddeck.h"
#include "uif/cuifdefaultvaluemodel.h"
#include "uif/cuiffader.h"
#include "uif/cuifhtmlpanel.h"
#include "uif/cuiflist.h"
#include "uif/cuifloadablebitmapprovider.h"
#include "uif/cuifpanel.h"
#include "uif/cuifvaluebutton.h"
#include "uif/iuifbitmapstreamfactory.h"

namespace UICKelto2 {

namespace {

UICEby::CUICEbyApp& checkedOwner(UICEby::CUICEbyApp* owner) {
    TQX_CHECK_AS(owner != nullptr, "uickelto2/cuiwinembroidery");
    return *owner;
}

// The index of the name in a table whose indices `order` lists in the names' order; -1 when
// absent.
template <typename NameOf>
int32_t find(const char* name, const uint16_t* order, int32_t count, NameOf nameOf) {
    if (name == nullptr) return -1;
    int32_t low = 0;
    int32_t high = count - 1;
    while (low <= high) {
        const int32_t middle = (low + high) / 2;
        const int32_t index = order[middle];
        const int32_t c = std::strcmp(nameOf(index), name);
        if (c == 0) return index;
        if (c < 0)
            low = middle + 1;
        else
            high = middle - 1;
    }
    return -1;
}

constexpr uint16_t kEbyContainerStatus = 0x8000;

UIF::CUIFValueModel* ebyValueModel(UIF::CUIFPresentationModel* model) {
    if (model == nullptr) return nullptr;
    auto* value = dynamic_cast<UIF::CUIFValueModel*>(model);
    TQX_CHECK_AS(value != nullptr, "uickelto2/cuiwinembroidery");
    return value;
}

}  // namespace

CUIWinEmbroidery::CUIWinEmbroidery(UICEby::CUICEbyApp* owner) : CUICEbyWinMain(checkedOwner(owner)), owner_(owner) {}

CUIWinEmbroidery::~CUIWinEmbroidery() = default;

CUIWinEmbroidery& CUIWinEmbroidery::releaseWidgets() {
    if (root_ == nullptr) return *this;
    root_->invalidate(false);
    UIF::CUIFPanel* root = root_;
    root_ = nullptr;
    built_.clear();
    peg::PegThing::destroy(root);
    return *this;
}

void CUIWinEmbroidery::createWidgets(peg::PegThing* manager) {
    if (root_ != nullptr) {
        if (peg::PegMessageQueue* queue = peg::getPegMessageQueue()) {
            peg::PegMessage redraw;
            redraw.type = peg::kMsgDraw;
            redraw.target = peg::getPresentationManager();
            queue->push(redraw);
        }
        return;
    }
    if (manager == nullptr) return;  // no screen to show it on
    built_.assign(kEbyNodeCount, nullptr);
    UIF::CUIFWidget* root = makeWidget(0);
    buildChildren(0);
    addNavigation();
    root_ = dynamic_cast<UIF::CUIFPanel*>(root);
    TQX_CHECK_AS(root_ != nullptr, "uickelto2/cuiwinembroidery");
    manager->add(root_, true);
}

UIF::CUIFWidget* CUIWinEmbroidery::widgetNamed(const char* name) const {
    for (size_t i = 0; name != nullptr && i < built_.size(); ++i)
        if (std::strcmp(kEbyNodes[i].name, name) == 0) return built_[i];
    return nullptr;
}

UIF::CUIFPresentationModel* CUIWinEmbroidery::modelOf(int32_t index) {
    switch (kEbyNodes[index].model) {
        case EbyModel::kNone:
            return nullptr;
        case EbyModel::kModelValue:
            return getModelValue();
        case EbyModel::kBackgroundImage: {
            UIF::IUIFBitmapStreamFactory* factory = UIF::getBitmapStreamFactory();
            return factory != nullptr ? factory->backgroundImageModel() : nullptr;
        }
        case EbyModel::kTutorialIsActive:
            return getControl() != nullptr ? getControl()->getTutorialIsActiveModel() : nullptr;
        case EbyModel::kOwnFader:
            return new UIF::CUIFFader::CModel(new UIF::CUIFDefaultValueModel);
        case EbyModel::kControl:
            return getControl();
    }
    return nullptr;
}

// The creation protocol: construct, status, help id and style name, look, settings, the deck's
// upper bound; the children and the attachment follow in buildChildren.
UIF::CUIFWidget* CUIWinEmbroidery::makeWidget(int32_t index) {
    const EbyNode& n = kEbyNodes[index];
    UIF::CUIFPresentationModel* model = modelOf(index);
    UIF::CUIFWidget* widget = nullptr;
    switch (n.kind) {
        case SewWidgetKind::kPanel:
            widget = model != nullptr ? new UIF::CUIFPanel(n.x, n.y, n.width, n.height, model, 0, 0)
                                      : new UIF::CUIFPanel(n.x, n.y, n.width, n.height, 0, 0);
            break;
        case SewWidgetKind::kCardDeck: {
            UIF::CUIFValueModel* value = ebyValueModel(model);
            widget = value != nullptr ? new UIF::CUIFCardDeck(n.x, n.y, n.width, n.height, value, 0, 0)
                                      : new UIF::CUIFCardDeck(n.x, n.y, n.width, n.height, 0, 0);
            break;
        }
        case SewWidgetKind::kActionButton:
            widget = model != nullptr ? new UIF::CUIFActionButton(n.x, n.y, n.width, n.height, model, 0, 0)
                                      : new UIF::CUIFActionButton(n.x, n.y, n.width, n.height, 0, 0);
            break;
        case SewWidgetKind::kValueButton:
            widget = new UIF::CUIFValueButton(n.x, n.y, n.width, n.height, ebyValueModel(model), 0, 0);
            break;
        case SewWidgetKind::kList:
            widget = new UIF::CUIFList(n.x, n.y, n.width, n.height, ebyValueModel(model), 0, 0);
            break;
        case SewWidgetKind::kBarGraph:
            widget = new UIF::CUIFBarGraph(n.x, n.y, n.width, n.height, ebyValueModel(model), 0, 0);
            break;
        case SewWidgetKind::kHtmlPanel:
            widget = new UIF::CUIFHTMLPanel(n.x, n.y, n.width, n.height, 0, 0);
            break;
    }
    if (n.container) widget->addStatus(kEbyContainerStatus);
    if (n.help != nullptr) widget->setHelpId(n.help);
    if (n.style != nullptr) widget->setStyleName(n.style);
    applyLook(widget, n.look);
    if (n.hasValue) widget->setIntValue(n.value);
    if (auto* deck = dynamic_cast<UIF::CUIFCardDeck*>(widget)) {
        deck->setSelectionMode(n.selectionMode);
        deck->model()->setMaximum(deck->model()->minimum() + static_cast<float>(n.cards - 1));
    }
    built_[static_cast<size_t>(index)] = widget;
    return widget;
}

int32_t CUIWinEmbroidery::buildChildren(int32_t index) {
    int32_t next = index + 1;
    while (next < kEbyNodeCount && kEbyNodes[next].parent == index) {
        const int32_t child = next;
        UIF::CUIFWidget* widget = makeWidget(child);
        next = buildChildren(child);
        if (auto* deck = dynamic_cast<UIF::CUIFCardDeck*>(built_[static_cast<size_t>(index)]))
            deck->addCard(widget);
        else
            built_[static_cast<size_t>(index)]->add(widget, true);
    }
    return next;
}

// The select-card actions, once every deck exists: each on the deck's minimum read now.
void CUIWinEmbroidery::addNavigation() {
    for (int32_t i = 0; i < kEbyNodeCount; ++i) {
        const EbyNode& n = kEbyNodes[i];
        for (uint16_t a = n.firstAction; a < n.firstAction + n.actionCount; ++a) {
            auto* deck = dynamic_cast<UIF::CUIFCardDeck*>(built_[static_cast<size_t>(kEbyActions[a].deck)]);
            TQX_CHECK_AS(deck != nullptr, "uickelto2/cuiwinembroidery");
            UIF::CUIFValueModel* model = deck->model();
            built_[static_cast<size_t>(i)]->addAction(
                new UIF::CUIFActionSelectValue(model, model->minimum() + static_cast<float>(kEbyActions[a].card)));
        }
    }
}

UIF::CUIFStreamedBitmapProvider* CUIWinEmbroidery::bitmapAt(int32_t index) {
    if (index < 0 || index >= kEbyBitmapCount) return nullptr;
    UIF::CUIFLoadableBitmapProvider* provider = UIF::getStreamedBitmap(kEbyBitmapNames[index]);
    if (!kEbyBitmapOpaque[index]) provider->setTransparentColor(255, 255, 255);
    return provider;
}

int32_t CUIWinEmbroidery::bitmapIndex(const char* name) {
    return find(name, kEbyBitmapByName, kEbyBitmapCount, [](int32_t i) { return kEbyBitmapNames[i]; });
}

UIF::CUIFStreamedBitmapProvider* CUIWinEmbroidery::bitmap(const char* name) { return bitmapAt(bitmapIndex(name)); }

int32_t CUIWinEmbroidery::lookIndex(const char* name) {
    return find(name, kEbyLookByName, kEbyLookCount, [](int32_t i) { return kEbyLookRows[i].name; });
}

void CUIWinEmbroidery::applyLook(UIF::CUIFWidget* widget, int32_t look) {
    TQX_CHECK(widget != nullptr && look >= 0 && look < kEbyLookCount);
    UICKelto2::applyLook(widget, kEbyLookItems, kEbyLookRows[look], bitmapAt);
}

}  // namespace UICKelto2
