// The AVX2 kernels, compiled for that instruction set function by function:
// the rest of the library stays on the base set, and nothing here runs unless
// the processor has AVX2.
#include "dsp/Interpolator.h"
#include "dsp/InterpolatorAvx2.h"
#include "dsp/KernelIsa.h"

namespace dsp
{

#if defined(__x86_64__)

namespace
{

// Passes of eight, the last one masked.
template <bool MIX, class H>
PLX_TARGET_AVX2 void Interpolator_block_run(int16_t const* table, int64_t pos, int64_t step, int32_t* out_ptr, long nbr_spl)
{
	H head(pos, step);
	// Rounds down to whole passes: 21 samples give end = 16, leaving 5 for the masked pass.
	const long end = nbr_spl & ~7L;
	for (long i = 0; i < end; i += 8)
	{
		Interpolator_store<MIX>(out_ptr + i, head.next(table));
	}
	if (end < nbr_spl)
	{
		const long rem = nbr_spl - end;
		// With rem = 5, lanes 5 to 7 repeat lane 4's index and fraction, so the table is not read
		// past what the last real output needs, and the mask keeps those lanes from touching
		// out_ptr.
		Interpolator_store_masked<MIX>(out_ptr + end, head.last(table, Interpolator_clamp(rem)), Interpolator_mask(rem));
	}
}

template <bool MIX>
PLX_TARGET_AVX2 long Interpolator_block_avx2(int16_t const* table, int64_t pos, int64_t step, int32_t* out_ptr, long nbr_spl)
{
	// A negative count must stop here: -3 & ~7 is -8, so the run would see 5 samples left and
	// write them before out_ptr.
	if (nbr_spl <= 0)
	{
		return 0;
	}
	// Steps from 0 to 2^32, at most one table entry per output, take the near head. A negative
	// step reads as a huge unsigned value and goes far. Both heads give the same values.
	if (Interpolator_is_near(step))
	{
		Interpolator_block_run<MIX, Interpolator_NearHead>(table, pos, step, out_ptr, nbr_spl);
	}
	else
	{
		Interpolator_block_run<MIX, Interpolator_FarHead>(table, pos, step, out_ptr, nbr_spl);
	}
	// interpolate_block advances pos by step times this count, so its later loops find nothing
	// left to do.
	return nbr_spl;
}

// Picks a head type for each side separately, as the two steps may differ. The gains must have
// passed is_fade_in_range, because the products are made in 32-bit lanes.
PLX_TARGET_AVX2 void Interpolator_fade_avx2(
	int16_t const* table_in, int64_t pos_in, int64_t step_in,
	int16_t const* table_out, int64_t pos_out, int64_t step_out,
	int32_t g_in, int32_t g_out, int32_t g_step, int32_t* out_ptr, long nbr_spl
)
{
	if (nbr_spl <= 0)
	{
		return;
	}
	typedef Interpolator_NearHead Near;
	typedef Interpolator_FarHead Far;
	const bool near_in = Interpolator_is_near(step_in);
	const bool near_out = Interpolator_is_near(step_out);
	// Calls with the very arguments: each a jump.
	if (near_in && near_out)
	{
		Interpolator_fade_run<Near, Near>(table_in, pos_in, step_in, table_out, pos_out, step_out, g_in, g_out, g_step, out_ptr, nbr_spl);
	}
	else if (near_in)
	{
		Interpolator_fade_run<Near, Far>(table_in, pos_in, step_in, table_out, pos_out, step_out, g_in, g_out, g_step, out_ptr, nbr_spl);
	}
	else if (near_out)
	{
		Interpolator_fade_run<Far, Near>(table_in, pos_in, step_in, table_out, pos_out, step_out, g_in, g_out, g_step, out_ptr, nbr_spl);
	}
	else
	{
		Interpolator_fade_run<Far, Far>(table_in, pos_in, step_in, table_out, pos_out, step_out, g_in, g_out, g_step, out_ptr, nbr_spl);
	}
}

}  // namespace

void Interpolator::CubicHermite::interpolate_fade_block_avx2(
	int16_t const* table_in, int64_t pos_in, int64_t step_in,
	int16_t const* table_out, int64_t pos_out, int64_t step_out,
	int32_t g_in, int32_t g_out, int32_t g_step, int32_t* out_ptr, long nbr_spl
)
{
	Interpolator_fade_avx2(table_in, pos_in, step_in, table_out, pos_out, step_out, g_in, g_out, g_step, out_ptr, nbr_spl);
}

long Interpolator::CubicHermite::interpolate_block_avx2(int16_t const* table, int64_t pos, int64_t step, int32_t* out_ptr, long nbr_spl)
{
	// Overwrites out_ptr, which needs no prior content.
	return Interpolator_block_avx2<false>(table, pos, step, out_ptr, nbr_spl);
}

long Interpolator::CubicHermite::interpolate_block_mix_avx2(int16_t const* table, int64_t pos, int64_t step, int32_t* out_ptr, long nbr_spl)
{
	// Adds to out_ptr, so the first nbr_spl values must already be set.
	return Interpolator_block_avx2<true>(table, pos, step, out_ptr, nbr_spl);
}

#else

// Without x86-64 these definitions only satisfy the linker. This one writes no output.
void Interpolator::CubicHermite::interpolate_fade_block_avx2(
	int16_t const*, int64_t, int64_t, int16_t const*, int64_t, int64_t, int32_t, int32_t, int32_t, int32_t*, long
)
{
}

long Interpolator::CubicHermite::interpolate_block_avx2(int16_t const*, int64_t, int64_t, int32_t*, long)
{
	// Zero leaves pos and the whole run to interpolate_block's other loops.
	return 0;
}

long Interpolator::CubicHermite::interpolate_block_mix_avx2(int16_t const*, int64_t, int64_t, int32_t*, long)
{
	return 0;
}

#endif

}  // namespace dsp
