/*
 * Drives one ladder filter behind the common breed calls. Each setter stores its value, hands it
 * to the ladder at once and marks the design stale; the update then redoes the s-to-z transform of
 * both biquads. Blocks pass through the ladder alone.
 */
#include "jx_lib/FilterBreedMoog.h"

#include "basic/str_fnc.h"

namespace jx_lib
{

// The ladder has no rate or cut-off of its own until it is given one; the
// breed starts complete so it can also be used alone.
FilterBreedMoog::FilterBreedMoog()
{
	do_set_sample_freq(_sample_freq);
	do_set_freq(_freq);
	do_set_reso(_reso);
	do_set_aux(_aux);
	do_update_filter();
	do_clear_buffers();
}

void FilterBreedMoog::do_set_sample_freq(float fs)
{
	_sample_freq = fs;
	_ladder.set_sample_freq(fs);
	for (dsp::BiquadS* biq : { &_ladder.use_biq_1(), &_ladder.use_biq_2() })
	{
		biq->set_sample_freq(fs);
		biq->transform_s_to_z();
	}
	_ladder.use_env().set_sample_freq(fs);
	_update_flag = true;
}

void FilterBreedMoog::do_set_freq(float hz)
{
	_freq = hz;
	_ladder.set_freq(hz);
	_ladder.use_biq_1().set_freq(hz);
	_ladder.use_biq_2().set_freq(hz);
	_update_flag = true;
}

void FilterBreedMoog::do_set_reso(float r)
{
	// The bend takes 0.5 to 0.75 and leaves 0 and 1 in place, so the constructor can pass its
	// stored 0 through here again.
	_reso = (2 - r) * r;
	_ladder.set_reso(_reso);
	_update_flag = true;
}

void FilterBreedMoog::do_set_aux(float a)
{
	_aux = a;
	_ladder.set_gain_comp(a);
	_update_flag = true;
}

void FilterBreedMoog::do_update_filter()
{
	_update_flag = false;
	// The update test also reads the ladder's own flag, so clearing just one would ask for a
	// redesign every block.
	_ladder.clear_dirty_flag();
	_ladder.use_biq_1().transform_s_to_z();
	_ladder.use_biq_2().transform_s_to_z();
}

void FilterBreedMoog::do_get_aux_label(char* buf, long len) const
{
	basic::strncpy_0(buf, "Fatness", len);
}

void FilterBreedMoog::do_process_block(float dst[], const float src[], long nbr_spl)
{
	_ladder.process_block(dst, src, nbr_spl);
}

void FilterBreedMoog::do_clear_buffers()
{
	_ladder.clear_buffers();
}

}  // namespace jx_lib
