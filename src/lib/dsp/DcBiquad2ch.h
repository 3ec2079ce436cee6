#pragma once

#include "dsp/KernelIsa.h"
#include "dsp/StereoLevel.h"

namespace dsp
{

class Biquad;
class OnePole;

// Two channels of integer samples through a first-order section each, an
// optional 2 x 2 matrix, an optional row added into channel 0 and a biquad
// each, four frames at a time in one pass (eight with AVX2, on whole
// vectors): the recursions' waits overlap where separate passes would add
// them up. The same bits as
// OnePole::process_block_2ch_int, the matrix copy (l l2l + r r2l,
// l l2r + r r2r), channel 0 plus add times add_gain, then
// Biquad::process_block_2ch. Each dst row may lie over its src row.
// Given an amplifier, the biquads' output goes through it into the buses;
// the dst rows then hold nothing of use.
class DcBiquad2ch
{
public:
	// An envelope's section running over the whole block, in double as
	// EnvRCSection::render_decay makes it, e = float(state + offset) times
	// gain, then bus0 += y0 e and bus1 += y1 e; with a sub row, s = sub e,
	// bus_rm *= 1 + s (where bus_rm is given) and bus_sub += s. The state
	// after the block is written back.
	struct Amp
	{
		double _state = 0;
		double _offset = 0;
		double _coef = 1;
		float _gain = 1;
		float* _bus0 = nullptr;
		float* _bus1 = nullptr;
		// Null: no sub.
		const float* _sub = nullptr;
		float* _bus_sub = nullptr;
		// Null: no ring-modulation product.
		float* _bus_rm = nullptr;
	};

	struct Rows
	{
		const int* _src0 = nullptr;
		const int* _src1 = nullptr;
		float* _dst0 = nullptr;
		float* _dst1 = nullptr;
		// Null: nothing added.
		const float* _add = nullptr;
		float _add_gain = 0;
		float _scale0 = 1;
		float _scale1 = 1;
		// Null: no matrix.
		StereoLevel const* _mix = nullptr;
		// Null: out to dst0, dst1.
		Amp* _amp = nullptr;
	};

	static void process_block(OnePole& dc0, OnePole& dc1, Biquad& f0, Biquad& f1, Rows const& rows, long nbr_spl);

private:
	enum class Out
	{
		ROWS,
		AMP,
		AMP_SUB,
		AMP_SUB_RM
	};

	template <bool MIX, bool ADD, Out OUT>
	static inline void run(OnePole& dc0, OnePole& dc1, Biquad& f0, Biquad& f1, Rows const& rows, long nbr_spl);
	// Eight frames a pass on whole AVX2 vectors, then run for the rest.
	template <bool MIX, bool ADD, Out OUT>
	PLX_TARGET_AVX2 static void run_8(OnePole& dc0, OnePole& dc1, Biquad& f0, Biquad& f1, Rows const& rows, long nbr_spl);
	PLX_TARGET_AVX2 static void process_block_avx2(OnePole& dc0, OnePole& dc1, Biquad& f0, Biquad& f1, Rows const& rows, long nbr_spl);
	template <bool AVX2, Out OUT>
	static inline void run_mix(OnePole& dc0, OnePole& dc1, Biquad& f0, Biquad& f1, Rows const& rows, long nbr_spl);
	template <bool AVX2>
	static inline void run_any(OnePole& dc0, OnePole& dc1, Biquad& f0, Biquad& f1, Rows const& rows, long nbr_spl);
};

}  // namespace dsp
