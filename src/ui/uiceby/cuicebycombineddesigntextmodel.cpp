#include "uiceby/cuicebycombineddesign.h"

#include "uiceby/uicebycombineddesignhelpers.h"

namespace UICEby {

template <size_t N>
CUICEbyCombinedDesign::CTextModel<N>::CTextModel(CUICEbyCombinedDesign* owner)
    : UIF::CUIFSimpleTextPresentationModel(text_, false), owner_(owner) {
    TQX_CHECK_OWNER(owner);
}

template class CUICEbyCombinedDesign::CTextModel<20>;
template class CUICEbyCombinedDesign::CTextModel<32>;
template class CUICEbyCombinedDesign::CTextModel<52>;

}  // namespace UICEby
