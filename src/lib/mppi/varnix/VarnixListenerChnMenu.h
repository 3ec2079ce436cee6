#pragma once

#include "mppi/varnix/VarnixMenuItemListener.h"

namespace mppi
{

class VarnixListenerChn;

// An item of the Varnix channel menu; its value is a channel, -1 for Omni.
using VarnixListenerChnMenu = VarnixMenuItemListener<VarnixListenerChn, double>;

}  // namespace mppi
