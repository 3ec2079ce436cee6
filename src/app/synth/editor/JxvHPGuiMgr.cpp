/*
 * Passes hidden-parameter changes to a relay built over the DSP part's manager, its outbox and the
 * local meta controls. Changes arrive through set_param, and each fast-timer message has the relay
 * show what is pending.
 */
#include "synth/editor/JxvHPGuiMgr.h"

#include "synth/engine/JxvGuiDspInterface.h"
#include "synth/editor/JxvGuiHostInterface.h"

#include "mppi/hidden/HPGuiMgr.h"
#include "mppi/hidden/HPMainMgr.h"
#include "pengui/TimerMultiClient.h"

#include <typeinfo>

JxvHPGuiMgr::JxvHPGuiMgr() = default;

JxvHPGuiMgr::~JxvHPGuiMgr() = default;

int JxvHPGuiMgr::init(JxvGuiHostInterface& gui)
{
	// Fetched first, so a std::bad_cast leaves this manager as it was.
	JxvGuiDspInterface& dsp = gui.use_gui_dsp();
	set_gui(gui);
	mppi::HPMainMgr& hub = dsp.use_hp_main_mgr();
	_src_ptr = &hub;
	_hp_mcl.resize(NBR_PARAM);
	// Built here: the relay takes the calling thread as the editor's.
	_relay_uptr = std::make_unique<mppi::HPGuiMgr>(hub, _hp_mcl, hub.use_gui_outbox());
	gui.use_timer_multi_client_fast().add_client(_timer_client);
	return 0;
}

void JxvHPGuiMgr::set_param(int index, float norm_val)
{
	// The last index let through is 3655; 3656 is dropped.
	if (_relay_uptr == nullptr || index < 0 || index >= NBR_PARAM)
	{
		return;
	}
	_relay_uptr->set_param(index, norm_val);
}

mppi::NormalizedParamInterface& JxvHPGuiMgr::use_param_ref(int index)
{
	// Unlike set_param, this checks neither index nor pointer, so init must have run.
	return _src_ptr->use_param_ref(index);
}

mppi::NormalizedParamInterface const& JxvHPGuiMgr::use_param_ref(int index) const
{
	return _src_ptr->use_param_ref(index);
}

void JxvHPGuiMgr::show_pending()
{
	if (_relay_uptr != nullptr)
	{
		_relay_uptr->show_pending();
	}
}

int JxvHPGuiMgr::TimerClient::send_message(pengui::MessageInterface& /*msg*/)
{
	_mgr.show_pending();
	return 0;
}
