#pragma once

#include "dsp/BiquadS.h"

#include <bit>
#include <cstdint>

namespace dsp
{

// Two-pole filter of four types whose response at the cutoff is always _reso:
// the Q of the low- and high-pass, the peak gain of the resonator and band-pass
// (whose bandwidth is set by _q). The setters store only; update_eq() designs
// and transforms. Rate and cutoff are those of BiquadS.
class Filter2p : public BiquadS
{
public:
	enum Type
	{
		Type_LOW_PASS = 0,
		Type_HIGH_PASS,
		Type_RESONATOR,
		Type_BAND_PASS,

		Type_NBR_ELT
	};

	static const char* const TYPE_NAME_0[Type_NBR_ELT];

	// Resonator with both values 1: flat.
	Filter2p();

	void set_type(Type t) { _type = t; }
	Type get_type() const { return _type; }
	void set_reso(float r) { _reso = r; }
	float get_reso() const { return _reso; }
	void set_q(float q) { _q = q; }
	float get_q() const { return _q; }

	void update_eq();
	// update_eq would give the coefficients of other: a known type and the
	// same settings, bit for bit (0 and -0 design apart).
	bool has_design_of(Filter2p const& other) const
	{
		return _type >= 0 && _type < Type_NBR_ELT && _type == other._type
			&& same_bits(_reso, other._reso) && same_bits(_q, other._q)
			&& same_bits(_freq, other._freq) && same_bits(_sample_freq, other._sample_freq);
	}
	// Another filter's settings and coefficients; the histories stay.
	void copy_design(Filter2p const& other)
	{
		copy_eq(other);
		_type = other._type;
		_reso = other._reso;
		_q = other._q;
	}

private:
	static bool same_bits(float a, float b) { return std::bit_cast<uint32_t>(a) == std::bit_cast<uint32_t>(b); }

	Type _type = Type_RESONATOR;
	float _reso = 1;
	float _q = 1;
};

}  // namespace dsp
