// End requests on Windows: a screen-saver host there ends a saver by closing
// its window, so there is nothing to watch.

#include "end_requests.h"

namespace velmora {

int EndRequestDescriptor() { return -1; }

void EndAtOnceOnRequest(bool) {}

void EndByRequestSignal() {}

}  // namespace velmora
