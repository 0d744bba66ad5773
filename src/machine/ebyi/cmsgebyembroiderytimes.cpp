/*
 * Describes the two layer time lists as collections, design first and draft second.
 */
#include "ebyi/cmsgebyembroiderytimes.h"

namespace EBYI {

void CMsgEBYEmbroideryTimes::describeAttributes(SERI::ISerContext& context) {
    SERI::addCollection(context, "DesignLayerTimes", designLayerTimes_);
    SERI::addCollection(context, "DraftLayerTimes", draftLayerTimes_);
}

}  // namespace EBYI
