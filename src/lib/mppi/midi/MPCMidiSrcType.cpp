/*
 * Holds the short and long display names of the MIDI sources, two tables indexed by SrcType. Both
 * follow the enum's order and not the cc numbers, so Attack (cc 73) stands before Release (cc 72);
 * a new source needs a name at the same place in both.
 */
#include "mppi/midi/MPCMidiSrcType.h"

namespace mppi
{

// Not unique: entries 0 and 20 both read Pitch.
const char* const MPCMidiSrcType::_short_name_0_arr[SrcType_NBR_ELT] =
{
	"Pitch",
	"L Pitch",
	"H Pitch",
	"Velo",
	"Aftertouch",
	"Ch. Pressure",
	"Mod Wheel",
	"Breath",
	"Foot Pedal",
	"Portamento",
	"Volume",
	"Balance",
	"Fx Ctrl 1",
	"Fx Ctrl 2",
	"Snd Var",
	"Timbre",
	"Attack",
	"Release",
	"Brightness",
	"Tremolo",
	"Pitch"
};

const char* const MPCMidiSrcType::_long_name_0_arr[SrcType_NBR_ELT] =
{
	"Key pitch",
	"Low key pitch",
	"Hi key pitch",
	"Key velocity",
	"Aftertouch (polyphonic)",
	"Channel Pressure",
	"Modulation Wheel",
	"Breath (cc 2)",
	"Foot Pedal (cc 4)",
	"Portamento (cc 5)",
	"Volume (cc 7)",
	"Balance (cc 8)",
	"FX Ctrl 1 (cc 12)",
	"FX Ctrl 2 (cc 13)",
	"Sound Variation (cc 70)",
	"Timbre (cc 71)",
	"Attack Time (cc 73)",
	"Release Time (cc 72)",
	"Brightness (cc 74)",
	"Tremolo (cc 92)",
	"Pitch Wheel"
};

}  // namespace mppi
