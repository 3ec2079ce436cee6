#pragma once

#include "mppi/midi/MidiChannelState.h"
#include "mppi/midi/MidiInInterface.h"

#include <array>

namespace mppi
{

// A MIDI input of 16 channel states, which it stores as its record: a 32-bit
// 0, then the 28-byte records of channels 0 to 15 (452 bytes).
class MidiInChn : public MidiInInterface
{
public:
	static constexpr int NBR_CHN = 16;
	static constexpr long HEADER_SIZE = 4;
	static constexpr long RECORD_SIZE = HEADER_SIZE + NBR_CHN * MidiChannelState::RECORD_SIZE;

	MidiInChn() = default;
	~MidiInChn() override = default;

	// chn: 0 to 15.
	MidiChannelState& use_channel(int chn) { return _chn_arr[size_t(chn)]; }
	MidiChannelState const& use_channel(int chn) const { return _chn_arr[size_t(chn)]; }

	// The device's own init first, then each channel with the MIDI client.
	int init() override;
	void restore() override;

	// A short record, or any channel record that would be refused, changes
	// nothing.
	int read_from_memory(const unsigned char* src, long nbr_bytes) override;
	int write_to_memory(unsigned char* dst) const override;
	long get_object_size() const override { return RECORD_SIZE; }
	static long get_max_size() { return RECORD_SIZE; }

protected:
	void do_set_pitch_bend_range(float semitones) override;
	double do_get_pitch_bend_range(int chn) const override;

private:
	std::array<MidiChannelState, NBR_CHN> _chn_arr;
};

}  // namespace mppi
