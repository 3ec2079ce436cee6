#pragma once

#include "synth/params/ParamPhantomBase.h"

#include <cstdint>

namespace mppi
{
class MidiModParam;
}

// Per-voice copy of an oscillator's sync speed: every modulation is weighted
// by the speed curve of its amount, g(a) = (256^a - 1) / 255, so small amounts
// move the speed finely; the result stays within -4..4.
class ParamPhantomSyncSpd : public ParamPhantomBase
{
public:
	~ParamPhantomSyncSpd() override = default;

	// The curve, with a negative amount's sign moved onto its input.
	static double weigh(double amount, double input);

private:
	// Checks once that the master is MIDI-modulatable; otherwise no MIDI
	// modulation is read.
	void set_master_param_post() override;
	double compute_val(float base, float lfo, float env) const override;

	// weigh's curve of an amount, kept for the next tick: an amount stays
	// while its input moves at every tick. bits: the amount's, as a float.
	class Curve
	{
	public:
		double weigh(double amount, double input);
	private:
		static constexpr uint64_t NONE = 0x7FF0000000000001ull;
		uint64_t _bits = NONE;
		bool _neg_flag = false;
		double _scale = 0;
	};
	enum CurveIndex
	{
		CurveIndex_MIDI = 0,
		CurveIndex_LFO,
		CurveIndex_ENV,

		CurveIndex_NBR_ELT
	};

	mppi::MidiModParam const* _midi_param_ptr = nullptr;
	mutable Curve _curve_arr[CurveIndex_NBR_ELT];
};
