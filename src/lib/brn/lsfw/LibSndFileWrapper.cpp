#include "brn/lsfw/LibSndFileWrapper.h"

#include "brn/lsfw/LibSndFileWrapperImpl.h"

namespace brn::lsfw
{

LibSndFileWrapper::LibSndFileWrapper()
:	_sf_open(&sf_open)
,	_sf_close(&sf_close)
,	_sf_seek(&sf_seek)
,	_sf_perror(&sf_perror)
,	_sf_readf_float(&sf_readf_float)
,	_impl_aptr(std::make_unique<LibSndFileWrapperImpl>())
{
}

LibSndFileWrapper::~LibSndFileWrapper() = default;

int LibSndFileWrapper::load_dll(sys::FileRef const& /*lib*/)
{
	return -1;
}

SNDFILE* LibSndFileWrapper::open(char const* path, int mode, SF_INFO* info)
{
	return _sf_open(path, mode, info);
}

int LibSndFileWrapper::close(SNDFILE* f)
{
	return _sf_close(f);
}

long long LibSndFileWrapper::seek(SNDFILE* f, long long frames, int whence)
{
	return _sf_seek(f, frames, whence);
}

// sf_perror prints even when all is well ("No Error.") and answers 0 either
// way: the error number comes from sf_error, and the report is printed only
// for a real error.
int LibSndFileWrapper::perror(SNDFILE* f)
{
	const int err = sf_error(f);
	if (err != SF_ERR_NO_ERROR)
	{
		_sf_perror(f);
	}
	return err;
}

long long LibSndFileWrapper::readf_float(SNDFILE* f, float* buf, long long frames)
{
	return _sf_readf_float(f, buf, frames);
}

}  // namespace brn::lsfw
