/*
 * Turns VELKOR_VERSION, which must be defined at compile time, into a string.
 */
#include "common/settings.h"

namespace common {

std::string appVersion() {
    return VELKOR_VERSION;
}

}  // namespace common
