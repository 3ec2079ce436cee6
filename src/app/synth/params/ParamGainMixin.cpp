/*
 * Implements a gain curve that is exponential but shifted to reach true zero, with its inverse and
 * its decibel text.
 */
#include "synth/params/ParamGainMixin.h"

#include "basic/str_fnc.h"
#include "jx_lib/param_txt.h"

#include <cmath>

namespace
{

constexpr double ln_2 = 0.6931471805599453;

}  // namespace

template <int G, int K>
double ParamGainMixin<G, K>::conv_n_to_d(float norm)
{
	const double l = K * ln_2;
	// Subtracting 1 makes n = 0 exact silence and the divisor makes n = 1 give G. For <4, 8>, n =
	// 0.5 gives 4 x 15 / 255, about 0.235.
	return G * (std::exp(l * norm) - 1) / (std::exp(l) - 1);
}

template <int G, int K>
float ParamGainMixin<G, K>::conv_d_to_n(double val)
{
	// Undoes conv_n_to_d: for <4, 8> a gain of 1 gives log2(64.75) / 8 = 0.7521.
	const double l = K * ln_2;
	// The gain is taken in single precision, as programs store it.
	return float(std::log(double(float(val)) * (std::exp(l) - 1) / G + 1) / l);
}

template <int G, int K>
void ParamGainMixin<G, K>::get_unit(char* buf, long len) const
{
	basic::strncpy_0(buf, "dB", len);
}

template <int G, int K>
void ParamGainMixin<G, K>::do_print_val(char* buf, long len, double val) const
{
	jx_lib::print_db(buf, len, val, true);
}

template <int G, int K>
double ParamGainMixin<G, K>::do_scan_val(const char* txt, bool& ok) const
{
	return jx_lib::scan_db(txt, ok, 0, G, true);
}

template class ParamGainMixin<4, 8>;
