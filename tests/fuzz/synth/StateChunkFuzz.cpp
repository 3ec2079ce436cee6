/*
 * Checks that reading a state is all or nothing, and that the bank of an accepted state survives
 * being written and read again. The program, bank and settings get known contents first, and are
 * compared with their earlier images after a refusal. After an acceptance they are written to a
 * buffer of the largest size, which is then read into fresh objects. The seeds come from the same
 * writer, cut to their used length.
 */
#include "fuzz/Targets.h"

#include "synth/presets/StateChunk.h"

#include "mppi/host/BankManager.h"
#include "mppi/host/ProgramSlot.h"

#include <cstring>

namespace plx_fuzz
{

namespace
{

// Programs without preset chunks keep the seeds within the fuzzers' length.
mppi::ProgramSlot make_prog(float val, long nbr_extra)
{
	mppi::ProgramSlot prog;
	prog.set_nbr_param(StateChunk::NBR_PARAM);
	prog.set_param(1, val);
	prog.set_extra_byte_size(nbr_extra);
	prog.set_name("prog");
	return prog;
}

mppi::BankManager make_bank(int nbr_prog, long nbr_extra)
{
	mppi::BankManager bank(nbr_prog);
	for (int p = 0; p < nbr_prog; ++p)
	{
		// Sixteenths are exact in a float, so twelve programs hold 0 to 0.6875, each a different
		// value.
		bank[p] = make_prog(float(p) / 16, nbr_extra);
	}
	return bank;
}

Bytes image(basic::SerializableInterface const& obj)
{
	Bytes b(size_t(obj.get_object_size()));
	obj.write_to_memory(b.data());
	return b;
}

bool same(StateChunk::Settings const& a, StateChunk::Settings const& b)
{
	// Comparing raw bytes also covers a field added to Settings later, without a change here.
	return std::memcmp(&a, &b, sizeof(a)) == 0;
}

// Any bytes as a state handed back by a host: a refused state changes
// nothing; an accepted one can always be written back whole.
void run(uint8_t const* data_ptr, size_t len)
{
	mppi::ProgramSlot cur = make_prog(0.5f, 0);
	mppi::BankManager bank = make_bank(12, 0);
	StateChunk::Settings settings;
	// The images must be taken before the read, which works on these same objects in place.
	const Bytes cur_before = image(cur);
	const Bytes bank_before = image(bank);
	const StateChunk::Settings settings_before = settings;

	const int ret = StateChunk::read(data_ptr, long(len), cur, bank, settings);
	if (ret != 0)
	{
		require(image(cur) == cur_before && image(bank) == bank_before && same(settings, settings_before),
		        "state chunk: a refused state changes nothing");
		return;
	}
	require(bank.get_nbr_prog() == 12, "state chunk: banks of twelve only");
	require(settings._oversampling == 1 || settings._oversampling == 2, "state chunk: oversampling 1 or 2");
	Bytes out(static_cast<size_t>(StateChunk::get_max_size()));
	require(StateChunk::write(out.data(), long(out.size()), cur, bank, settings) == 0, "state chunk: an accepted state writes back");
	mppi::ProgramSlot cur2;
	mppi::BankManager bank2;
	StateChunk::Settings settings2;
	require(StateChunk::read(out.data(), long(out.size()), cur2, bank2, settings2) == 0, "state chunk: written state reads");
	// Only the bank is compared; for the current program and the settings it is enough that the
	// second read accepts them.
	require(image(bank2) == image(bank), "state chunk: bank survives a round trip");
}

Bytes write_state(mppi::BankManager const& bank)
{
	Bytes b(static_cast<size_t>(StateChunk::get_max_size()));
	StateChunk::Settings s;
	s._kbd_channel = -1;
	s._oversampling = 2;
	StateChunk::write(b.data(), long(b.size()), make_prog(0.25f, 0), bank, s);
	// The zero tail adds nothing to mutate.
	const long used = 12 + 8 + make_prog(0, 0).get_object_size() + 8 + bank.get_object_size() + 44;
	// The length is measured on a program of value 0, not the one written with 0.25; both have the
	// same parameter count, name and extra size.
	b.resize(size_t(used));
	return b;
}

std::vector<Bytes> make_seeds()
{
	return { write_state(make_bank(12, 0)), write_state(make_bank(12, 2)) };
}

}  // namespace

Target const state_chunk { "state_chunk", &run, &make_seeds };

}  // namespace plx_fuzz
