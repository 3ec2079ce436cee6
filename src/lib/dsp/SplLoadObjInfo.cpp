#include "dsp/SplLoadObjInfo.h"

#include "basic/str_fnc.h"

#include <cstring>

namespace dsp
{

SplLoadObjInfo::SplLoadObjInfo()
{
	_pathname[0] = '\0';
}

int SplLoadObjInfo::set_info(long key, char const* path, int chn)
{
	int ret = 0;
	// A cut path names another file, or none.
	if (::strnlen(path, MAX_PATH_LEN) >= size_t(MAX_PATH_LEN))
	{
		_pathname[0] = '\0';
		ret = Err_PATH_TOO_LONG;
	}
	else
	{
		basic::strncpy_0(_pathname, path, MAX_PATH_LEN);
	}
	_key = key;
	_chn = chn;
	return ret;
}

}  // namespace dsp
