#include "uickelto2/cuiwinproductscreen.h"

#include "fatal/assertionfailed.h"
#include "peg/pegthing.h"
#include "uickelto2/uikelto2looks.h"
#include "uif/cuifalignment.h"
#include "uif/cuifcolor.h"
#include "uif/cuifpanel.h"
#include "uif/cuifsimpletextprovider.h"
#include "uif/cuiftextdescriptor.h"
#include "uif/cuifvisualaspect.h"
#include "uif/iuifbitmapstreamfactory.h"
#include "uif/iuiffontprovider.h"

namespace UICKelto2 {

namespace {
constexpr int16_t kWidth = 800;
constexpr int16_t kHeight = 480;
}  // namespace

CUIWinProductScreen::CUIWinProductScreen(UICI::IUISubApp* subApp, const char* caption)
    : subApp_(subApp), caption_(caption) {
    TQX_CHECK(subApp != nullptr);
}

CUIWinProductScreen::~CUIWinProductScreen() { close(); }

void CUIWinProductScreen::show(peg::PegThing* parent) {
    if (root_ != nullptr || parent == nullptr) return;
    UIF::IUIFBitmapStreamFactory* factory = UIF::getBitmapStreamFactory();
    UIF::CUIFPresentationModel* background = factory != nullptr ? factory->backgroundImageModel() : nullptr;
    root_ = background != nullptr ? new UIF::CUIFPanel(0, 0, kWidth, kHeight, background, 0, 0)
                                  : new UIF::CUIFPanel(0, 0, kWidth, kHeight, 0, 0);
    root_->addStatus(kContainer);
    UIF::CUIFVisualAspect* look = root_->visualAspect(0);
    look->frameKind() = UIF::CUIFVisualAspect::kFrameNone;
    // Under the skin's background image, or alone while there is none.
    fill(look, {228, 236, 244});
    look->text()->set(new UIF::CUIFSimpleTextProvider(caption_, false), UIF::CUIFAlignment(1, 0, 1, 0, 1),
                      UIF::CUIFColor(0, 0, 0, 255), UIF::getFont(3));
    parent->add(root_);
}

void CUIWinProductScreen::close() {
    if (root_ == nullptr) return;
    UIF::CUIFPanel* root = root_;
    root_ = nullptr;
    peg::PegThing::destroy(root);
}

}  // namespace UICKelto2
