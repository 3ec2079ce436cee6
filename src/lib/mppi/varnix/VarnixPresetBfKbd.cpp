/*
 * Gives the preset keyboard a way back. The gesture hooks that the base class calls copy the DSP's
 * current parameters into _back_prog at the first key-down, then morph to that copy when the
 * gesture ends.
 */
#include "mppi/varnix/VarnixPresetBfKbd.h"

#include "mppi/host/DspInterface.h"
#include "mppi/varnix/PMorpherCmdInterface.h"
#include "mppi/varnix/VarnLedMgrDspInterface.h"

namespace mppi
{

template <int NK>
void VarnixPresetBfKbd<NK>::do_init()
{
	// The base reserves its own levelled program here, so this call must stay.
	VarnixPresetKbd<NK>::do_init();
	DspInterface* dsp_ptr = this->use_toolkit().use_dsp();
	if (dsp_ptr != nullptr)
	{
		_back_prog.reserve_nbr_param(dsp_ptr->get_nbr_param());
	}
}

template <int NK>
void VarnixPresetBfKbd<NK>::do_begin_gesture()
{
	// The base calls this before it starts the key's morph, so the copy holds the sound from
	// before the gesture.
	DspInterface* dsp_ptr = this->use_toolkit().use_dsp();
	if (dsp_ptr != nullptr)
	{
		dsp_ptr->get_program_parameters(_back_prog);
	}
}

// Back to the sound kept at the gesture's start; every light fades out.
template <int NK>
void VarnixPresetBfKbd<NK>::do_end_gesture(float time_s)
{
	VarnToolkit const& toolkit = this->use_toolkit();
	if (toolkit.use_morpher() != nullptr)
	{
		toolkit.use_morpher()->do_start(_back_prog, time_s);
	}
	if (toolkit.use_led_mgr() != nullptr)
	{
		const VarnLedMgrInterface::LedValue dark { 0, 0.0f };
		toolkit.use_led_mgr()->morph_to(&dark, time_s, 1);
	}
}

template class VarnixPresetBfKbd<12>;

}  // namespace mppi
