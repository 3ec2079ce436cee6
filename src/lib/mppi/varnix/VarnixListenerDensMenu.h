#pragma once

#include "mppi/varnix/VarnixMenuItemListener.h"

namespace mppi
{

class VarnixDensMenuMgr;

// An item of the Varnix density menu; its value is a morph density.
using VarnixListenerDensMenu = VarnixMenuItemListener<VarnixDensMenuMgr, float>;

}  // namespace mppi
