#include "synth/varnix/VarnixMutPartZoneSel.h"

#include "basic/Subset.h"

#include <algorithm>

namespace
{

struct Range
{
	int _first;
	int _last;  // included
};

// Two ranges per key at most; an empty second range has _first > _last.
struct Zone
{
	Range _range_arr[2];
};

const Zone zone_arr[VarnixMutPartZoneSel::NBR_ZONES] =
{
	{ { { 1, 232 }, { 1, 0 } } },        // both oscillator blocks
	{ { { 262, 318 }, { 1, 0 } } },
	{ { { 319, 361 }, { 1, 0 } } },
	{ { { 233, 261 }, { 390, 403 } } },
	{ { { 362, 389 }, { 406, 629 } } },  // with the sixteen mix gains
	{ { { 652, 792 }, { 1, 0 } } },      // effect bands 1 to 4
	{ { { 793, 933 }, { 1, 0 } } },
	{ { { 934, 1074 }, { 1, 0 } } },
	{ { { 1075, 1215 }, { 1, 0 } } }
};

}  // namespace

void VarnixMutPartZoneSel::do_get_zone(int key, basic::Subset& zone) const
{
	zone.deactivate_all();
	if (key < 0 || key >= NBR_ZONES)
	{
		return;
	}
	const long nbr_elt = zone.get_nbr_elt();
	for (Range const& range : zone_arr[key]._range_arr)
	{
		const long end = std::min(long(range._last) + 1, nbr_elt);
		if (end > range._first)
		{
			zone.activate_range(range._first, end - range._first);
		}
	}
}
