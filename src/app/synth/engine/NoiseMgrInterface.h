#pragma once

// Hands the voices the block's shared white noise: the first request of a
// block for a channel (0 or 1) fills its scratch row, later requests in the
// same block find it ready. Audio thread only.
class NoiseMgrInterface
{
public:
	virtual ~NoiseMgrInterface() = default;

	// nbr_spl at most the scratch rows' length.
	void prepare_noise_buf(int chn, long nbr_spl) { do_prepare_noise_buf(chn, nbr_spl); }

private:
	virtual void do_prepare_noise_buf(int chn, long nbr_spl) = 0;
};
