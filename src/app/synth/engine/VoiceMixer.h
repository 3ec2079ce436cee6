#pragma once

class ScratchBufArray;
namespace mppi
{
class PluginInternal;
}

// The frame around the voices of one block: prepares the four voice buses
// before the first voice adds into them, and afterwards turns the running
// product on the ring-modulation bus into 1 + sum s - prod (1 + s) and leaves
// the tiny alternating offsets that keep the later filters and delays out of
// denormal numbers. Where nothing reads the ring-modulation bus, it holds
// zeros instead. Audio thread only.
class VoiceMixer
{
public:
	// Offsets at the start and at the middle of every stretch of the span
	// (SubBlockSpan) on the buses, where they fall in the block.
	static constexpr float ANTI_DENORMAL_BEG = 5e-10f;
	static constexpr float ANTI_DENORMAL_MID = -1e-10f;

	VoiceMixer(mppi::PluginInternal& registry, ScratchBufArray& buf_arr);
	VoiceMixer(VoiceMixer const& other) = delete;
	VoiceMixer& operator=(VoiceMixer const& other) = delete;
	virtual ~VoiceMixer() = default;

	int init() { return 0; }
	void restore() {}
	void clear_buffers() { forget_rows(); }
	void set_default_state() {}
	void set_sample_freq(float fs) { _sample_freq = fs; }
	float get_sample_freq() const { return _sample_freq; }

	// nbr_spl at most the rows' length. rm_flag: the voices make the "RM"
	// bus's product in this block.
	void process_block_start(long nbr_spl, bool rm_flag = true);
	// The rows run at ovrspl times the span's rate.
	void set_ovrspl(int ovrspl) { _ovrspl = ovrspl; }
	// Before each voice adds into the buses. Inline: the first voice of a
	// block sets the buses up, the others only count.
	void process_block_voice()
	{
		if (_nbr_voices == 0)
		{
			start_first_voice();
		}
		++_nbr_voices;
		_cleared_len = 0;
		_silent_flag = false;
	}
	void process_block_end();

	int get_nbr_voices() const { return _nbr_voices; }
	// Something else wrote the buses since the last block's end.
	void forget_rows()
	{
		_silent_flag = false;
		_rm_clear_len = 0;
	}

private:
	void start_first_voice();
	void clear_offsets();
	void write_silent_offsets(float* rm_ptr);
	void move_silent_offsets(long place);
	void find_offsets();

	ScratchBufArray& _buf_arr;
	float _sample_freq = 44100;
	long _nbr_spl = 0;
	bool _rm_flag = true;
	int _ovrspl = 1;
	// Where this block's offsets go (find_offsets): at 0 or not, and the
	// middle's place (-1 when the block holds no middle of a stretch).
	bool _beg_flag = true;
	long _mid = 0;
	// Buses 3 to 5 are known to be zero up to here: only what voices wrote
	// since is cleared, in whole vectors of 4.
	long _cleared_len = 0;
	// Where a block without voices left its offsets, to be cleared before
	// voices add into the buses again or other offsets are written.
	bool _offset_flag = false;
	bool _offset_beg_flag = false;
	long _offset_mid = -1;
	// The buses still hold, untouched, what the last block without voices
	// left: its offsets and an "RM" bus cleared up to _rm_zero_len.
	// The length and place in the span of the block that wrote them
	// (SubBlockSpan::get_place).
	bool _silent_flag = false;
	long _rm_zero_len = 0;
	// The "RM" bus holds zeros alone up to here, as the voices left it
	// unmade: the next block that leaves it so needs not clear it again.
	long _rm_clear_len = 0;
	long _silent_len = -1;
	long _silent_place = -1;
	int _nbr_voices = 0;
};
