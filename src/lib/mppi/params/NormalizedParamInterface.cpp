#include "mppi/params/NormalizedParamInterface.h"

namespace mppi
{

void NormalizedParamInterface::init(double default_val, int automation_level)
{
	init_base(default_val, automation_level);
}

void NormalizedParamInterface::set_val(double val)
{
	_val.store(val, std::memory_order_relaxed);
	_norm_val.store(normalize_val(val), std::memory_order_relaxed);
	mark_changed();
	do_set_val();
	notify_observer();
}

void NormalizedParamInterface::set_norm_val(float norm)
{
	_norm_val.store(norm, std::memory_order_relaxed);
	_val.store(denormalize_val(norm), std::memory_order_relaxed);
	mark_changed();
	do_set_val();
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
