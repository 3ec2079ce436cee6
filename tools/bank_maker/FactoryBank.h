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

	std::string _name;
	// File names in the plug-in's samples folder; empty: no sample.
	std::string _sample_arr[2];
	int _polyphony = 8;
	std::vector<Setting> _setting_list;
};

// The twelve programs of both factory banks.
std::vector<ProgramDesign> make_designs();

// Sets the engine to the default state plus the design and reads it back as a
// program. 0, or -1 with a message naming the setting that did not apply.
int build_program(FactoryEngine& eng, ProgramDesign const& design, mppi::ProgramSlot& prog, std::string& err_msg);

// The samples as a program names them: the plug-in's own samples folder in
// the shared Library root, where an install puts them; the plug-in also looks
// for them by name in its bundle.
std::string make_sample_path(std::string const& file_name);

}  // namespace bank_maker
