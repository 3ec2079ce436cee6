/*
 * Keeps pointers to the caller's rows and routing; it owns neither.
 */
#include "synth/effects/BandFinalUnit.h"

int BandFinalUnit::init(ScratchBufArray& buf, BandsPathStage& path, int band)
{
	_buf_ptr = &buf;
	_path_ptr = &path;
	_band = band;
	return 0;
}
