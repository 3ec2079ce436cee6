#pragma once

#include "synth/presets/JxvPreset.h"
#include "synth/presets/JxvPresetCodec.h"

namespace mppi
{
class MPCMgrInterface;
class ProgramSlot;
}

class JXVarnixDsp;

// Turns a program into the live state of the engine and back: parameters, LFO
// start phases, MIDI modulation, polyphony and the two oscillators' samples.
// Owns no engine state: a decoded preset and the codec, kept between calls so
// that no call allocates one.
//
// Threads: the caller's (host main thread or editor); calls must not overlap.
// Samples go through the sample store's request ring, which the audio thread
// drains at its next block.
class JxvDspPresetStLd
{
public:
	static constexpr long AUTHOR_LEN = 64;  // terminator included

	explicit JxvDspPresetStLd(JXVarnixDsp& dsp);
	JxvDspPresetStLd(JxvDspPresetStLd const&) = delete;
	JxvDspPresetStLd& operator=(JxvDspPresetStLd const&) = delete;
	virtual ~JxvDspPresetStLd() = default;

	// author_0: the user's author setting, null for none.
	void init(const char* author_0 = nullptr);
	void restore();

	void set_program(mppi::ProgramSlot const& program);
	// The program's name and flags are left alone.
	void get_program(mppi::ProgramSlot& program);

	const char* get_author_name() const { return _author_name; }
	JxvPreset const& use_preset() const { return _preset; }

private:
	void apply_samples();
	void apply_params();
	void apply_lfo_phases();
	void apply_polyphony();
	void collect_samples();
	void collect_hidden();
	void collect_midi_mod();
	void collect_lfo_phases();

	JXVarnixDsp& _dsp;
	mppi::MPCMgrInterface* _mpc_mgr_ptr;
	JxvPresetCodec _codec;
	JxvPreset _preset;
	char _author_name[AUTHOR_LEN] = {};
};
