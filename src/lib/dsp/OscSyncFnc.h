#pragma once

#include "basic/FixedPoint.h"

#include <algorithm>
#include <cstdint>

namespace dsp
{

// Arithmetic shared by the synchronised sample oscillators.
class OscSyncFnc
{
public:
	// Master period in output samples, 2^((base - pitch) / 65536 + 1), from the
	// oscillators' fixed-point exponential (EXP2 returns 2^(f/65536) x 2^31).
	// The octave shift is held to what a 64-bit period can carry: pitches beyond
	// the owner's two-octave limit give a period of 0.5, never 0.
	template <class EXP2>
	static basic::FixedPoint compute_period(int32_t master_base_pitch, int32_t master_pitch, EXP2 exp2_fix)
	{
		const int32_t d = int32_t(uint32_t(master_base_pitch) - uint32_t(master_pitch));
		const uint32_t m = exp2_fix(uint32_t(d) & 0xFFFF);
		const int shift = std::clamp((d >> 16) + 2, 0, 30);
		return basic::FixedPoint::from_raw(int64_t(m)) << shift;
	}

	// Whole samples until the countdown runs out: ceiling of the 32.32 value.
	static int64_t ceil_countdown(basic::FixedPoint countdown)
	{
		return (countdown.get_raw() + 0xFFFFFFFFLL) >> 32;
	}

	// Head travel from the next output sample back to the restart instant
	// (countdown <= 0 at a restart, so x <= 0), in samples of the head's level,
	// in single precision; and the same as a fixed-point offset.
	static float compute_restart_x(basic::FixedPoint countdown, basic::FixedPoint slave_step)
	{
		return countdown.get_val_flt() * slave_step.get_val_flt();
	}
	static basic::FixedPoint to_offset(float x)
	{
		return basic::FixedPoint::from_double(double(x));
	}

	// Position moved by nbr_spl times a speed, as one 64-bit sum.
	static basic::FixedPoint advance(basic::FixedPoint pos, basic::FixedPoint speed, int64_t nbr_spl)
	{
		return basic::FixedPoint::from_raw(int64_t(uint64_t(pos.get_raw()) + uint64_t(speed.get_raw()) * uint64_t(nbr_spl)));
	}
};

}  // namespace dsp
