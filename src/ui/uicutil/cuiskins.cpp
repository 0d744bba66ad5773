#include "uicutil/cuiskins.h"

#include <optional>

#include "pari/cmsgparparameterchanged.h"
#include "pari/cparaminfo.h"
#include "pari/cvariant.h"

namespace UICUtil {

namespace {

// The announced GUI style, when it has a value.
std::optional<int32_t> currentStyle() {
    const MMU::CRcPtrConst<PARI::CParameter> style =
        PARI::CMsgPARParameterChanged::getCurrentParameter(PARI::CParamInfo::getId("TQX_GUI_STYLE"));
    if (style.isNull() || style->isValueNull(PARI::CParameter::TEMP, true)) return std::nullopt;
    const PARI::CVariant* value = style->getValue(PARI::CParameter::TEMP, true);
    if (!value) return std::nullopt;
    return value->asLong();
}

int32_t atLeastOne(int32_t n) { return n <= 0 ? 1 : n; }

}  // namespace

int32_t CUISkins::themeFromStyle(int32_t style) { return atLeastOne(style / 100); }

int32_t CUISkins::textureFromStyle(int32_t style) { return atLeastOne(style % 100); }

int32_t CUISkins::styleWithTheme(int32_t theme) {
    const std::optional<int32_t> style = currentStyle();
    return style ? theme * 100 + textureFromStyle(*style) : 1;
}

int32_t CUISkins::styleWithTexture(int32_t texture) {
    const std::optional<int32_t> style = currentStyle();
    return style ? themeFromStyle(*style) * 100 + texture : 1;
}

}  // namespace UICUtil
