#include "synth/effects/BandFinalUnit.h"

#include "dsp/BasicMixing.h"
#include "synth/effects/BandsPathStage.h"

int BandFinalUnit::init(ScratchBufArray& buf, BandsPathStage& path, int band)
{
	_buf_ptr = &buf;
	_path_ptr = &path;
	_band = band;
	return 0;
}

void BandFinalUnit::process_block(long len)
{
	BandsPathStage::Cnx const& cnx = _path_ptr->use_band_connection(_band);
	if (cnx._send != BandsPathStage::NONE)
	{
		ScratchBufArray& buf = *_buf_ptr;
		dsp::BasicMixing::mix_1_1(buf[cnx._send].data() + _spl_pos, buf[cnx._work].data() + _spl_pos, len);
	}
	_spl_pos += len;
}
