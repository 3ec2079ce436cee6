/*
 * Moves programs between the editor's bank, other banks and the DSP part. Masked transfers go
 * through the codec's merge_program_slot, where the destination keeps the parts whose bits are
 * set. Stores finish by sending the bank to the DSP part, while loads and reads finish by stamping
 * the author name, so init has to come before them.
 */
#include "synth/presets/JxvPresetStLdMgr.h"

#include "mppi/host/BankManager.h"
#include "mppi/host/DspInterface.h"
#include "mppi/host/ProgramSlot.h"

#include <algorithm>

void JxvPresetStLdMgr::init(std::string const& author)
{
	_author_name = author;
}

void JxvPresetStLdMgr::store_part(mppi::BankManager const& source, long mask)
{
	mppi::BankManager& bank = *use_bank_man();
	const int nbr = get_nbr_common(source);
	for (int p = 0; p < nbr; ++p)
	{
		_codec.merge_program_slot(bank[p], source[p], mask);
	}
	// Sent once after the loop, not per program.
	update_dsp_bank();
}

void JxvPresetStLdMgr::store_part(int index, mppi::ProgramSlot const& program, long mask, bool consistent_flag)
{
	if (! is_index(index))
	{
		return;
	}
	mppi::BankManager& bank = *use_bank_man();
	_codec.merge_program_slot(bank[index], program, mask);
	if (consistent_flag)
	{
		force_bank_consistancy(bank, bank[index]);
	}
	update_dsp_bank();
}

void JxvPresetStLdMgr::load_part(mppi::BankManager& destination, long mask)
{
	mppi::BankManager const& bank = *use_bank_man();
	const int nbr = get_nbr_common(destination);
	for (int p = 0; p < nbr; ++p)
	{
		_codec.merge_program_slot(destination[p], bank[p], mask);
		stamp_author(destination[p]);
	}
}

void JxvPresetStLdMgr::load_part(int index, mppi::ProgramSlot& program, long mask)
{
	if (! is_index(index))
	{
		return;
	}
	mppi::BankManager const& bank = *use_bank_man();
	// A merge leaves the destination's name alone even with mask 0, so a whole load uses the
	// bank's own copy.
	if (mask == 0)
	{
		bank.load(index, program);
	}
	else
	{
		_codec.merge_program_slot(program, bank[index], mask);
	}
	stamp_author(program);
}

void JxvPresetStLdMgr::get_cur_program_part(mppi::ProgramSlot& program, long mask)
{
	if (mask == 0)
	{
		read_dsp_program(program);
	}
	else
	{
		// The merge needs both programs, so the current one is read into a temporary.
		mppi::ProgramSlot cur;
		read_dsp_program(cur);
		_codec.merge_program_slot(program, cur, mask);
	}
	stamp_author(program);
}

void JxvPresetStLdMgr::set_cur_program(mppi::ProgramSlot const& program, long mask)
{
	mppi::DspInterface& dsp = *use_dsp();
	if (mask == 0)
	{
		dsp.set_program_name(program.get_name());
		dsp.set_program(program);
		return;
	}
	// The engine's program is read, merged and sent back, so its excluded parts and its name
	// survive.
	mppi::ProgramSlot cur;
	read_dsp_program(cur);
	_codec.merge_program_slot(cur, program, mask);
	dsp.set_program_name(cur.get_name());
	dsp.set_program(cur);
}

void JxvPresetStLdMgr::do_load(int index, mppi::ProgramSlot& prog)
{
	load_part(index, prog, 0);
}

void JxvPresetStLdMgr::do_load(mppi::BankManager& bank)
{
	mppi::BankManager const& own = *use_bank_man();
	const int nbr = get_nbr_common(bank);
	for (int p = 0; p < nbr; ++p)
	{
		own.load(p, bank[p]);
		stamp_author(bank[p]);
	}
}

void JxvPresetStLdMgr::do_get_cur_program(mppi::ProgramSlot& prog)
{
	get_cur_program_part(prog, 0);
}

void JxvPresetStLdMgr::stamp_author(mppi::ProgramSlot& program)
{
	// The added 1 counts the terminator, as set_author_name expects.
	_codec.set_author_name(program, _author_name.c_str(), long(_author_name.size()) + 1);
}

void JxvPresetStLdMgr::read_dsp_program(mppi::ProgramSlot& program)
{
	mppi::DspInterface& dsp = *use_dsp();
	program.set_name(dsp.get_program_name());
	dsp.get_program(program);
}

// The smaller count keeps the loops inside both banks: 64 and 128 programs give 64.
int JxvPresetStLdMgr::get_nbr_common(mppi::BankManager const& other) const
{
	return std::min(other.get_nbr_prog(), use_bank_man()->get_nbr_prog());
}
