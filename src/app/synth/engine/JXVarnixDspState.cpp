// The plug-in state chunk of the DSP root: the current program, the bank and
// the settings that live outside the programs.

#include "synth/engine/JXVarnixDsp.h"

#include "synth/presets/StateChunk.h"

#include "brn/zlog/LogMsg.h"
#include "mppi/hidden/HPDspCmdInterface.h"
#include "mppi/hidden/HPMainMgr.h"
#include "mppi/host/HostDspInterface.h"
#include "mppi/host/PropName.h"
#include "mppi/params/NormalizedParamInterface.h"

#include <cmath>

long JXVarnixDsp::get_object_size() const
{
	return StateChunk::get_max_size();
}

// dst holds get_object_size() bytes.
int JXVarnixDsp::write_to_memory(unsigned char* dst) const
{
	// Reading the engine into a program uses the loader's work preset.
	JXVarnixDsp& self = const_cast<JXVarnixDsp&>(*this);
	mppi::ProgramSlot cur;
	cur.set_name(_prog_name);
	self.do_get_program(cur);
	StateChunk::Settings settings;
	read_state_settings(settings);
	return StateChunk::write(dst, StateChunk::get_max_size(), cur, _saved_bank, settings);
}

// The whole chunk is checked before any of it is applied. The bank reaches
// the audio thread through the adapter's hand-over, which also tells the
// sample side and gives this part its saved copy.
int JXVarnixDsp::read_from_memory(const unsigned char* src, long nbr_bytes)
{
	mppi::ProgramSlot cur;
	cur.set_name(_prog_name);
	do_get_program(cur);
	mppi::BankManager bank(_saved_bank);
	StateChunk::Settings settings;
	read_state_settings(settings);
	const int ret_val = StateChunk::read(src, nbr_bytes, cur, bank, settings);
	if (ret_val != 0)
	{
		// The host goes on with the song: the log is where the user learns
		// why the instance did not come back as saved.
		BRN_ZLOG(brn::zlog::Debugger::Level_WARNING,
			"JXVarnixDsp::read_from_memory the host's state of %1% bytes is refused: %2% (code %3%); the instance keeps its current state.",
			nbr_bytes, StateChunk::describe_err(ret_val), ret_val);
		return ret_val;
	}
	set_program_name(cur.get_name());
	do_set_program(cur);
	if (_host_ptr != nullptr)
	{
		_host_ptr->update_bank(bank);
	}
	else
	{
		index_bank_levels(bank);
		_bank = bank;
		_saved_bank = bank;
		_sample_banker.reports_new_bank(_bank);
	}
	apply_state_settings(settings);
	return 0;
}

int JXVarnixDsp::get_nbr_hidden() const
{
	return const_cast<JXVarnixDsp*>(this)->use_hp_main_mgr().get_nbr_param();
}

double JXVarnixDsp::get_hidden_plain(int index) const
{
	if (index < 0 || index >= get_nbr_hidden())
	{
		return 0.0;
	}
	mppi::NormalizedParamInterface const& param = const_cast<JXVarnixDsp*>(this)->use_hp_main_mgr().use_param_ref(index);
	if (index < HiddenParam_NBR_SETTINGS)
	{
		KeptPlain const& kept = _kept_plain_arr[index];
		if (kept._valid_flag && kept._norm == param.get_norm_val())
		{
			return kept._plain;
		}
	}
	return param.get_val();
}

// A hidden parameter that is not registered keeps nothing.
void JXVarnixDsp::set_hidden_plain(int index, double val)
{
	if (index >= get_nbr_hidden())
	{
		return;
	}
	// Values read from a saved state: kept within the parameter's range.
	mppi::NormalizedParamInterface& param = use_hp_main_mgr().use_param_ref(index);
	const float raw_norm = float(param.normalize_val(val));
	const float norm = mppi::NormalizedParamInterface::clean_norm(raw_norm);
	use_hp_dsp_cmd().set_param(index, norm);
	// A plain value is kept for the next save only when it lies in range.
	if (index >= 0 && index < HiddenParam_NBR_SETTINGS && norm == raw_norm)
	{
		_kept_plain_arr[index] = KeptPlain { param.get_norm_val(), val, true };
	}
}

void JXVarnixDsp::read_state_settings(StateChunk::Settings& settings) const
{
	settings._master_vol = float(get_hidden_plain(HiddenParam_MASTER_VOL));
	settings._kbd_mode = float(get_hidden_plain(HiddenParam_KBD_MODE));
	settings._kbd_channel = float(get_hidden_plain(HiddenParam_KBD_CHANNEL));
	settings._kbd_offset = float(get_hidden_plain(HiddenParam_KBD_OFFSET));
	settings._kbd_sensitivity = float(get_hidden_plain(HiddenParam_KBD_SENSITIVITY));
	settings._morph_time = float(get_hidden_plain(HiddenParam_MORPH_TIME));
	settings._midi_channel = get_synth_channel();
	settings._oversampling = get_ovrspl();
	const double program = (_host_ptr != nullptr) ? _host_ptr->get_property(mppi::prop_name::CURRENT_PROGRAM) : -1.0;
	settings._cur_program = (std::isfinite(program) && program >= 0) ? int(std::lround(program)) : -1;
}

void JXVarnixDsp::apply_state_settings(StateChunk::Settings const& settings)
{
	set_hidden_plain(HiddenParam_KBD_CHANNEL, settings._kbd_channel);
	set_hidden_plain(HiddenParam_KBD_MODE, settings._kbd_mode);
	set_hidden_plain(HiddenParam_KBD_SENSITIVITY, settings._kbd_sensitivity);
	set_hidden_plain(HiddenParam_KBD_OFFSET, settings._kbd_offset);
	set_hidden_plain(HiddenParam_MORPH_TIME, settings._morph_time);
	set_hidden_plain(HiddenParam_MASTER_VOL, settings._master_vol);
	set_synth_channel(settings._midi_channel);
	set_ovrspl(settings._oversampling);
	// A state of an earlier version names no program: the host's stays.
	if (settings._cur_program >= 0 && _host_ptr != nullptr)
	{
		_host_ptr->take_program(settings._cur_program);
	}
}
