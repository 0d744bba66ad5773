#pragma once
// Whether the product's embroidery screen runs: false at start, set once (never cleared) by the
// product's embroidery sub-application when it initialises. It selects the product's texts and
// colours of the stop-layer and thread models, the delete rule of the combined design, the look
// of the thread items and the skipped confirmation of a finished layer.
namespace UICEby {

extern bool gEbyProductLayout;

}  // namespace UICEby
