/*
 * Defaults the bundle's constructor and destructor; the manager is destroyed before the listener
 * and control.
 */
#pragma once

#include "mppi/editor/CtrlBundle.h"

namespace mppi
{

template <class CT, class MT, class LT>
CtrlBundle<CT, MT, LT>::CtrlBundle() = default;

template <class CT, class MT, class LT>
CtrlBundle<CT, MT, LT>::~CtrlBundle() = default;

}  // namespace mppi
