#pragma once

#include "synth/presets/JxvPresetCodec.h"

#include "mppi/host/PresetStLdMgr.h"

#include <string>

namespace mppi
{
class BankManager;
class ProgramSlot;
}

// The editor's store and load of programs, whole or part by part: a mask
// (PresetFltFlag bits) names the parts that the destination keeps. Every
// program that leaves the editor's bank or the DSP part through here carries
// the user's author name. Editor thread only.
//
// Indices outside the editor's bank are ignored, and banks of another size
// are walked over the programs both hold: a bank read from a file may be
// shorter than the editor's.
class JxvPresetStLdMgr : public virtual mppi::PresetStLdMgr
{
public:
	JxvPresetStLdMgr() = default;
	~JxvPresetStLdMgr() override = default;

	void init(std::string const& author);
	std::string const& get_author_name() const { return _author_name; }
	JxvPresetCodec& use_codec() { return _codec; }

	// Source programs into the editor's bank, then the bank to the DSP part.
	void store_part(mppi::BankManager const& source, long mask);
	void store_part(int index, mppi::ProgramSlot const& program, long mask, bool consistent_flag);
	// Editor's bank into another bank; neither the editor's bank nor the DSP
	// part changes.
	void load_part(mppi::BankManager& destination, long mask);
	void load_part(int index, mppi::ProgramSlot& program, long mask);

	// Mask 0: the program becomes the DSP part's current program, its name
	// included. Otherwise it keeps its name and its excluded parts.
	void get_cur_program_part(mppi::ProgramSlot& program, long mask);
	// Mask 0: as the base's set_cur_program. Otherwise the engine keeps its
	// excluded parts and its own program name.
	void set_cur_program(mppi::ProgramSlot const& program, long mask);
	using mppi::PresetStLdMgr::set_cur_program;

protected:
	void do_load(int index, mppi::ProgramSlot& prog) override;
	void do_load(mppi::BankManager& bank) override;
	void do_get_cur_program(mppi::ProgramSlot& prog) override;

private:
	void stamp_author(mppi::ProgramSlot& program);
	void read_dsp_program(mppi::ProgramSlot& program);
	int get_nbr_common(mppi::BankManager const& other) const;

	JxvPresetCodec _codec;
	std::string _author_name;
};
