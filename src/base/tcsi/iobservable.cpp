#include "tcsi/iobservable.h"

namespace TCSI {

IObservable::~IObservable() = default;

}  // namespace TCSI
