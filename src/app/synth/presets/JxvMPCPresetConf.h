#pragma once

#include "mppi/midi/MPCPresetConf.h"

// The synthesizer's ready-made MIDI parameter control presets, numbered from
// 0 in list order; the DSP root and the editor's MIDI pane share the one
// instance.
class JxvMPCPresetConf : public mppi::MPCPresetConf
{
public:
	JxvMPCPresetConf();

	static JxvMPCPresetConf const& use_preset_conf() { return _instance; }

private:
	static const JxvMPCPresetConf _instance;
};
