#pragma once

#include "basic/BkgLoadObjInfoInterface.h"

namespace dsp
{

// Request to load one channel of a sample file, filed by the background loader
// under the key chosen by the engine. Stays unchanged until the loader took it.
class SplLoadObjInfo : public basic::BkgLoadObjInfoInterface
{
public:
	static constexpr long MAX_PATH_LEN = 1024;  // terminator included

	// A path that does not fit: the record keeps an empty path so that the
	// load fails instead of reading another file.
	static constexpr int Err_PATH_TOO_LONG = -997;

	SplLoadObjInfo();
	~SplLoadObjInfo() override = default;

	SplLoadObjInfo(SplLoadObjInfo const& other) = default;
	SplLoadObjInfo& operator=(SplLoadObjInfo const& other) = default;

	// 0, or Err_PATH_TOO_LONG (key and channel are still taken).
	int set_info(long key, char const* path, int chn);

	char const* get_pathname() const { return _pathname; }
	int get_chn_info() const { return _chn; }

private:
	long do_get_key() const override { return _key; }

	char _pathname[MAX_PATH_LEN];
	long _key = 0;
	int _chn = -1;
};

}  // namespace dsp
