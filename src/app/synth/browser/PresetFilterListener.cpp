/*
 * Sets this listener's bits in the shared exclusion mask, or clears them for values below 0.5.
 */
#include "synth/browser/PresetFilterListener.h"

#include "synth/browser/JxvPresetBrowserToolkit.h"
#include "synth/presets/PresetStLdFilter.h"

#include <typeinfo>

double PresetFilterListener::change_num_val(double val, int /*priority*/)
{
	PresetStLdFilter* const filter_ptr = JxvPresetBrowserToolkit::use(use_toolkit()).use_stld_filter();
	// With no filter set the value passes through unchanged, whereas a missing toolkit throws.
	if (filter_ptr == nullptr)
	{
		return val;
	}
	long mask = filter_ptr->get_exclusion_filter();
	// Not a number counts as on.
	if (! (val < 0.5))
	{
		mask |= long(_mask);
	}
	else
	{
		mask &= ~long(_mask);
	}
	filter_ptr->set_exclusion_filter(mask);
	return val;
}
