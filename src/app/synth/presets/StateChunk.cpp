/*
 * Packs the plug-in's whole state into one block for the host and unpacks it again. Writing checks
 * the programs and works out the full size before it touches the buffer, then lays down the
 * identifier, current program, bank, settings record and zero padding in that order. Reading
 * locates the chunks with StateChunkPreformated, decodes the programs into temporaries and copies
 * them to the outputs only once the checks have passed. Both directions use the same storability
 * test, so a program taken from a block also passes the writer's check.
 */
#include "synth/presets/StateChunk.h"

#include "synth/presets/ChunkField.h"
#include "synth/presets/StateChunkPreformated.h"

#include "basic/Err.h"
#include "basic/round_int.h"
#include "mppi/host/BankManager.h"
#include "mppi/host/ChunkPluginId.h"

#include <algorithm>
#include <cstring>

// The 80 bytes in the formula cover the framing: 12 + 8 + 8 + 8 bytes of headers and 36 of "Varn"
// make 72 and leave 8 spare. The other 282464 are 13 program records counted at 21728 bytes each.
static_assert(StateChunk::get_max_size() == 282544);

namespace
{

// Offsets 0 to 23 hold fields and the memset leaves 24 to 35 at zero. Channel -1 becomes byte 255,
// which the signed read turns back into -1.
void write_varn(unsigned char* v, StateChunk::Settings const& s)
{
	std::memset(v, 0, size_t(StateChunk::VARN_SIZE));
	ChunkField::write_f32(v, s._kbd_sensitivity);
	v[4] = uint8_t(s._oversampling);
	v[5] = uint8_t(s._midi_channel);
	ChunkField::write_u16(v + 6, uint32_t(basic::round_int(s._kbd_channel)));
	ChunkField::write_u16(v + 8, uint32_t(basic::round_int(s._kbd_mode)));
	ChunkField::write_u16(v + 10, uint32_t(basic::round_int(s._kbd_offset)));
	ChunkField::write_f32(v + 12, s._morph_time);
	ChunkField::write_f32(v + 16, s._master_vol);
	// Stored one up so that 0 can mean unknown: -1 gives 0, program 11 gives 12.
	ChunkField::write_u32(v + 20, uint32_t(std::max(s._cur_program + 1, 0)));
}

StateChunk::Settings read_varn(unsigned char const* v)
{
	StateChunk::Settings s;
	s._kbd_sensitivity = ChunkField::read_f32(v);
	s._oversampling = std::clamp<int>(ChunkField::read_s8(v + 4), 1, 2);
	s._midi_channel = ChunkField::read_s8(v + 5);
	s._kbd_channel = ChunkField::read_s16(v + 6);
	s._kbd_mode = ChunkField::read_s16(v + 8);
	s._kbd_offset = ChunkField::read_s16(v + 10);
	s._morph_time = ChunkField::read_f32(v + 12);
	s._master_vol = ChunkField::read_f32(v + 16);
	const uint32_t program = ChunkField::read_u32(v + 20);
	// Undoes the shift and refuses numbers outside the bank: 12 gives 11, while 0 and 13 both give
	// -1.
	s._cur_program = (program > 0 && program <= uint32_t(StateChunk::NBR_PROG)) ? int(program) - 1 : -1;
	return s;
}

bool is_bank_storable(mppi::BankManager const& bank)
{
	if (bank.get_nbr_prog() != StateChunk::NBR_PROG)
	{
		return false;
	}
	for (int p = 0; p < bank.get_nbr_prog(); ++p)
	{
		if (! StateChunk::is_program_storable(bank[p]))
		{
			return false;
		}
	}
	return true;
}

}  // namespace

bool StateChunk::is_program_storable(mppi::ProgramSlot const& prog)
{
	return prog.get_nbr_param() == NBR_PARAM && prog.get_extra_byte_size() <= PresetChunk::get_max_size();
}

