#include "mppi/params/NormalizedParamInterface.h"

#include <algorithm>
#include <cmath>

namespace mppi
{

void NormalizedParamInterface::init(double default_val, int automation_level)
{
	init_base(default_val, automation_level);
}

float NormalizedParamInterface::clean_norm(float norm)
{
	if (std::isnan(norm))
	{
		return 0.0f;
	}
	return std::clamp(norm, 0.0f, 1.0f);
}

// A plain value that is not finite goes through its normalized form.
void NormalizedParamInterface::set_val(double val)
{
	if (! std::isfinite(val))
	{
		set_norm_val(normalize_val(val));
		return;
	}
	_val.store(val, std::memory_order_relaxed);
	_norm_val.store(normalize_val(val), std::memory_order_relaxed);
	// What do_set_val derives is part of the value a reader may skip.
	do_set_val();
	mark_changed();
	notify_observer();
}

// Only values that are not finite are changed here: out-of-range ones mean
// something to some parameters, and the entry points clamp what comes from
// outside.
void NormalizedParamInterface::set_norm_val(float norm)
{
	if (! std::isfinite(norm))
	{
		norm = clean_norm(norm);
	}
	_norm_val.store(norm, std::memory_order_relaxed);
	_val.store(denormalize_val(norm), std::memory_order_relaxed);
	do_set_val();
	mark_changed();
	notify_observer();
}

double NormalizedParamInterface::scan_val(const char* txt, bool& ok) const
{
	ok = false;
	return do_scan_val(txt, ok);
}

void NormalizedParamInterface::init_base(double default_val, int automation_level)
{
	_val.store(default_val, std::memory_order_relaxed);
	_norm_default = normalize_val(default_val);
	_norm_val.store(_norm_default, std::memory_order_relaxed);
	_automation_level = automation_level;
	_mod.store(0.0f, std::memory_order_relaxed);
	mark_changed();
}

double NormalizedParamInterface::do_get_mod_val(int /*voice*/) const
{
	return get_val();
}

float NormalizedParamInterface::do_get_mod(int /*voice*/) const
{
	return _mod.load(std::memory_order_relaxed);
}

}  // namespace mppi
