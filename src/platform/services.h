#pragma once

#include "platform/device.h"
#include "platform/plugins.h"

namespace platform {

/// One of each: the desktop's, the driver's or a test's.
struct Services {
    Device& device;
    Ads& ads;
    Social& social;
    Share& share;
    Analytics& analytics;
};

}  // namespace platform
