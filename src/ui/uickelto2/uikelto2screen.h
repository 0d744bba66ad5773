#pragma once
// Where the product's screens and windows go: the current window manager's root
// window, or the presentation manager while there is no UI host.
namespace peg {
class PegThing;
}

namespace UICKelto2 {

peg::PegThing* screenRoot();

}  // namespace UICKelto2
