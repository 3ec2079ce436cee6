/*
 * Stores a decoded preset in arrays that the constructor sizes once. The MIDI modulation and LFO
 * counts only mark how many leading entries matter: changing a count neither clears nor resizes
 * its array, so entries beyond it keep their old content and count again when it grows. The range
 * checks are asserts and vanish when NDEBUG is defined.
 */
#include "mppi/host/PresetDesc.h"

#include "basic/str_fnc.h"

#include <cassert>
#include <cstring>

namespace mppi
{

// The author text starts zero-filled, so it reads as an empty name until one is set.
PresetDesc::PresetDesc(long nbr_param)
:	_param_arr(size_t(nbr_param), 0.0f)
,	_midi_mod_arr(size_t(nbr_param))
,	_lfo_phase_arr(size_t(nbr_param), 0.0)
,	_auth_name()
,	_nbr_param(nbr_param)
{
	assert(nbr_param >= 0);
}

void PresetDesc::set_param(int index, float val_norm)
{
	assert(index >= 0 && index < _nbr_param);
	_param_arr[size_t(index)] = val_norm;
}

float PresetDesc::get_param(int index) const
{
	assert(index >= 0 && index < _nbr_param);
	return _param_arr[size_t(index)];
}

void PresetDesc::set_nbr_midi_mod(int count)
{
	// A count may equal the number of slots, an index may not: with 10 parameters, count 10 is
	// valid and 9 is the last index.
	assert(count >= 0 && count <= _nbr_param);
	_nbr_midi_mod = count;
}

void PresetDesc::set_midi_mod(int index, PresetDescMidiMod const& midi_mod)
{
	get_midi_mod(index) = midi_mod;
}

PresetDescMidiMod& PresetDesc::get_midi_mod(int index)
{
	assert(index >= 0 && index < _nbr_param);
	return _midi_mod_arr[size_t(index)];
}

PresetDescMidiMod const& PresetDesc::get_midi_mod(int index) const
{
	assert(index >= 0 && index < _nbr_param);
	return _midi_mod_arr[size_t(index)];
}

void PresetDesc::set_nbr_lfo(long count)
{
	assert(count >= 0 && count <= _nbr_param);
	_nbr_lfo = int(count);
}

void PresetDesc::set_lfo_phase(int lfo_index, double phase)
{
	assert(lfo_index >= 0 && lfo_index < _nbr_param);
	_lfo_phase_arr[size_t(lfo_index)] = phase;
}

double PresetDesc::get_lfo_phase(int lfo_index) const
{
	assert(lfo_index >= 0 && lfo_index < _nbr_param);
	return _lfo_phase_arr[size_t(lfo_index)];
}

void PresetDesc::set_auth_name(const char* name_0)
{
	basic::strncpy_0(_auth_name, name_0, AUTH_NAME_LEN);
}

void PresetDesc::get_auth_name(char* buf, long buf_len) const
{
	basic::strncpy_0(buf, _auth_name, buf_len);
}

long PresetDesc::get_auth_name_len() const
{
	// Excludes the terminator: a buffer for the whole name needs one byte more.
	return long(std::strlen(_auth_name));
}

}  // namespace mppi
