/*
 * Judges a bank by its program count and by whether its first program's extra bytes parse.
 */
#include "synth/presets/BankConverter.h"

#include "synth/presets/PresetChunkPreformated.h"

#include "mppi/host/BankManager.h"
#include "mppi/host/ProgramSlot.h"

bool BankConverter::convert_bank(mppi::BankManager& bank)
{
	// The count is tested first, so bank[0] is reached only in a full bank.
	return bank.get_nbr_prog() == NBR_PROG && convert_prog(bank[0]);
}

bool BankConverter::convert_prog(mppi::ProgramSlot& prog)
{
	PresetChunkPreformated parser;
	return parser.parse_chunk(prog.use_extra_byte_buf(), prog.get_extra_byte_size()) == 0;
}
