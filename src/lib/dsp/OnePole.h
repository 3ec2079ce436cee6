#pragma once

#include "dsp/KernelIsa.h"

namespace dsp
{

class Biquad;

// One or two biquads on float buffers, run as one group.
struct BiquadLanes
{
	// Each biquad alone.
	void process_block(long nbr_spl) const;

	int nbr = 0;
	Biquad* filter_arr[2] = {};
	float* dst_arr[2] = {};
	const float* src_arr[2] = {};
};

// First-order section y = b0 x + b1 x1 - a1 y1, single precision.
// Coefficients are written by the owner or designed by OnePoleS. Blocks are
// unrolled four samples at a time. dst and src may be the same buffer.
class OnePole
{
public:
	static constexpr int MAX_LANES = 8;

	OnePole() = default;

	void set_z_eq(const float b[2], const float a[2]);
	void get_z_eq(float b[2], float a[2]) const;

	void clear_buffers();
	void set_mem_dc(float val);
	void clip_memory(float lim);
	bool check_denormal() const;
	void kill_denormal();

	void process_block(float dst[], const float src[], long nbr_spl);
	// Adds ANTI_DENORMAL into the recursion on every sample.
	void process_block_nd(float dst[], const float src[], long nbr_spl);
	// Two sections side by side on integer input, each sample scaled first:
	// dst0 = f0(src0 * scale0), dst1 = f1(src1 * scale1), bit for bit as
	// converting, scaling and calling process_block on each.
	static void process_block_2ch_int(
		OnePole& f0, float dst0[], const int src0[], float scale0,
		OnePole& f1, float dst1[], const int src1[], float scale1,
		long nbr_spl
	);
	// Up to MAX_LANES sections on integer input, each sample scaled first:
	// dst_arr[k] = f_arr[k](src_arr[k] * scale_arr[k]), bit for bit as
	// converting, scaling and calling process_block on each. A row of dst_arr
	// may lie over its own row of src_arr: each sample is read before it is
	// written.
	static void process_block_lanes_int(
		OnePole* const f_arr[], float* const dst_arr[], const int* const src_arr[], const float scale_arr[],
		int nbr, long nbr_spl
	);
	// The coefficients and histories of up to MAX_LANES sections, kept in
	// lanes from block to block (as Biquad::LaneState). A lane nobody holds
	// passes its input.
	class LaneState
	{
	public:
		LaneState();
		// A section's coefficients and histories into lane k.
		void put(int k, OnePole const& f);
		// Lane k's histories back into f; the lane then passes its input.
		void take(int k, OnePole& f);
		// Lane k passes its input, from histories at 0: 0 in gives +0 out.
		void park(int k);

		alignas(32) float _b0[MAX_LANES];
		alignas(32) float _b1[MAX_LANES];
		alignas(32) float _a1[MAX_LANES];
		alignas(32) float _x1[MAX_LANES];
		alignas(32) float _y1[MAX_LANES];
	};
	// process_block_lanes_int on the sections of the first nbr lanes of st,
	// the same bits; the other lanes' state is left to no one.
	static void process_block_lanes_int(
		LaneState& st, float* const dst_arr[], const int* const src_arr[], const float scale_arr[],
		int nbr, long nbr_spl
	);

protected:
	// One run of floats, the histories last: the lanes take a section in two
	// vector loads (the kernel checks the layout).
	float _b[2] = { 1, 0 };
	float _a[2] = { 1, 0 };   // _a[0] is always 1 and never read
	float _mem_x = 0;
	float _mem_y = 0;

private:
	friend class SectionChain;
	friend class DcBiquad2ch;

	template <bool ND>
	void process_block_tpl(float dst[], const float src[], long nbr_spl);
	// Copies of the block paths compiled for AVX2 (the same operations, fewer
	// register copies): the same bits.
	PLX_TARGET_AVX2 void process_block_avx2(float dst[], const float src[], long nbr_spl);
	PLX_TARGET_AVX2 void process_block_nd_avx2(float dst[], const float src[], long nbr_spl);
	// Eight frames per pass: the feed-forward sums of both sections at once,
	// only the feedback frame by frame.
	PLX_TARGET_AVX2 static void process_block_2ch_int_avx2(
		OnePole& f0, float dst0[], const int src0[], float scale0,
		OnePole& f1, float dst1[], const int src1[], float scale1,
		long nbr_spl
	);
	// One lane per section, eight frames per pass turned into columns: only
	// the feedback runs frame by frame, all sections at once.
	PLX_TARGET_AVX2 static void process_block_lanes_int_avx2(
		OnePole* const f_arr[], float* const dst_arr[], const int* const src_arr[], const float scale_arr[],
		int nbr, long nbr_spl
	);
	PLX_TARGET_AVX2 static void process_block_lanes_int_avx2(
		LaneState& st, float* const dst_arr[], const int* const src_arr[], const float scale_arr[],
		int nbr, long nbr_spl
	);
	// Each lane through a section of its own.
	static void process_block_lanes_int_each(
		LaneState& st, float* const dst_arr[], const int* const src_arr[], const float scale_arr[],
		int nbr, long nbr_spl
	);
};

}  // namespace dsp
