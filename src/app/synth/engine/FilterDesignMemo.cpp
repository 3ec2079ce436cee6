/*
 * Copies the last design when the filter asks for the same one.
 */
#include "synth/engine/FilterDesignMemo.h"

void FilterDesignMemo::design(dsp::Filter2p& f)
{
	if (_valid_flag && f.has_design_of(_last))
	{
		f.copy_design(_last);
		return;
	}
	f.update_eq();
	_last.copy_design(f);
	_valid_flag = true;
}
