/*
 * Keeps the 16 channel states of a MIDI input together: starts and restores them with the device,
 * stores them as one record and gives them a common bend range.
 */
#include "mppi/midi/MidiInChn.h"

#include "basic/Err.h"

#include <cmath>
#include <cstring>

namespace mppi
{

int MidiInChn::init()
{
	int ret = MidiInInterface::init();
	MidiReceiverInterface* client_ptr = use_midi_client();
	// Stops at the first failure and returns it. Without a client the channels are skipped and the
	// device's own result stands.
	for (int chn = 0; chn < NBR_CHN && ret == 0 && client_ptr != nullptr; ++chn)
	{
		ret = _chn_arr[size_t(chn)].init(*client_ptr, chn);
	}
	return ret;
}

void MidiInChn::restore()
{
	for (auto& state : _chn_arr)
	{
		state.restore();
	}
	MidiInInterface::restore();
}

int MidiInChn::read_from_memory(const unsigned char* src, long nbr_bytes)
{
	if (src == nullptr || nbr_bytes < RECORD_SIZE)
	{
		return basic::Err_DATA_TRUNCATED;
	}
	const unsigned char* rec_ptr = src + HEADER_SIZE;
	// A first pass checks all the records before the second changes a state, so a bad channel 15
	// cannot leave channels 0 to 14 already loaded.
	for (int chn = 0; chn < NBR_CHN; ++chn)
	{
		const int ret = MidiChannelState::check_record(rec_ptr + chn * MidiChannelState::RECORD_SIZE, MidiChannelState::RECORD_SIZE);
		if (ret != 0)
		{
			return ret;
		}
	}
	for (int chn = 0; chn < NBR_CHN; ++chn)
	{
		_chn_arr[size_t(chn)].read_from_memory(rec_ptr + chn * MidiChannelState::RECORD_SIZE, MidiChannelState::RECORD_SIZE);
	}
	return 0;
}

int MidiInChn::write_to_memory(unsigned char* dst) const
{
	std::memset(dst, 0, HEADER_SIZE);
	for (int chn = 0; chn < NBR_CHN; ++chn)
	{
		// The caller provides RECORD_SIZE bytes; on a failure the channels before this one are
		// already written.
		const int ret = _chn_arr[size_t(chn)].write_to_memory(dst + HEADER_SIZE + chn * MidiChannelState::RECORD_SIZE);
		if (ret != 0)
		{
			return ret;
		}
	}
	return 0;
}

void MidiInChn::do_set_pitch_bend_range(float semitones)
{
	// No integer holds such a range.
	if (! (std::fabs(semitones) < 1.0e9f))
	{
		return;
	}
	const double whole = std::floor(semitones);
	const int msb = int(whole) & 127;
	// The fraction becomes hundredths of a semitone: 2.5 gives msb 2 and lsb 50. The setter takes
	// the lsb first.
	const int lsb = int(std::floor((double(semitones) - whole) * 100.0)) & 127;
	for (auto& state : _chn_arr)
	{
		state.set_pitch_bend_range(lsb, msb);
	}
}

double MidiInChn::do_get_pitch_bend_range(int chn) const
{
	return _chn_arr[size_t(chn)].get_pitch_bend_range();
}

}  // namespace mppi
