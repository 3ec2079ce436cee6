#pragma once

#include "mppi/host/BankManager.h"

#include <string>
#include <vector>

namespace bank_maker
{

class FactoryEngine;

// One designed program: its samples and the settings that differ from the
// engine's default state, each given as the text the parameter would show.
class ProgramDesign
{
public:
	class Setting
	{
	public:
		std::string _param;
		std::string _text;
	};

	// A MIDI source (mppi::MPCMidiSrcType) driving a parameter through the
	// program's MIDI parameter control, on one of its curves: 0 the source
	// as it comes (0 to 1), 3 its square, 13 the source centred (-1 to 1).
	class MidiControl
	{
	public:
		std::string _param;
		int _src;
		double _sens;
		int _curve = 0;
	};

	std::string _name;
	// File names in the plug-in's samples folder; empty: no sample.
	std::string _sample_arr[2];
	int _polyphony = 32;
	std::vector<Setting> _setting_list;
	std::vector<MidiControl> _midi_list;
	// Gain of the four effect bands in dB, which sets the program's level:
	// the consistency check sets the amplifier and the master volume.
	double _level_db = 0;
};

// The programs of both factory banks, one per program of the bank.
std::vector<ProgramDesign> make_designs();

// Sets the engine to the default state plus the design, reads it back as a
// program and makes it consistent as the consistency check sees it, so that
// the check changes nothing on it. 0, or -1 with a message naming the setting
// that did not apply.
int build_program(FactoryEngine& eng, ProgramDesign const& design, mppi::ProgramSlot& prog, std::string& err_msg);

// Builds the bank of the designs, one program each, in their order. A bank of
// another count than the synthesizer's would list to the host programs that no
// saved song keeps: refused, with the bank left as it was. 0, or -1 with a
// message.
int build_bank(FactoryEngine& eng, std::vector<ProgramDesign> const& designs, mppi::BankManager& bank, std::string& err_msg);

// The samples as a program names them: the plug-in's own samples folder in
// the shared Library root, where an install puts them; the plug-in also looks
// for them by name in its bundle.
std::string make_sample_path(std::string const& file_name);

}  // namespace bank_maker
