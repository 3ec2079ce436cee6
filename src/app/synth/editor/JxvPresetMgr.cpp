#include "synth/editor/JxvPresetMgr.h"

#include "synth/editor/JxvGuiHostInterface.h"
#include "synth/engine/JxvGuiDspInterface.h"

#include "brn/zlog/LogMsg.h"
#include "mppi/host/HostGuiInterface.h"
#include "pengui/CtrlGroupItem.h"
#include "mppi/vst2linux/Vst2Plugin.h"

#include <algorithm>
#include <stdexcept>

JxvPresetMgr::JxvPresetMgr(int nbr_presets)
:	_stld_data(nbr_presets)
,	_pane_mgr(nbr_presets)
{
	// The buffer starts with an unread default bank, which is no report.
	_posted_bank_buf.mark_as_read();
}

int JxvPresetMgr::init(JxvGuiHostInterface& gui, char const* rsc_name_0)
{
	set_gui(gui);
	mppi::DspInterface* const dsp_ptr = gui.get_dsp();
	mppi::HostGuiInterface* const host_ptr = gui.get_host();
	if (dsp_ptr == nullptr || host_ptr == nullptr)
	{
		throw std::runtime_error("JxvPresetMgr::init() : The editor has no DSP part or host.");
	}
	_bank.set_nbr_prog(get_nbr_presets());
	_interpolator.init(*dsp_ptr, *host_ptr, gui.use_main_cgi());
	_stld_mgr.set_bank_man(_bank);
	_stld_mgr.set_dsp(*dsp_ptr);
	_stld_mgr.set_host(*host_ptr);
	_stld_mgr.set_interpolator(_interpolator);
	_pane_mgr.init(gui, _stld_mgr, _stld_data);
	_browser_mgr.init(gui, _stld_mgr, _stld_data);

	const int ret = (rsc_name_0 != nullptr) ? load_factory_bank(rsc_name_0) : 0;
	_stld_mgr.init(_author_name);
	_init_flag = true;
	return ret;
}

// A bank that does not read gives way to the bundle's other copies of the
// factory programs; with none left the default programs stay and the DSP
// part keeps the bank it has.
int JxvPresetMgr::load_factory_bank(char const* rsc_name_0)
{
	mppi::BankManager factory;
	const int ret = mppi::Vst2Plugin::load_factory_bank(JxvGuiDspInterface::make_factory_bank_copies(rsc_name_0), factory);
	if (ret != 0)
	{
		BRN_ZLOG(brn::zlog::Debugger::Level_WARNING, "Factory bank '%1%' not loaded, code %2%.", rsc_name_0, ret);
		return ret;
	}
	set_bank_from_dsp(factory);
	_stld_mgr.use_host()->update_dsp_bank(_bank);
	return 0;
}

// Flags stay, as with ProgramSlot's assignment. The programs are shared with
// the other holders of the bank until the editor changes one.
void JxvPresetMgr::set_bank_from_dsp(mppi::BankManager const& bank)
{
	const int nbr = std::min({ bank.get_nbr_prog(), get_nbr_presets(), _bank.get_nbr_prog() });
	for (int prog = 0; prog < nbr; ++prog)
	{
		_bank [prog].share(bank [prog]);
	}
}

void JxvPresetMgr::set_bank(mppi::BankManager const& bank)
{
	set_bank_from_dsp(bank);
	if (mppi::HostGuiInterface* const host_ptr = (_gui_ptr != nullptr) ? _gui_ptr->get_host() : nullptr)
	{
		host_ptr->update_dsp_bank(_bank);
	}
}

// A writer finding another one at work gives its bank up rather than wait:
// it may be the audio thread. The two reports came at the same moment and
// either may be the last.
void JxvPresetMgr::post_bank_from_dsp(mppi::BankManager const& bank)
{
	bool busy_flag = false;
	if (! _post_claim_flag.compare_exchange_strong(busy_flag, true, std::memory_order_acquire))
	{
		return;
	}
	_posted_bank_buf.write(bank);
	_post_claim_flag.store(false, std::memory_order_release);
}

bool JxvPresetMgr::take_posted_bank()
{
	if (! _posted_bank_buf.read(_taken_bank))
	{
		return false;
	}
	set_bank_from_dsp(_taken_bank);
	return true;
}

void JxvPresetMgr::restore()
{
	if (! _init_flag)
	{
		return;
	}
	_interpolator.stop_interpolation();
	_browser_mgr.restore();
	_init_flag = false;
}

void JxvPresetMgr::set_bank_dir(char const* path_0)
{
	_browser_mgr.set_bank_dir(path_0);
}

void JxvPresetMgr::set_author_name(std::string const& author)
{
	_author_name = author;
	_stld_mgr.init(author);
}