int StateChunk::write(unsigned char* buf_ptr, long buf_len, mppi::ProgramSlot const& cur_prog,
                      mppi::BankManager const& bank, Settings const& settings)
{
	if (! is_program_storable(cur_prog))
	{
		return Err_BAD_PROGRAM;
	}
	if (! is_bank_storable(bank))
	{
		return Err_BAD_BANK;
	}
	const long prog_size = cur_prog.get_object_size();
	const long bank_size = bank.get_object_size();
	const long end = 12 + 8 + prog_size + 8 + bank_size + 8 + VARN_SIZE;
	// A null buffer gets the same error as a short one, and both leave before the first byte is
	// written.
	if (buf_ptr == nullptr || end > buf_len)
	{
		return Err_BUF_TOO_SMALL;
	}

	unsigned char* p = buf_ptr;
	ChunkField::write_header(p, reinterpret_cast<unsigned char const*>(mppi::ChunkPluginId::_id_plugin_id), 4);
	std::memcpy(p + 8, PresetChunk::_id_plugin, 4);
	p += 12;

	ChunkField::write_header(p, _id_cur_settings, uint32_t(prog_size));
	int ret = cur_prog.write_to_memory(p + 8);
	p += 8 + prog_size;

	ChunkField::write_header(p, _id_cur_bank, uint32_t(bank_size));
	// After a failed program write the bank and settings are skipped, but the headers and padding
	// still go in, so the block is usable only when the result is 0.
	if (ret == 0)
	{
		ret = bank.write_to_memory(p + 8);
	}
	p += 8 + bank_size;

	ChunkField::write_header(p, _id_m_state, uint32_t(VARN_SIZE));
	if (ret == 0)
	{
		write_varn(p + 8, settings);
	}
	p += 8 + VARN_SIZE;

	std::memset(p, 0, size_t(buf_len - end));
	return ret;
}

int StateChunk::read(unsigned char const* buf_ptr, long len, mppi::ProgramSlot& cur_prog,
                     mppi::BankManager& bank, Settings& settings)
{
	StateChunkPreformated parser;
	int ret = parser.parse_chunk(buf_ptr, std::min(len, get_max_size()));
	if (ret != 0)
	{
		return ret;
	}
	if (parser.use_bank_data() == nullptr || parser.use_varnix_state() == nullptr)
	{
		return Err_MISSING_CHUNK;
	}

	// Decoding into a copy keeps cur_prog untouched if this chunk or the bank after it is refused.
	mppi::ProgramSlot new_prog(cur_prog);
	if (parser.use_settings_data() != nullptr)
	{
		ret = new_prog.read_from_memory(parser.use_settings_data(), parser.get_settings_size());
		if (ret != 0)
		{
			return ret;
		}
		if (! is_program_storable(new_prog))
		{
			return Err_BAD_PROGRAM;
		}
	}

	mppi::BankManager new_bank;
	ret = new_bank.read_from_memory(parser.use_bank_data(), parser.get_bank_size());
	if (ret != 0)
	{
		return ret;
	}
	if (! is_bank_storable(new_bank))
	{
		return Err_BAD_BANK;
	}

	// Nothing below can fail.
	if (parser.use_settings_data() != nullptr)
	{
		cur_prog = new_prog;
	}
	bank = new_bank;
	settings = read_varn(parser.use_varnix_state());
	return 0;
}

// The texts are literals, so the caller frees nothing; codes without a case share the last one.
char const* StateChunk::describe_err(int err)
{
	switch (err)
	{
	case ChunkScan::Err_BAD_CHUNK:
		return "a chunk is cut short or missing";
	case ChunkScan::Err_DUPLICATE:
		return "a chunk appears twice";
	case ChunkScan::Err_NOT_PRESET:
		return "it is no state of this plug-in";
	case basic::Err_DATA_TRUNCATED:
		return "a program runs past its chunk";
	case mppi::BankManager::Err_UNEVEN_RECORDS:
		return "the programs of its bank differ in size";
	case Err_BAD_BANK:
		return "its bank is not 12 programs of 1216 parameters";
	case Err_BAD_PROGRAM:
		return "its current program is not one of 1216 parameters";
	default:
		return "it cannot be read";
	}
}
