#pragma once

#include "dsp/KernelIsa.h"

namespace dsp
{

class EnvFollowerBase;

// Second-order section, direct form I, single precision.
// Coefficients are written by the owner (set_z_eq) or designed by BiquadS.
// A coefficient change takes effect at the next sample; histories carry over.
// Blocks are processed two samples at a time with the histories in registers.
// dst and src may be the same buffer. Zero-length blocks do nothing.
class Biquad
{
public:
	Biquad() = default;

	void set_z_eq(const float b[3], const float a[3]);
	void get_z_eq(float b[3], float a[3]) const;

	void clear_buffers();
	void set_mem_dc(float val);
	// Inline: filters clip after every block.
	void clip_memory(float lim)
	{
		for (float& y : _mem_y)
		{
			if (y > lim)
			{
				y = lim;
			}
			else if (y < -lim)
			{
				y = -lim;
			}
		}
	}
	bool check_denormal() const;
	void kill_denormal();

	void process_block(float dst[], const float src[], long nbr_spl);
	void process_block(float data[], long nbr_spl);
	// Two filters, each on its own buffer in place, run side by side: the same
	// result as process_block() on each, bit for bit.
	static void process_block_2ch(Biquad& f0, float data0[], Biquad& f1, float data1[], long nbr_spl);
	// Up to MAX_LANES filters, each on its own buffer in place, one per lane
	// of a vector: the same result as process_block() on each, bit for bit.
	// The buffers must not overlap.
	static constexpr int MAX_LANES = 8;
	static void process_block_lanes(Biquad* const f_arr[], float* const data_arr[], int nbr, long nbr_spl);
	// The coefficients and histories (newest first) of up to MAX_LANES
	// filters, kept in lanes from block to block: a block loads and stores
	// them as vectors instead of gathering and scattering filters. A lane
	// nobody holds passes its input.
	class LaneState
	{
	public:
		LaneState();
		// A filter's coefficients and histories into lane k, or its
		// coefficients only.
		void put(int k, Biquad const& f);
		// Inline: a voice filter's redesign puts its coefficients.
		void put_eq(int k, Biquad const& f)
		{
			_b0[k] = f._b[0];
			_b1[k] = f._b[1];
			_b2[k] = f._b[2];
			_a1[k] = f._a[1];
			_a2[k] = f._a[2];
		}
		// Lane k's histories back into f, as process_block would leave them;
		// the lane then passes its input.
		void take(int k, Biquad& f);

		alignas(32) float _b0[MAX_LANES];
		alignas(32) float _b1[MAX_LANES];
		alignas(32) float _b2[MAX_LANES];
		alignas(32) float _a1[MAX_LANES];
		alignas(32) float _a2[MAX_LANES];
		alignas(32) float _x1[MAX_LANES];
		alignas(32) float _x2[MAX_LANES];
		alignas(32) float _y1[MAX_LANES];
		alignas(32) float _y2[MAX_LANES];

	private:
		void park(int k);
	};
	// process_block_lanes on the filters of the first nbr lanes of st, each on
	// its buffer in place, the same bits; the other lanes' state is left to
	// no one.
	static void process_block_lanes(LaneState& st, float* const data_arr[], int nbr, long nbr_spl);

	// Output added into dst; the history keeps the filter's own output.
	void process_block_mix(float dst[], const float src[], long nbr_spl);
	void process_block_mix(float data[], long nbr_spl);

	// Injects ANTI_DENORMAL on the first sample of each processed pair, so the
	// result depends on how a stream is cut into blocks.
	void process_block_nd(float dst[], const float src[], long nbr_spl);
	void process_block_nd(float data[], long nbr_spl);

	// Cubic soft saturation y - y^3 / (6 c^2) inside the feedback loop. Not
	// clamped past its turning point at |y| = sqrt(2) * c: louder outputs fold
	// back toward 0.
	void process_block_clip(float dst[], const float src[], long nbr_spl, float clip_lvl);
	void process_block_clip(float data[], long nbr_spl, float clip_lvl);

	// Output divided by an envelope of |lvl_mul * y| inside the loop whenever
	// that envelope exceeds 1, holding the output near 1 / lvl_mul.
	void process_block_limit(float dst[], const float src[], long nbr_spl, EnvFollowerBase& env, float lvl_mul);
	void process_block_limit(float data[], long nbr_spl, EnvFollowerBase& env, float lvl_mul);

protected:
	// One run of floats, the histories last: the lanes take a filter's
	// coefficients and histories in two vector loads (the kernel checks the
	// layout).
	float _b[3] = { 1, 0, 0 };
	float _a[3] = { 1, 0, 0 };   // _a[0] is always 1 and never read
	// Slot _mem_pos holds x(n-1) and y(n-1), the other slot x(n-2) and y(n-2).
	float _mem_x[2] = { 0, 0 };
	float _mem_y[2] = { 0, 0 };
	int _mem_pos = 0;

private:
	friend class Biquad2chStep;
	friend class OnePole;
	friend class SectionChain;
	friend class DcBiquad2ch;

	template <class V>
	void process_block_tpl(float dst[], const float src[], long nbr_spl, V& variant);
	long run_plain_4(float dst[], const float src[], long pos, long nbr_spl, float& x1, float& x2, float& y1, float& y2) const;
	// The body of run_plain_4, and its copy compiled for AVX2 (the same
	// operations, fewer register copies): the same bits.
	long run_plain_4_body(float dst[], const float src[], long pos, long nbr_spl, float& x1, float& x2, float& y1, float& y2) const;
	PLX_TARGET_AVX2 long run_plain_4_avx2(float dst[], const float src[], long pos, long nbr_spl, float& x1, float& x2, float& y1, float& y2) const;
	static inline void run_2ch(Biquad& f0, float data0[], Biquad& f1, float data1[], long nbr_spl);
	// The same code for AVX2 (three-operand forms, fewer copies).
	PLX_TARGET_AVX2 static void process_block_2ch_avx2(Biquad& f0, float data0[], Biquad& f1, float data1[], long nbr_spl);
	PLX_TARGET_AVX2 static void process_block_lanes_avx2(Biquad* const f_arr[], float* const data_arr[], int nbr, long nbr_spl);
	PLX_TARGET_AVX2 static void process_block_lanes_avx2(LaneState& st, float* const data_arr[], int nbr, long nbr_spl);
	// Each lane through a filter of its own.
	static void process_block_lanes_each(LaneState& st, float* const data_arr[], int nbr, long nbr_spl);
	// Histories newest first, whatever the slot order, and back. Inline:
	// the lanes take them for every filter in every block.
	void get_hist(float& x1, float& x2, float& y1, float& y2) const
	{
		const int n = _mem_pos;
		x1 = _mem_x[n];
		x2 = _mem_x[1 - n];
		y1 = _mem_y[n];
		y2 = _mem_y[1 - n];
	}
	void set_hist(float x1, float x2, float y1, float y2)
	{
		_mem_x[0] = x1;
		_mem_x[1] = x2;
		_mem_y[0] = y1;
		_mem_y[1] = y2;
		_mem_pos = 0;
	}
};

}  // namespace dsp
