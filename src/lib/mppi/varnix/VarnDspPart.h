#pragma once

#include "mppi/hidden/HPDspPart.h"
#include "mppi/host/PluginInternal.h"
#include "mppi/varnix/VarnLedMgr.h"
#include "mppi/varnix/VarnParamMgr.h"

#include <memory>

namespace mppi
{

class VarnAlgoMgrMultiInterface;

// The Varnix part of the DSP object: owns the Varnix settings and the key
// lights. The DSP root calls, in its own
// - init, after the hidden layer is set up and before the Varnix manager's
//   init: init_varn(manager, default key offset, looping offset);
// - sample-rate change, after the manager's: set_sample_freq_varn;
// - audio tick, right after the manager's tick: tick_varn;
// - tempo change: update_tempo_varn;
// - restore, after the manager's restore: restore_varn.
// The manager's toolkit takes use_led_mgr_dsp(); the editor use_led_mgr().
class VarnDspPart
:	public virtual DspInterface
,	public virtual PluginInternal
,	public virtual HPDspPart
{
public:
	typedef VarnLedMgr<12> LedMgr;

	VarnDspPart() = default;
	VarnDspPart(VarnDspPart const& other) = delete;
	VarnDspPart& operator=(VarnDspPart const& other) = delete;
	~VarnDspPart() override;

	// Registers the five Varnix settings as hidden parameters. Throws what
	// allocation or registration throws, after dropping what it created.
	void init_varn(VarnAlgoMgrMultiInterface& mgr, int default_offset, bool loop_flag);
	// Audio thread: changed settings to the manager, then the lights.
	void tick_varn(int nbr_spl);
	void set_sample_freq_varn(float fs);
	void update_tempo_varn();
	void restore_varn();

	// Both need init_varn before restore_varn.
	VarnLedMgrInterface& use_led_mgr() { return *_led_mgr_uptr; }
	VarnLedMgrInterface const& use_led_mgr() const { return *_led_mgr_uptr; }
	VarnLedMgrDspInterface& use_led_mgr_dsp() { return *_led_mgr_uptr; }
	// Null outside init_varn .. restore_varn.
	VarnParamMgr* use_param_mgr() const { return _param_mgr_uptr.get(); }

private:
	std::unique_ptr<VarnParamMgr> _param_mgr_uptr;
	std::unique_ptr<LedMgr> _led_mgr_uptr;
};

}  // namespace mppi
