/*
 * Offers three morph densities and keeps the check mark on the one nearest to the morpher's. A
 * chosen item arrives in menu_set_val, which sends its density to the morpher and then moves the
 * mark; update_display reads the density back instead. Both rely on the densities that init
 * computes.
 */
#include "mppi/varnix/VarnixDensMenuMgr.h"

#include "mppi/varnix/PMorpherCfInterface.h"

#include <cmath>

namespace mppi
{

namespace
{

char const* const LABEL_ARR [VarnixDensMenuMgr::NBR_ITEMS] = { "Low", "Medium", "Hi" };

}  // namespace

VarnixDensMenuMgr::VarnixDensMenuMgr()
:	_menu("Varnix Density")
{
}

void VarnixDensMenuMgr::init(PMorpherCfInterface& cf, float freq_min, float freq_max)
{
	_cf_ptr = &cf;
	_freq_min = freq_min;
	_freq_max = freq_max;
	// For a range of 10 to 50, h is 20 and the items stand for 10, 30 and 50.
	float const h = (freq_max - freq_min) * 0.5f;
	_freq_arr [0] = freq_min;
	_freq_arr [1] = freq_min + h;
	_freq_arr [2] = freq_min + h + h;
	_menu.build(*this, LABEL_ARR, _freq_arr);
}

void VarnixDensMenuMgr::menu_set_val(float freq)
{
	if (_cf_ptr != nullptr)
	{
		_cf_ptr->set_param_change_freq(freq);
	}
	refresh_menu(freq);
}

void VarnixDensMenuMgr::update_display()
{
	if (_cf_ptr != nullptr)
	{
		refresh_menu(_cf_ptr->get_param_change_freq());
	}
}

void VarnixDensMenuMgr::refresh_menu(float freq)
{
	_menu.check_only(find_nearest_item(freq));
}

// A NaN distance is never below the best one, so NaN matches no item.
int VarnixDensMenuMgr::find_nearest_item(float freq) const
{
	int index = 0;
	double best = double(std::fabs(freq - _freq_arr [0]));
	if (!(best < FAR_DIST))
	{
		best = FAR_DIST;
		index = -1;
	}
	for (int i = 1; i < NBR_ITEMS; ++i)
	{
		double const dist = double(std::fabs(freq - _freq_arr [i]));
		// Strict: with those items, a density of 20 stays on item 0.
		if (dist < best)
		{
			best = dist;
			index = i;
		}
	}
	return index;
}

}  // namespace mppi
