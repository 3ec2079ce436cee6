/*
 * Implements the decibel-labelled gain scale, with the text handled by print_db and scan_db. The
 * bodies live here, so each further G needs its own instantiation at the end, matched by an extern
 * declaration in the header.
 */
#include "jx_lib/ParamVolumeMixin.h"

#include "basic/str_fnc.h"
#include "jx_lib/param_txt.h"

#include <cmath>

namespace jx_lib
{

namespace
{

constexpr double ln_1000 = 6.907755278982138;

}  // namespace

template <int G>
double ParamVolumeMixin<G>::conv_n_to_d(float norm)
{
	// For G = 10 and norm 0.5: 10 x (31.62 - 1) / 999 = 0.3065, about -10.3 dB.
	return G * (std::exp(norm * ln_1000) - 1) / 999;
}

template <int G>
float ParamVolumeMixin<G>::conv_d_to_n(double val)
{
	return float(std::log(999 * val / G + 1) / ln_1000);
}

template <int G>
void ParamVolumeMixin<G>::get_unit(char* buf, long len) const
{
	basic::strncpy_0(buf, "dB", len);
}

template <int G>
void ParamVolumeMixin<G>::do_print_val(char* buf, long len, double val) const
{
	print_db(buf, len, val, true);
}

template <int G>
double ParamVolumeMixin<G>::do_scan_val(const char* txt, bool& ok) const
{
	// A typed 30 dB would be a gain of 31.6 and is clamped to G.
	return scan_db(txt, ok, 0, G, true);
}

template class ParamVolumeMixin<10>;

}  // namespace jx_lib
