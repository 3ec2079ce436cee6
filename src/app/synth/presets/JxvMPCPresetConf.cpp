/*
 * Holds the connection tables of the ready-made MIDI control presets and hands them to the base
 * class as one named list. Each table ends with the END record and the list ends with a null
 * record, so no lengths are passed.
 */
#include "synth/presets/JxvMPCPresetConf.h"

namespace
{

typedef mppi::MPCPresetEntry Entry;

// Levels are single-precision values widened, as the presets were designed.
constexpr double L02 = double(0.2f);
// Widening keeps the rounding of the float: 0.3f becomes about 0.3000000119, not the double
// nearest to 0.3.
constexpr double L03 = double(0.3f);
constexpr double L04 = double(0.4f);
constexpr double L05 = double(0.5f);
constexpr double L012 = double(0.12f);
constexpr double L064 = double(0.64f);

// Parameter numbers start at 0, so -1 cannot be taken for one. New entries go before this record.
const Entry END = { -1, 0, 0, 0.0 };

const Entry _midi_standard[] = {
	{ 17, 6, 0, L03 }, { 29, 14, 0, L03 }, { 133, 6, 0, L03 }, { 145, 14, 0, L03 },
	{ 234, 18, 0, L02 }, { 236, 19, 0, L04 }, { 241, 15, 0, L05 }, { 263, 18, 0, L03 },
	{ 307, 6, 0, L03 }, { 376, 11, 13, L05 }, { 390, 10, 0, L03 }, { 398, 16, 0, L04 },
	{ 399, 16, 0, L03 }, { 400, 8, 4, 1.0 }, { 402, 17, 0, L05 }, { 404, 9, 0, 1.0 },
	// Channel pressure on the twelve parameters 14 apart.
	{ 408, 5, 0, L05 }, { 422, 5, 0, L05 }, { 436, 5, 0, L05 }, { 450, 5, 0, L05 },
	{ 464, 5, 0, L05 }, { 478, 5, 0, L05 }, { 492, 5, 0, L05 }, { 506, 5, 0, L05 },
	{ 520, 5, 0, L05 }, { 534, 5, 0, L05 }, { 548, 5, 0, L05 }, { 562, 5, 0, L05 },
	{ 709, 12, 13, 1.0 }, { 723, 13, 0, L05 }, { 850, 12, 13, 1.0 }, { 864, 13, 0, L05 },
	END
};

// The four parameters lie 141 apart.
const Entry _tuned_filters[] = {
	{ 667, 0, 13, L064 }, { 808, 0, 13, L064 }, { 949, 0, 13, L064 }, { 1090, 0, 13, L064 },
	END
};

// Same parameters as above; only the last two fields differ.
const Entry _tuned_filters_octave[] = {
	{ 667, 0, 12, L012 }, { 808, 0, 12, L012 }, { 949, 0, 12, L012 }, { 1090, 0, 12, L012 },
	END
};

const Entry _layered_per_note[] = { { 57, 0, 12, 1.0 }, { 173, 0, 12, 1.0 }, END };
const Entry _layer_per_octave[] = { { 57, 0, 11, 1.0 }, { 173, 0, 11, 1.0 }, END };
// Needs its END record even when empty, since a null table pointer marks the end of the list.
const Entry _nothing_connected[] = { END };

}  // namespace

// The record after the six presets ends the list: it is no preset.
const mppi::MPCPresetConf::ConfData _JxvMPCPresetConf_preset_init_data_arr_list[7] = {
	{ _midi_standard, "MIDI standard" },
	{ _tuned_filters, "tuned filters" },
	{ _tuned_filters_octave, "tuned filters octave" },
	{ _layered_per_note, "layered per note" },
	{ _layer_per_octave, "layer per octave" },
	{ _nothing_connected, "Nothing Connected" },
	{ nullptr, nullptr }
};

// Defined below the tables, because objects of one source file are initialised in order of
// definition.
const JxvMPCPresetConf JxvMPCPresetConf::_instance;

JxvMPCPresetConf::JxvMPCPresetConf()
:	mppi::MPCPresetConf(_JxvMPCPresetConf_preset_init_data_arr_list)
{
}
