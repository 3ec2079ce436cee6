#include "synth/editor/AudioQualityListener.h"

#include "synth/engine/JxvGuiDspInterface.h"

#include "pengui/MenuItem.h"

void AudioQualityListener::update_check() const
{
	if (_dsp_ptr != nullptr && use_item() != nullptr)
	{
		use_item()->set_check(_dsp_ptr->get_ovrspl() > 1);
	}
}

void AudioQualityListener::do_act()
{
	if (_dsp_ptr == nullptr)
	{
		return;
	}
	// The engine stores the factor before raising its change flag, so the
	// audio thread never applies a stale factor.
	_dsp_ptr->set_ovrspl((_dsp_ptr->get_ovrspl() > 1) ? 1 : 2);
	update_check();
}
