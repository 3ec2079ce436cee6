#pragma once

#include "dsp/InterpFncFiniteAsymAvx2.h"
#include "dsp/KernelIsa.h"
#include "dsp/OscSinCosEuler.h"

namespace dsp
{

// The set-up of a block of up to eight offset sines through one shaper, one
// sine a lane (InterpFncFiniteAsymAvx2::MeanStepsCross): each lane does the
// steps of one shaper's own set-up on its own values. A shaper keeps its
// block's state as two records of floats, loaded whole, one vector each.
class ShaperLaneSetup
{
public:
	static constexpr int NBR_LANES = InterpFncFiniteAsymAvx2::CROSS_LANES;
	static_assert(NBR_LANES == OscSinCosEulerBase::LANES);

	// A shaper's ramps and its phasor's constants, NBR_LANES floats: the
	// drive and level at the block's start, the shaped input half a sample
	// before it (NaN: taken from the phasor), the rotation by four samples,
	// the half step's cosine and sine, the gain that turns a sum of
	// neighbouring sines into the sine half a sample between them.
	enum Shape
	{
		Shape_DRIVE = 0,
		Shape_LEVEL,
		Shape_HALF_X,
		Shape_STEP_4_COS,
		Shape_STEP_4_SIN,
		Shape_COS_HALF,
		Shape_SIN_HALF,
		Shape_HALF_GAIN,

		Shape_NBR_ELT
	};
	static_assert(Shape_NBR_ELT == NBR_LANES, "one vector a shaper");

	// Its drive factor, its brightness and its level into the first
	// oscillator, new and at the block's start.
	enum Gain
	{
		Gain_BRIGHT = 0,
		Gain_BRIGHTNESS,
		Gain_AMP,
		Gain_AMP_OLD,

		Gain_NBR_ELT
	};

	// Where the block's ramps stand at its end: at their targets when
	// end_flag, else frac of the way; inv_len the block's 1 / length.
	class Ramp
	{
	public:
		bool _end_flag;
		float _frac;
		float _inv_len;
	};

#if defined(__x86_64__)
	// Lane k takes shape_arr[k] and gain_arr[k] (the spare lanes from nbr
	// on, lane 0's again) and the phasors already in ph: fills st's steps
	// and x0 and ph's four-step rotations, writes the drive and level ends
	// into the first nbr shapes, and the level's end into the gains of those
	// whose level holds and is too low to mix (for them, the mix is done).
	// Bit k of osc1_mask: lane k's drive follows the first oscillator.
	// Returns the lanes whose mix is still to run. AVX2 only: called where
	// KernelIsa::is_avx2().
	PLX_TARGET_AVX2 static unsigned int begin(
		InterpFncFiniteAsymAvx2::MeanStepsCross& st, OscSinCosEulerBase::Lanes& ph, float* const shape_arr[],
		float* const gain_arr[], unsigned int osc1_mask, int nbr, Ramp const& ramp, float offset
	);
#endif
};

}  // namespace dsp
