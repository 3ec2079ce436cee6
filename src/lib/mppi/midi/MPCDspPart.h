#pragma once

#include "mppi/host/DspInterface.h"
#include "mppi/hidden/HPDspPart.h"
#include "mppi/midi/MPCMgr.h"
#include "mppi/midi/MPCMidiModFilterContainer.h"
#include "mppi/host/PluginInternal.h"

namespace mppi
{

class MidiReceiverInterface;
class MPCPresetConf;

// MIDI parameter control for a DSP root: the 21 MIDI sources and the manager
// that connects them to the MIDI-modulatable parameters. The root registers
// its parameters and exactly preset_param_index hidden parameters before
// init_mpc, and calls process_mpc_changes on the audio thread at the start of
// every block, before it delivers MIDI.
class MPCDspPart
:	public virtual DspInterface
,	public virtual PluginInternal
,	public virtual HPDspPart
{
public:
	MPCDspPart(int nbr_params, int preset_param_index);
	~MPCDspPart() override = default;

	// 0.
	int init_mpc(MPCPresetConf const& conf);
	void restore_mpc();
	void notify_poly_mode_mpc(bool poly_flag);
	// Audio thread.
	void process_mpc_changes() { _mpc_mgr.process_changes(); }

	MPCMgr& use_mpc_mgr() { return _mpc_mgr; }
	MPCMgr const& use_mpc_mgr() const { return _mpc_mgr; }
	MidiReceiverInterface& use_midi_receiver_mpc() { return _mpc_midi_filters; }

private:
	// The manager holds a reference to the container: built after, gone before.
	MPCMidiModFilterContainer _mpc_midi_filters;
	MPCMgr _mpc_mgr;
};

}  // namespace mppi
