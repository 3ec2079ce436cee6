/*
 * Copies programs between the managed bank and its callers, and between callers and the DSP part's
 * current program. Storing a bank, a program or a name ends with update_dsp_bank, which hands the
 * whole bank to the host; loading only reads it. The bank, host and DSP pointers are used without
 * a null check, so their setters have to run first.
 */
#include "mppi/host/PresetStLdMgr.h"

#include "mppi/host/BankManager.h"
#include "mppi/host/DspInterface.h"
#include "mppi/host/HostGuiInterface.h"

#include <algorithm>
#include <cstring>

namespace mppi
{

void PresetStLdMgr::set_preset_name(int index, const char* name_0)
{
	if (! is_index(index))
	{
		return;
	}
	(*_bank_ptr)[index].set_name(name_0);
	update_dsp_bank();
}

bool PresetStLdMgr::is_index(int index) const
{
	return index >= 0 && index < _bank_ptr->get_nbr_prog();
}

void PresetStLdMgr::update_dsp_bank()
{
	_host_ptr->update_dsp_bank(*_bank_ptr);
}

void PresetStLdMgr::do_store(BankManager const& bank)
{
	// With 64 programs here and 128 in the other bank, 0 to 63 are copied; with 32 there, programs
	// 32 to 63 here stay as they are.
	const int nbr = std::min(bank.get_nbr_prog(), _bank_ptr->get_nbr_prog());
	for (int p = 0; p < nbr; ++p)
	{
		(*_bank_ptr)[p] = bank[p];
	}
	update_dsp_bank();
}

void PresetStLdMgr::do_store(int index, ProgramSlot const& prog, bool force_consistency)
{
	if (! is_index(index))
	{
		return;
	}
	(*_bank_ptr)[index] = prog;
	if (force_consistency)
	{
		do_force_bank_consistancy(*_bank_ptr, prog);
	}
	update_dsp_bank();
}

void PresetStLdMgr::do_load(int index, ProgramSlot& prog)
{
	// For an index outside the bank, prog keeps what the caller put in it.
	if (is_index(index))
	{
		prog = (*_bank_ptr)[index];
	}
}

void PresetStLdMgr::do_load(BankManager& bank)
{
	const int nbr = std::min(bank.get_nbr_prog(), _bank_ptr->get_nbr_prog());
	for (int p = 0; p < nbr; ++p)
	{
		bank[p] = (*_bank_ptr)[p];
	}
}

void PresetStLdMgr::do_set_cur_program(ProgramSlot const& prog)
{
	_dsp_ptr->set_program_name(prog.get_name());
	_dsp_ptr->set_program(prog);
}

void PresetStLdMgr::do_get_cur_program(ProgramSlot& prog)
{
	prog.set_name(_dsp_ptr->get_program_name());
	_dsp_ptr->get_program(prog);
}

void PresetStLdMgr::do_force_bank_consistancy(BankManager& bank, ProgramSlot const& prog)
{
	const long size = prog.get_extra_byte_size();
	for (int p = 0; p < bank.get_nbr_prog(); ++p)
	{
		ProgramSlot& dst = bank[p];
		// prog may be a slot of this very bank; it is the source and needs no copy.
		if (&dst == &prog)
		{
			continue;
		}
		// Also done for size 0, which empties the slot's extra bytes.
		dst.set_extra_byte_size(size);
		if (size > 0)
		{
			std::memcpy(dst.use_extra_byte_buf(), prog.use_extra_byte_buf(), size_t(size));
		}
	}
}

}  // namespace mppi
