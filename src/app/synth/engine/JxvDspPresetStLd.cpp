/*
 * Carries a program between its stored form and the running engine, through one work preset that
 * both directions share. Setting decodes into that preset, then pushes it out to the sample
 * requests, parameters, LFOs, MIDI manager and polyphony. Getting refills the same preset from the
 * engine and encodes it last, so whatever a collect step skips still holds what the previous set
 * or get left there. A get therefore also changes what use_preset() shows.
 */
#include "synth/engine/JxvDspPresetStLd.h"

#include "synth/engine/JXVarnixDsp.h"
#include "synth/engine/SplDsp.h"

#include "basic/round_int.h"
#include "basic/str_fnc.h"
#include "mppi/hidden/HPDspCmdInterface.h"
#include "mppi/hidden/HPMainMgr.h"
#include "mppi/modulation/LfoParamBase.h"
#include "mppi/midi/MPCMgrInterface.h"
#include "mppi/params/NormalizedParamInterface.h"
#include "mppi/host/ProgramSlot.h"

#include <algorithm>

// The MIDI manager's address is taken here, so the manager must already exist in dsp and must
// outlive this object.
JxvDspPresetStLd::JxvDspPresetStLd(JXVarnixDsp& dsp)
:	_dsp(dsp)
,	_mpc_mgr_ptr(&dsp.use_mpc_mgr())
{
}

void JxvDspPresetStLd::init(const char* author_0)
{
	basic::strncpy_0(_author_name, (author_0 != nullptr) ? author_0 : "", AUTHOR_LEN);
}

void JxvDspPresetStLd::restore()
{
	// Only the author is forgotten; the work preset keeps its last content.
	_author_name[0] = '\0';
}

void JxvDspPresetStLd::set_program(mppi::ProgramSlot const& program)
{
	_codec.program_slot_to_jxv_preset(program, _preset, 0);
	apply_samples();
	apply_params();
	apply_lfo_phases();
	_mpc_mgr_ptr->apply_preset(_preset);
	apply_polyphony();
}

// Through the store's request ring: the banker itself belongs to the audio
// thread, which applies the requests at its next block.
void JxvDspPresetStLd::apply_samples()
{
	for (int osc = 0; osc < JxvPreset::NBR_SPL_SET; ++osc)
	{
		JxvPresetSampleSet const& set = _preset.get_spl_set(osc);
		if (set.is_active())
		{
			char name_0[JxvPresetSampleSet::NAME_LEN];
			basic::strncpy_0(name_0, set.use_name(), sizeof(name_0));
			_dsp.use_spl_dsp().set_sample(osc, long(set.get_id()), name_0);
		}
		else
		{
			// An inactive set is sent too, as key 0 without a path: otherwise nothing here would
			// tell the oscillator to drop the previous program's sample.
			_dsp.use_spl_dsp().set_sample(osc, 0, nullptr);
		}
	}
}

// Unchanged values are left alone, so nobody is told of them.
void JxvDspPresetStLd::apply_params()
{
	for (int i = 0; i < JxvPreset::NBR_PARAM; ++i)
	{
		const float v = _preset.get_param(i);
		mppi::NormalizedParamInterface& p = _dsp.get_param_ref(i);
		const float cur = p.get_norm_val();
		if (v == cur)
		{
			continue;
		}
		p.set_norm_val(v);
	}
}

// The engine's LFO count, not the program's.
void JxvDspPresetStLd::apply_lfo_phases()
{
	const int nbr_lfo = std::min(_dsp.get_nbr_lfo(), JxvPreset::NBR_PARAM);
	for (int i = 0; i < nbr_lfo; ++i)
	{
		_dsp.use_lfo(i).set_phase(float(_preset.get_lfo_phase(i)));
	}
}

void JxvDspPresetStLd::apply_polyphony()
{
	mppi::HPMainMgr& hp = _dsp.use_hp_main_mgr();
	// Indices follow registration order and polyphony is index 0, so a count of 1 is enough to go
	// on.
	if (hp.get_nbr_param() <= JXVarnixDsp::HiddenParam_POLYPHONY)
	{
		return;
	}
	mppi::NormalizedParamInterface& p0 = hp.use_param_ref(JXVarnixDsp::HiddenParam_POLYPHONY);
	// The preset holds a plain voice count while the command takes a normalized value, hence the
	// conversion through the parameter's own range.
	const float norm = p0.normalize_val(double(_preset.get_polyphony()));
	_dsp.use_hp_dsp_cmd().set_param(JXVarnixDsp::HiddenParam_POLYPHONY, norm);
}

