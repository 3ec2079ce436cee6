#pragma once

#include "brn/util/SingletonBase.h"

#include <sndfile.h>

#include <memory>

namespace brn::sys
{
class FileRef;
}

namespace brn::lsfw
{

class LibSndFileWrapperImpl;

// The one door to libsndfile: arguments and results pass unchanged. Adds no
// locking; one SNDFILE must not be used from two threads at once.
class LibSndFileWrapper
:	public util::SingletonBase<LibSndFileWrapper>
{
	friend class util::SingletonBase<LibSndFileWrapper>;

public:
	~LibSndFileWrapper() override;

	// The library is linked already: nothing to load.
	int load_dll(sys::FileRef const& lib);

	SNDFILE* open(char const* path, int mode, SF_INFO* info);
	int close(SNDFILE* f);
	long long seek(SNDFILE* f, long long frames, int whence);
	int perror(SNDFILE* f);
	long long readf_float(SNDFILE* f, float* buf, long long frames);

private:
	LibSndFileWrapper();

	SNDFILE* (*_sf_open)(char const*, int, SF_INFO*);
	int (*_sf_close)(SNDFILE*);
	sf_count_t (*_sf_seek)(SNDFILE*, sf_count_t, int);
	int (*_sf_perror)(SNDFILE*);
	sf_count_t (*_sf_readf_float)(SNDFILE*, float*, sf_count_t);

	std::unique_ptr<LibSndFileWrapperImpl> _impl_aptr;
};

}  // namespace brn::lsfw
