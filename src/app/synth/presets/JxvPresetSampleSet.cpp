/*
 * Keeps a sample name in a fixed array that is terminated from construction on, which get_name_len
 * relies on for its strlen.
 */
#include "synth/presets/JxvPresetSampleSet.h"

#include "basic/str_fnc.h"

#include <cstring>

JxvPresetSampleSet::JxvPresetSampleSet()
{
	_name[0] = '\0';
}

void JxvPresetSampleSet::get_name(char* buf, long buf_size) const
{
	basic::strncpy_0(buf, _name, buf_size);
}

void JxvPresetSampleSet::set_name(const char* name_0)
{
	basic::strncpy_0(_name, name_0, NAME_LEN);
}

long JxvPresetSampleSet::get_name_len() const
{
	return long(std::strlen(_name));
}
