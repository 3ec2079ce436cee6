#pragma once

#include "mppi/varnix/VarnixMenuItemListener.h"

namespace mppi
{

class VarnixListenerSens;

// An item of the Varnix sensitivity menu; its value is a sensitivity, 0 to 1.
using VarnixListenerSensMenu = VarnixMenuItemListener<VarnixListenerSens, double>;

}  // namespace mppi
