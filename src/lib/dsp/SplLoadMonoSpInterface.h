#pragma once

#include "dsp/SampleMipMapper.h"

namespace dsp
{

// File-reading part of a sample load, and at the same time the source and
// 16-bit converter of the mip-map build. set_info() opens the file and selects
// the channel; the implementation keeps whether that worked, the frame count
// and the sample rate for the load object to check before sizing the data.
template <class SD>
class SplLoadMonoSpInterface
:	public SampleMipMapper<SD>::SampleProviderInterface
{
public:
	SplLoadMonoSpInterface() = default;
	virtual ~SplLoadMonoSpInterface() = default;

	void set_info(char const* path, int chn) { do_set_info(path, chn); }

protected:
	SplLoadMonoSpInterface(SplLoadMonoSpInterface const&) = default;
	SplLoadMonoSpInterface& operator=(SplLoadMonoSpInterface const&) = default;

private:
	virtual void do_set_info(char const* path, int chn) = 0;
};

}  // namespace dsp
