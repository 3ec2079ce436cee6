/*
 * Runs a single shelf as a low- or high-pass. Setters hand their values to the shelf and mark the
 * design stale, and the update picks the low or high form from the stored shape. Blocks then go
 * straight through the shelf.
 */
#include "jx_lib/FilterBreedShelf.h"

#include "basic/str_fnc.h"

namespace jx_lib
{

FilterBreedShelf::FilterBreedShelf()
{
	do_update_filter();
	do_clear_buffers();
}

void FilterBreedShelf::set_shape(FilterShape shape)
{
	// The shape is only stored here: the shelf keeps its previous form until the next update,
	// which must come before the block.
	_shape = shape;
	_update_flag = true;
}

void FilterBreedShelf::do_set_sample_freq(float fs)
{
	_sample_freq = fs;
	_shelf.set_sample_freq(fs);
	_shelf.transform_s_to_z();
	_update_flag = true;
}

void FilterBreedShelf::do_set_freq(float hz)
{
	_freq = hz;
	_shelf.set_freq(hz);
	_update_flag = true;
}

void FilterBreedShelf::do_set_aux(float a)
{
	_aux = a;
	_shelf.set_gain(a);
	_update_flag = true;
}

// The high-pass is the low shelf (its gain sits below the cut-off), every
// other shape the high shelf.
void FilterBreedShelf::do_update_filter()
{
	_update_flag = false;
	if (_shape == FilterShape_HIGH_PASS)
	{
		_shelf.make_low_shelf();
	}
	else
	{
		_shelf.make_high_shelf();
	}
}

void FilterBreedShelf::do_get_aux_label(char* buf, long len) const
{
	basic::strncpy_0(buf, "ShLvl", len);
}

void FilterBreedShelf::do_process_block(float dst[], const float src[], long nbr_spl)
{
	_shelf.process_block(dst, src, nbr_spl);
}

void FilterBreedShelf::do_clear_buffers()
{
	_shelf.clear_buffers();
}

}  // namespace jx_lib
