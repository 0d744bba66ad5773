#pragma once
// Whether the product layer's embroidery screen runs: false at start, set once
// by the product's embroidery sub-application when it initialises. It selects
// the product texts, colours and rules of the embroidery models.
namespace UICEby {

extern bool gEbyProductLayout;

}  // namespace UICEby
