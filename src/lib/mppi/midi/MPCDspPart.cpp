#include "mppi/midi/MPCDspPart.h"

namespace mppi
{

namespace
{

// The hidden-parameter part is a virtual base: the most derived class has
// built it before this part's members, which keep its interfaces.
HPDspMgrInterface& use_built_hp_mgr(HPDspPart& part)
{
	return part.use_hp_dsp_mgr();
}

HPDspCmdInterface& use_built_hp_cmd(HPDspPart& part)
{
	return part.use_hp_dsp_cmd();
}

}  // namespace

MPCDspPart::MPCDspPart(int nbr_params, int preset_param_index)
:	_mpc_midi_filters()
,	_mpc_mgr(nbr_params, preset_param_index, use_built_hp_mgr(*this), use_built_hp_cmd(*this), _mpc_midi_filters)
{
}

int MPCDspPart::init_mpc(MPCPresetConf const& conf)
{
	_mpc_midi_filters.init();
	_mpc_mgr.init(conf);
	const int nbr_param = get_next_param_id();
	int nbr_midi = 0;
	for (int i = 0; i < nbr_param; ++i)
	{
		MidiModParam* param_ptr = use_midi_mod_param(i);
		if (param_ptr != nullptr)
		{
			_mpc_mgr.register_midi_param(*param_ptr, i);
			++nbr_midi;
		}
		else
		{
			_mpc_mgr.register_non_midi_param();
		}
	}
	_mpc_midi_filters.reserve_nbr_dest(nbr_midi);
	return 0;
}

void MPCDspPart::restore_mpc()
{
	_mpc_mgr.restore();
	_mpc_midi_filters.restore();
}

void MPCDspPart::notify_poly_mode_mpc(bool poly_flag)
{
	_mpc_midi_filters.set_poly_mode(poly_flag);
}

}  // namespace mppi
