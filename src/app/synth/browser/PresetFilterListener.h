#pragma once

#include "mppi/editor/PresetListenerBase.h"

// One of the browser's part-filter flip-flops: while it is on, the parts of
// its mask take no part in the browser's loads and saves. The other bits of
// the shared filter are left alone.
class PresetFilterListener : public mppi::PresetListenerBase
{
public:
	PresetFilterListener() = default;
	~PresetFilterListener() override = default;

	void set_filter_flag(long mask) { _mask = mask; }
	long get_filter_flag() const { return _mask; }

	double change_num_val(double val, int priority) override;

private:
	long long _mask = 0;
};
