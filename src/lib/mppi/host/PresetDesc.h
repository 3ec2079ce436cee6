#pragma once

#include "mppi/host/PresetDescMidiMod.h"
#include "mppi/host/PresetDescVarn.h"

#include <vector>

namespace mppi
{

// The decoded form of a preset: parameter values, and what its extra bytes
// carry (Varnix settings, MIDI modulation entries, LFO start phases,
// polyphony, author). Sized for a fixed number of parameters n; the three
// arrays have n slots. Indices below n and counts up to n are the caller's
// to keep: nothing is checked.
class PresetDesc
{
public:
	static constexpr long AUTH_NAME_LEN = 1024;  // terminator included

	explicit PresetDesc(long nbr_param);
	PresetDesc(PresetDesc const& other) = default;
	PresetDesc& operator=(PresetDesc const& other) = default;
	virtual ~PresetDesc() = default;

	long get_nbr_param() const { return _nbr_param; }

	void set_param(int index, float val_norm);
	float get_param(int index) const;

	void set_varn_desc(PresetDescVarn const& varn) { _varn = varn; }
	PresetDescVarn& get_varn_desc() { return _varn; }
	PresetDescVarn const& get_varn_desc() const { return _varn; }

	// Entries 0 .. count - 1 are meaningful, in the order they were set.
	void set_nbr_midi_mod(int count);
	int get_nbr_midi_mod() const { return _nbr_midi_mod; }
	void set_midi_mod(int index, PresetDescMidiMod const& midi_mod);
	PresetDescMidiMod& get_midi_mod(int index);
	PresetDescMidiMod const& get_midi_mod(int index) const;

	void set_nbr_lfo(long count);
	long get_nbr_lfo() const { return _nbr_lfo; }
	// Indexed by the LFO's place in the registry's LFO list; phase in 0..1.
	void set_lfo_phase(int lfo_index, double phase);
	double get_lfo_phase(int lfo_index) const;

	void set_polyphony(int polyphony) { _polyphony = polyphony; }
	int get_polyphony() const { return _polyphony; }

	// At most AUTH_NAME_LEN - 1 characters are kept.
	void set_auth_name(const char* name_0);
	// At most buf_len - 1 characters, always terminated.
	void get_auth_name(char* buf, long buf_len) const;
	long get_auth_name_len() const;

private:
	std::vector<float> _param_arr;
	PresetDescVarn _varn;
	std::vector<PresetDescMidiMod> _midi_mod_arr;
	int _nbr_midi_mod = 0;
	std::vector<double> _lfo_phase_arr;
	int _nbr_lfo = 0;
	int _polyphony = 0;
	char _auth_name[AUTH_NAME_LEN];
	long _nbr_param;
};

}  // namespace mppi
