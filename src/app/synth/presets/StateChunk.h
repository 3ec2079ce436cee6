#pragma once

#include "synth/presets/PresetChunk.h"

#include "mppi/host/ProgramSlot.h"

namespace mppi
{
class BankManager;
}

// The block the host saves and restores as the whole plug-in state: "PIID",
// the current program ("Sett"), the bank ("Bank") and the settings that live
// outside the programs ("Varn"), then zero bytes up to the maximum size.
class StateChunk
{
public:
	static constexpr unsigned char _id_cur_settings[4] = { 'S', 'e', 't', 't' };
	static constexpr unsigned char _id_cur_bank[4] = { 'B', 'a', 'n', 'k' };
	static constexpr unsigned char _id_m_state[4] = { 'V', 'a', 'r', 'n' };

	// Programs in the synthesizer's bank: the factory banks, the editors' presets
	// and every saved state hold this many.
	static constexpr int NBR_PROG = 12;
	static constexpr int NBR_PARAM = 1216;
	static constexpr long VARN_SIZE = 36;

	enum Err
	{
		Err_MISSING_CHUNK = -1,    // no "Bank" or no "Varn"
		Err_BAD_BANK = -1040,      // not 12 programs of 1216 parameters, or too large to write back
		Err_BAD_PROGRAM = -1041,   // the current program is not one of 1216 parameters, or too large
		Err_BUF_TOO_SMALL = -1042  // the state does not fit the writer's buffer
	};

	// The "Varn" record in plain (not normalised) values. The integer
	// settings of the Varnix keyboard are stored rounded, in 16 bits.
	struct Settings
	{
		float _kbd_sensitivity = 0;  // hidden parameter 5
		int _oversampling = 1;       // 1 or 2
		int _midi_channel = -1;      // channel filter, -1: all
		float _kbd_channel = 0;      // hidden parameter 3
		float _kbd_mode = 0;         // hidden parameter 2
		float _kbd_offset = 0;       // hidden parameter 4
		float _morph_time = 0;       // hidden parameter 6
		float _master_vol = 0;       // hidden parameter 1
		// The host's current program as the state was saved, in the first
		// word the earlier states left as 0: -1 when not known.
		int _cur_program = -1;
	};

	StateChunk() = delete;

	static constexpr long get_max_size()
	{
		return (NBR_PROG + 1) * (mppi::ProgramSlot::MIN_RECORD_SIZE + 4 * NBR_PARAM + PresetChunk::get_max_size()) + 80;
	}

	// Writes at most buf_len bytes; the bytes after "Varn" up to buf_len
	// become 0. A state larger than buf_len writes nothing and gives
	// Err_BUF_TOO_SMALL.
	static int write(unsigned char* buf_ptr, long buf_len, mppi::ProgramSlot const& cur_prog,
	                 mppi::BankManager const& bank, Settings const& settings);

	// Checks the whole block before applying any of it: a refused block
	// (any non-zero result) changes none of the three outputs. len bounds the
	// walk (at most get_max_size() bytes are looked at). A missing "Sett"
	// keeps the current program.
	static int read(unsigned char const* buf_ptr, long len, mppi::ProgramSlot& cur_prog,
	                mppi::BankManager& bank, Settings& settings);
	// Why read() refused a block, in words for the log.
	static char const* describe_err(int err);

	// A program that a state can carry back to the host.
	static bool is_program_storable(mppi::ProgramSlot const& prog);
};
