/*
 * Passes a parameter's connection from the main thread to the audio thread: publish_change stores
 * the values and raises the flags, apply_change takes the layer's flag and rewires the
 * destination.
 */
#include "mppi/midi/MPCParamLayerBase.h"

#include "basic/round_int.h"
#include "mppi/midi/MPCInterface.h"
#include "mppi/modulation/ModChannel.h"
#include "mppi/midi/ModChannelContainerInterface.h"
#include "mppi/modulation/ModDest.h"

namespace mppi
{

int MPCParamLayerBase::conv_src(double val) const
{
	const int src = basic::round_int(val);
	const int nbr_chn = (_chn_container_ptr == nullptr) ? 0 : _chn_container_ptr->get_nbr_chn();
	// With 21 channels 20.4 gives 20, and 21 gives -1.
	return (src >= 0 && src < nbr_chn) ? src : -1;
}

void MPCParamLayerBase::publish_change(int src, int curve, float sens)
{
	_src.store(src, std::memory_order_relaxed);
	_curve.store(curve, std::memory_order_relaxed);
	_sens.store(sens, std::memory_order_relaxed);
	// Release: the values above are visible to whoever takes a flag.
	_change_flag.set();
	if (_mgr_flag_ptr != nullptr)
	{
		_mgr_flag_ptr->set();
	}
}

void MPCParamLayerBase::apply_change()
{
	// The flag is taken before the values are read, so a change published meanwhile raises it
	// again and is applied by the next call.
	if (!_change_flag.get_state() || !_change_flag.read_and_reset())
	{
		return;
	}
	const int src = _src.load(std::memory_order_relaxed);
	MPCInterface& mpc = use_mpc();
	mpc.set_curve(_curve.load(std::memory_order_relaxed));
	mpc.set_sensibility(_sens.load(std::memory_order_relaxed));

	ModDest& dest = mpc.use_dest(0);
	ModChannel* old_ptr = dest.get_channel();
	ModChannel* new_ptr = (src < 0) ? nullptr : &_chn_container_ptr->use_channel(src);
	// Curve and sensitivity are already passed on; only the rewiring is skipped.
	if (old_ptr == new_ptr)
	{
		return;
	}
	if (old_ptr != nullptr)
	{
		old_ptr->remove_dest(&dest);
	}
	if (new_ptr != nullptr)
	{
		new_ptr->add_dest(&dest);
	}
}

}  // namespace mppi
