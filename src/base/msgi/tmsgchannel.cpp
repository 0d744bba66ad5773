/*
 * Holds the instantiation definitions behind the header's extern template lines; an extern line
 * without its twin here can leave undefined symbols at link time.
 */
#include "msgi/tmsgchannel.h"

namespace MSGI {

template class TMsgChannel<NoKey, NoValue, false>;
template class TMsgChannel<NoKey, bool, false>;
template class TMsgChannel<NoKey, int32_t, false>;
template class TMsgChannel<NoKey, std::pair<int32_t, int32_t>, false>;
template class TMsgChannel<int32_t, NoValue, true>;
template class TMsgChannel<int32_t, bool, false>;
template class TMsgChannel<int32_t, bool, true>;
template class TMsgChannel<std::string, NoValue, true>;

}  // namespace MSGI