void JxvDspPresetStLd::get_program(mppi::ProgramSlot& program)
{
	for (int i = 0; i < JxvPreset::NBR_PARAM; ++i)
	{
		_preset.set_param(i, _dsp.get_param_ref(i).get_norm_val());
	}
	collect_samples();
	collect_hidden();
	collect_midi_mod();
	collect_lfo_phases();
	// The author written is the one given to init(), whatever author the last decoded program
	// carried.
	_preset.set_auth_name(_author_name);
	_codec.jxv_preset_to_program_slot(_preset, program);
}

// The banker belongs to the audio thread and lags behind a program just
// set: what was last asked for decides, and the path where the audio side
// found that sample names it once known. Of the audio side, only what it
// published at its last block is read.
void JxvDspPresetStLd::collect_samples()
{
	SplDsp& spl = _dsp.use_spl_dsp();
	for (int osc = 0; osc < JxvPreset::NBR_SPL_SET; ++osc)
	{
		JxvPresetSampleSet& set = _preset.get_spl_set(osc);
		SplDsp::LoadRequest const* asked_ptr = spl.get_asked_sample(osc);
		SplDsp::ServedSample const& served = spl.get_served_sample(osc);
		const bool active_flag = (asked_ptr != nullptr) ? asked_ptr->_path[0] != '\0' : served._active_flag;
		set.set_activity(active_flag);
		if (! active_flag)
		{
			continue;
		}
		// The served path counts only if its key matches the one asked for. With key 5 asked and
		// key 3 still served, the set gets id 5 and the asked path; once key 5 is served with a
		// path, that path replaces it.
		const long id = (asked_ptr != nullptr) ? asked_ptr->_key : served._key;
		const bool served_flag = served._active_flag && served._key == id && served._path[0] != '\0';
		const char* name_0 = served_flag ? served._path : nullptr;
		if (name_0 == nullptr && asked_ptr != nullptr)
		{
			name_0 = asked_ptr->_path;
		}
		set.set_id(id);
		set.set_name((name_0 != nullptr) ? name_0 : "");
	}
}

// Hidden parameters that are not registered keep what the preset held.
void JxvDspPresetStLd::collect_hidden()
{
	const int nbr = _dsp.use_hp_main_mgr().get_nbr_param();
	// While a parameter has not moved since a state was restored, this gives the exact plain value
	// kept then, without the rounding of a trip through the normalized float.
	auto plain = [this](int index) { return _dsp.get_hidden_plain(index); };
	if (nbr > JXVarnixDsp::HiddenParam_POLYPHONY)
	{
		// Rounded because the plain value may come back slightly off: 7.9999 has to give 8 voices,
		// where a cast would give 7.
		_preset.set_polyphony(basic::round_int(plain(JXVarnixDsp::HiddenParam_POLYPHONY)));
	}
	mppi::PresetDescVarn& varn = _preset.get_varn_desc();
	if (nbr > JXVarnixDsp::HiddenParam_KBD_MODE)
	{
		varn.set_varnix_preset(basic::round_int(plain(JXVarnixDsp::HiddenParam_KBD_MODE)));
	}
	if (nbr > JXVarnixDsp::HiddenParam_MORPH_TIME)
	{
		varn.set_varnix_morph_time(float(plain(JXVarnixDsp::HiddenParam_MORPH_TIME)));
	}
	if (nbr > JXVarnixDsp::HiddenParam_KBD_SENSITIVITY)
	{
		varn.set_varnix_sensitivity(float(plain(JXVarnixDsp::HiddenParam_KBD_SENSITIVITY)));
	}
}

// In ascending parameter order.
void JxvDspPresetStLd::collect_midi_mod()
{
	const int nbr_connected = _mpc_mgr_ptr->get_nbr_connected_params();
	const int nbr_params = _mpc_mgr_ptr->get_nbr_params();
	_preset.set_nbr_midi_mod(nbr_connected);
	int pos = 0;
	// Skipped parameters do not advance pos, so the entries stay packed from 0, and the second
	// bound keeps them within the count set above.
	for (int i = 0; i < nbr_params && pos < nbr_connected; ++i)
	{
		if (! _mpc_mgr_ptr->is_param_midi(i))
		{
			continue;
		}
		const int src = _mpc_mgr_ptr->get_param_src(i);
		if (src < 0)
		{
			continue;
		}
		mppi::PresetDescMidiMod entry;
		entry.set_param(i);
		entry.set_src(src);
		entry.set_curve(_mpc_mgr_ptr->get_param_curve(i));
		entry.set_lvl(_mpc_mgr_ptr->get_param_sens(i));
		_preset.set_midi_mod(pos, entry);
		++pos;
	}
}

void JxvDspPresetStLd::collect_lfo_phases()
{
	const int nbr_lfo = _dsp.get_nbr_lfo();
	_preset.set_nbr_lfo(nbr_lfo);
	for (int i = 0; i < nbr_lfo; ++i)
	{
		_preset.set_lfo_phase(i, _dsp.use_lfo(i).get_start_phase());
	}
}
