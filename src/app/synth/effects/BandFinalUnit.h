#pragma once

#include "dsp/BasicMixing.h"
#include "synth/effects/BandsPathStage.h"
#include "synth/effects/ScratchBufArray.h"

#include <cstdint>


// Last unit of a band: adds its work row into the row the routing names for
// a later band, if any.
class BandFinalUnit
{
public:
	BandFinalUnit() = default;
	virtual ~BandFinalUnit() = default;

	int init(ScratchBufArray& buf, BandsPathStage& path, int band);
	// Inline: every awake band ends with it, and most send nothing.
	void process_block(long len)
	{
		BandsPathStage::Cnx const& cnx = _path_ptr->use_band_connection(_band);
		if (cnx._send != BandsPathStage::NONE)
		{
			ScratchBufArray& buf = *_buf_ptr;
			dsp::BasicMixing::mix_1_1(buf[cnx._send].data() + _spl_pos, buf[cnx._work].data() + _spl_pos, len);
		}
		_spl_pos += len;
	}
	void tick(long /*len*/) { _spl_pos = 0; }
	void begin_part() { _spl_pos = 0; }
	void clear_buffers() { _spl_pos = 0; }
	void restore() {}
	void set_default_state() {}
	void set_sample_freq(float /*fs*/) {}
	void update_time() {}

private:
	int _band = -1;
	ScratchBufArray* _buf_ptr = nullptr;
	BandsPathStage* _path_ptr = nullptr;
	int64_t _spl_pos = 0;
};
