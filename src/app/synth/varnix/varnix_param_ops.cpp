/*
 * Changes parameters relative to their current value, clamps the result and writes it normalized
 * through the host. find_host() stops the write when the index is out of range or there is no
 * host, and the group functions repeat the single write for each LFO.
 */
#include "synth/varnix/varnix_param_ops.h"

#include "mppi/host/DspInterface.h"
#include "mppi/host/HostDspInterface.h"
#include "mppi/params/NormalizedParamInterface.h"

namespace varnix_param_ops
{

namespace
{

// Bounds that also catch a NaN, which goes to lo.
template <class T>
T bound(T val, T lo, T hi)
{
	if (!(val >= lo))
	{
		return lo;
	}
	return (val > hi) ? hi : val;
}

mppi::HostDspInterface* find_host(mppi::DspInterface& dsp, int index)
{
	// This also drops the -1 of an unset VarnixLfoData index.
	if (index < 0 || index >= dsp.get_nbr_param())
	{
		return nullptr;
	}
	return dsp.get_host();
}

}  // namespace

void move_param(mppi::DspInterface& dsp, int index, float delta)
{
	mppi::HostDspInterface* host_ptr = find_host(dsp, index);
	if (host_ptr == nullptr)
	{
		return;
	}
	// A step cut here is lost: 0.9 + 0.25 gives 1.0, and -0.25 from there gives 0.75.
	const float val_norm = bound(dsp.get_param_ref(index).get_norm_val() + delta, 0.0f, 1.0f);
	host_ptr->set_param(index, val_norm, WRITE_PRIORITY);
}

void scale_period(mppi::DspInterface& dsp, int index, double factor)
{
	mppi::HostDspInterface* host_ptr = find_host(dsp, index);
	if (host_ptr == nullptr)
	{
		return;
	}
	mppi::NormalizedParamInterface const& param = dsp.get_param_ref(index);
	// The factor applies to the plain value: 100 * 4 is cut to 256 before being normalized.
	const double per = bound(param.get_val() * factor, MIN_LFO_PER, MAX_LFO_PER);
	const float val_norm = bound(param.normalize_val(per), 0.0f, 1.0f);
	host_ptr->set_param(index, val_norm, WRITE_PRIORITY);
}

void move_lfo_amounts(mppi::DspInterface& dsp, std::vector<VarnixLfoData> const& group, float delta)
{
	for (VarnixLfoData const& lfo : group)
	{
		move_param(dsp, lfo._amp_index, delta);
	}
}

void scale_lfo_periods(mppi::DspInterface& dsp, std::vector<VarnixLfoData> const& group, double factor)
{
	for (VarnixLfoData const& lfo : group)
	{
		scale_period(dsp, lfo._per_index, factor);
	}
}

}  // namespace varnix_param_ops
