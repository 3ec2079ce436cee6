#include "fuzz/Targets.h"

#include "mppi/midi/MidiChannelState.h"
#include "mppi/midi/MidiInChn.h"
#include "mppi/midi/MidiReceiverInterface.h"

using mppi::MidiChannelState;
using mppi::MidiInChn;

namespace plx_fuzz
{

namespace
{

class NullReceiver : public mppi::MidiReceiverInterface
{
};

// A MIDI input with no device behind it: only its record matters here.
class RecordInput : public MidiInChn
{
public:
	int connect() override { return 0; }
	int disconnect() override { return 0; }
	void process_pre() override {}
	void process_post() override {}

private:
	void do_reset_time_stamp(long) override {}
};

// What must hold of any record reader: a refused record changes nothing; a
// taken one is written back as a record that reads back to itself.
template <class T>
void check_record(T& obj, uint8_t const* data_ptr, size_t len, char const* what_0)
{
	Bytes before(size_t(obj.get_object_size()));
	obj.write_to_memory(before.data());
	if (obj.read_from_memory(data_ptr, long(len)) != 0)
	{
		Bytes after(before.size());
		obj.write_to_memory(after.data());
		require(after == before, what_0);
		return;
	}
	Bytes image(before.size());
	require(obj.write_to_memory(image.data()) == 0, what_0);
	require(obj.read_from_memory(image.data(), long(image.size())) == 0, what_0);
	Bytes again(before.size());
	obj.write_to_memory(again.data());
	require(again == image, what_0);
}

// The 28-byte channel record, and the 452-byte input record of 16 of them.
void run(uint8_t const* data_ptr, size_t len)
{
	NullReceiver receiver;
	MidiChannelState state;
	state.init(receiver, 3);
	check_record(state, data_ptr, len, "midi: channel record read whole or not at all");
	RecordInput input;
	check_record(input, data_ptr, len, "midi: input record read whole or not at all");
}

std::vector<Bytes> make_seeds()
{
	NullReceiver receiver;
	MidiChannelState state;
	state.init(receiver, 5);
	state.set_program(9);
	state.set_pitch_bend(0, 96);
	state.set_pitch_bend_range(0, 12);
	state.set_nrpn_id_msb(1);
	Bytes chn(static_cast<size_t>(MidiChannelState::RECORD_SIZE));
	state.write_to_memory(chn.data());

	RecordInput input;
	input.use_channel(15).set_program(3);
	input.use_channel(2).set_pitch_bend(5, 70);
	Bytes in(static_cast<size_t>(MidiInChn::RECORD_SIZE));
	input.write_to_memory(in.data());
	return { chn, in };
}

}  // namespace

Target const midi_record { "midi_record", &run, &make_seeds };

}  // namespace plx_fuzz
