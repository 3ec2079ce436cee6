/*
 * Stores the settings the cascaded breeds share and marks the design stale; no coefficients are
 * computed here, so several changes can share one update.
 */
#include "jx_lib/FilterBreedCascade.h"

#include "basic/str_fnc.h"

namespace jx_lib
{

void FilterBreedCascade::set_shape(FilterShape shape)
{
	_shape = shape;
	_update_flag = true;
}

void FilterBreedCascade::set_nbr_stages(int nbr_stages)
{
	// Kept as given; the biquad breed limits the count to suit the shape when it designs.
	_nbr_stages = nbr_stages;
	_update_flag = true;
}

void FilterBreedCascade::do_set_freq(float hz)
{
	_freq = hz;
	_update_flag = true;
}

void FilterBreedCascade::do_set_reso(float r)
{
	_reso = r;
	_update_flag = true;
}

void FilterBreedCascade::do_set_aux(float a)
{
	_aux = a;
	_update_flag = true;
}

void FilterBreedCascade::do_get_aux_label(char* buf, long len) const
{
	basic::strncpy_0(buf, "Fatness", len);
}

}  // namespace jx_lib
