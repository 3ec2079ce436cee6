/*
 * Instantiates the two block layouts declared extern in the header, using the bodies from
 * RcMgr.hpp.
 */
#include "synth/panels/RcMgr.hpp"

template class RcMgr<1, 116, 2>;
template class RcMgr<652, 141, 4>;
