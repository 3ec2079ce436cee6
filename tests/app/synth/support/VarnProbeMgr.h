#pragma once

#include "mppi/varnix/VarnAlgoBase.h"
#include "synth/varnix/JxvVarnAlgoMgr.h"

namespace plx_test
{

// The Varnix manager, telling which algorithm is current.
class VarnProbeMgr : public JxvVarnAlgoMgr
{
public:
	// Mode whose algorithm is current; -1 when none.
	int get_cur_index() const
	{
		for (int mode = 0; mode < Mode_NBR_ELT; ++mode)
		{
			if (static_cast<mppi::VarnAlgoInterface*>(&use_algo(mode)) == use_cur_algo())
			{
				return mode;
			}
		}
		return -1;
	}
};

}  // namespace plx_test
