/*
 * Creates, drives and drops the Varnix settings manager and the key lights. The tick, rate and
 * tempo calls dereference them unchecked, so they belong between init_varn and restore_varn.
 */
#include "mppi/varnix/VarnDspPart.h"

namespace mppi
{

// Without restore_varn the managers still go with the part, after the
// settings stopped telling the parameter manager.
VarnDspPart::~VarnDspPart() = default;

void VarnDspPart::init_varn(VarnAlgoMgrMultiInterface& mgr, int default_offset, bool loop_flag)
{
	try
	{
		_param_mgr_uptr = std::make_unique<VarnParamMgr>(mgr);
		_led_mgr_uptr = std::make_unique<LedMgr>();
		_led_mgr_uptr->init();
		_param_mgr_uptr->init(*this, use_hp_dsp_mgr(), default_offset, loop_flag);
	}
	catch (...)
	{
		// Both pointers end up null, so a later restore_varn does nothing. The settings manager's
		// destructor detaches it from parameters it already observes.
		_param_mgr_uptr.reset();
		_led_mgr_uptr.reset();
		throw;
	}
}

void VarnDspPart::tick_varn(int nbr_spl)
{
	_param_mgr_uptr->tick();
	_led_mgr_uptr->tick(nbr_spl);
}

void VarnDspPart::set_sample_freq_varn(float fs)
{
	_led_mgr_uptr->set_sample_freq(fs);
}

void VarnDspPart::update_tempo_varn()
{
	_param_mgr_uptr->update_time();
}

void VarnDspPart::restore_varn()
{
	if (_param_mgr_uptr)
	{
		_param_mgr_uptr->restore();
	}
	if (_led_mgr_uptr)
	{
		_led_mgr_uptr->restore();
	}
	_led_mgr_uptr.reset();
	_param_mgr_uptr.reset();
}

}  // namespace mppi
