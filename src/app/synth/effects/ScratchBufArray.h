#pragma once

#include "basic/Array.h"
#include "synth/effects/SubBlockSpan.h"

#include <cstdint>

// The engine's one set of scratch rows, shared by the synth core, the mix
// stage and the effect section, which hand the audio on from row to row.
// A sub-block is at most 64 samples, 128 while the synth core renders
// oversampled. The set starts on a 64-byte boundary, so every row (512 bytes)
// suits the aligned vector kernels.
class alignas(64) ScratchBufArray : public basic::Array<basic::Array<float, 128>, 13>
{
public:
	static constexpr int NBR_BUF = 13;
	static constexpr long MAX_LEN = 128;

	// Row roles. Several rows change role once the voices are rendered.
	enum Buf
	{
		// One voice's signals while it renders.
		Buf_OSC_1 = 0,
		Buf_OSC_2 = 1,
		Buf_SUB = 2,
		// Sums over the voices: "Bus1", "Bus2", "Sub" and the ring-modulation
		// bus "RM" (1 + sum s - prod (1 + s) over the voices' sub signals).
		Buf_BUS_1 = 3,
		Buf_BUS_2 = 4,
		Buf_BUS_SUB = 5,
		Buf_BUS_RM = 6,
		// The block's shared white noise (channels 0 and 1).
		Buf_NOISE_0 = 7,
		Buf_NOISE_1 = 8,
		// One voice's filtered noise.
		Buf_NOISE_FLT_0 = 9,
		Buf_NOISE_FLT_1 = 10,
		// Working rows of the later stages.
		Buf_WORK_0 = 11,
		Buf_WORK_1 = 12,

		// After the voices: the band inputs 1 to 4 ...
		Buf_BAND_IN_0 = 7,
		// ... and, after the effect section, the stereo output (0 alone in mono).
		Buf_OUT_L = 0,
		Buf_OUT_R = 1,

		// The four voice buses, in mix-stage order.
		Buf_VOICE_BUS_BEG = Buf_BUS_1,
		NBR_VOICE_BUS = 4
	};

	float* use_buf(int buf) { return (*this)[buf].data(); }
	float const* use_buf(int buf) const { return (*this)[buf].data(); }

	// Where the sub-block the rows hold stands in its span.
	SubBlockSpan& use_span() { return _span; }
	SubBlockSpan const& use_span() const { return _span; }

	// The band inputs hold, unchanged, what they held in the last sub-block,
	// which had this one's length: set by the mix stage, read by the bands.
	void set_band_in_repeat(bool flag) { _band_in_repeat_flag = flag; }
	bool is_band_in_repeat() const { return _band_in_repeat_flag; }
	// The band inputs hold a silence that repeats cell after cell of the
	// grid, the same in every part of one run of such parts: the run's
	// number, never 0; 0 for any other part. Set by the mix stage.
	void set_band_in_steady(uint32_t run) { _band_in_steady_run = run; }
	uint32_t get_band_in_steady() const { return _band_in_steady_run; }
	// In such a run the mix stage may leave the band inputs as they were,
	// for a section at rest: it then owes them (MixStage::pay_band_in).
	void set_band_in_owed(bool flag) { _band_in_owed_flag = flag; }
	bool is_band_in_owed() const { return _band_in_owed_flag; }
	// Band inputs (bit k for band k) mixed anew as they were in the last
	// sub-block, of the same length and place: from no bus, they hold the
	// same zeros and offsets. Set by the mix stage.
	void set_band_in_same_mask(uint32_t mask) { _band_in_same_mask = mask; }
	uint32_t get_band_in_same_mask() const { return _band_in_same_mask; }
	// Samples the effect section took, this sub-block's included: counted by
	// it, read by the bands.
	void count_fx_spl(long len) { _fx_spl += len; }
	int64_t get_fx_spl() const { return _fx_spl; }

private:
	SubBlockSpan _span;
	int64_t _fx_spl = 0;
	uint32_t _band_in_steady_run = 0;
	uint32_t _band_in_same_mask = 0;
	bool _band_in_repeat_flag = false;
	bool _band_in_owed_flag = false;
};
