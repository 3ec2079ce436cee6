#include "synth/engine/SampleLoader.h"

#include "basic/str_fnc.h"
#include "brn/lsfw/LibSndFileWrapper.h"
#include "dsp/FloatToInt16.h"
#include "sys/FileOp.h"

#include <algorithm>
#include <cmath>
#include <cstring>

using brn::lsfw::LibSndFileWrapper;

namespace
{

// Headerless data: its layout would be a guess.
constexpr int FORMAT_MAJOR_MASK = 0x0FFF0000;
constexpr int FORMAT_RAW = 0x40000;

}  // namespace

SampleLoader::SampleLoader()
{
	_path[0] = '\0';
}

SampleLoader::~SampleLoader()
{
	close_file();
}

void SampleLoader::do_set_info(char const* path, int chn)
{
	close_file();
	_chn = chn;
	_refusal_0 = nullptr;
	// A path that does not fit names another file: it is refused, not cut.
	if (::strnlen(path, MAX_PATH_LEN) >= size_t(MAX_PATH_LEN))
	{
		_path[0] = '\0';
		_refusal_0 = "its path is too long";
		return;
	}
	basic::strncpy_0(_path, path, MAX_PATH_LEN);

	const std::string sys_path = sys::FileOp::conv_path_port_to_sys(_path);
	if (! sys::FileOp::is_existing(sys_path))
	{
		return;
	}
	LibSndFileWrapper& lsf = LibSndFileWrapper::use_instance();
	_info = SF_INFO {};
	_handle = lsf.open(sys_path.c_str(), SFM_READ, &_info);
	if (_handle == nullptr)
	{
		_refusal_0 = "libsndfile cannot read it";
		return;
	}
	if (lsf.perror(_handle) != 0)
	{
		_refusal_0 = "libsndfile reports an error in it";
		close_file();
		return;
	}
	_refusal_0 = check_acceptable();
	if (_refusal_0 != nullptr)
	{
		close_file();
		return;
	}
	_nbr_chn = _info.channels;
	_len = _info.frames;
	_pos = 0;
	_file_pos = 0;
	_buf_len = 0;
	// A sample that fits is decoded once, however often the stream goes round.
	// The buffer is made at the first read: a load that finds its levels
	// made never reads.
	_buf_frames = std::min(_len, int64_t(BUF_FRAMES));
}

char const* SampleLoader::check_acceptable() const
{
	if ((_info.format & FORMAT_MAJOR_MASK) == FORMAT_RAW)
	{
		return "it is headerless data";
	}
	if (_info.channels != 1 && _info.channels != 2)
	{
		return "it has neither one nor two channels";
	}
	if (_info.frames < 1)
	{
		return "it holds no sound";
	}
	return (_info.frames > MAX_FRAMES) ? "it is longer than 2^30 frames" : nullptr;
}

void SampleLoader::close_file()
{
	if (_handle != nullptr)
	{
		LibSndFileWrapper::use_instance().close(_handle);
	}
	_handle = nullptr;
	_stream_pos = 0;
	_file_pos = 0;
	_buf_frames = 0;
	_buf_beg = 0;
	_buf_len = 0;
	_len = -1;
	_nbr_chn = 0;
	_buf.clear();
	_buf.shrink_to_fit();
}

int SampleLoader::restart(long pos)
{
	if (_handle == nullptr)
	{
		return Err_RESTART_NOT_OPEN;
	}
	_stream_pos = pos;
	// Any position, negative ones too, wraps into the file.
	_pos = (_len + int64_t(pos) % _len) % _len;
	_buf_len = 0;
	const long long got = LibSndFileWrapper::use_instance().seek(_handle, _pos, SEEK_SET);
	_file_pos = got;
	return (got == _pos) ? 0 : Err_SEEK;
}

int SampleLoader::get_block(float* buf, long n)
{
	if (_buf_frames <= 0 || _handle == nullptr || _len < 0 || _nbr_chn == 0)
	{
		return Err_GET_NOT_OPEN;
	}
	return load_data(buf, n);
}

// The stream is asked for in small blocks but read from the file in large
// ones: one read call per buffer, not per block.
int SampleLoader::load_data(float* buf, long n)
{
	const int chn = std::max(0, std::min(_nbr_chn - 1, _chn));
	int64_t remaining = n;
	while (remaining > 0)
	{
		if (_pos < _buf_beg || _pos >= _buf_beg + _buf_len)
		{
			const int ret = fill_buffer();
			if (ret != 0)
			{
				return ret;
			}
		}
		const int64_t chunk = std::min(_buf_beg + _buf_len - _pos, remaining);
		convert_block(buf, long(chunk), chn, long(_pos - _buf_beg));
		_stream_pos += chunk;
		_pos += chunk;
		buf += chunk;
		remaining -= chunk;
		// Past the end the sample starts again: the guards hold its start.
		if (_pos >= _len)
		{
			_pos = 0;
		}
	}
	return 0;
}

// Reads the file from the current position on, as far as the buffer or the
// file goes.
int SampleLoader::fill_buffer()
{
	LibSndFileWrapper& lsf = LibSndFileWrapper::use_instance();
	_buf_len = 0;
	if (_file_pos != _pos)
	{
		_file_pos = lsf.seek(_handle, _pos, SEEK_SET);
		if (_file_pos != _pos)
		{
			return Err_SEEK;
		}
	}
	if (_buf.empty())
	{
		_buf.assign(size_t(_nbr_chn) * size_t(_buf_frames), 0.0f);
	}
	const int64_t nbr = std::min(_len - _pos, _buf_frames);
	const int64_t got = read_frames(nbr);
	if (got < nbr)
	{
		return (got < 0) ? Err_SEEK : Err_SHORT_READ;
	}
	_buf_beg = _pos;
	_buf_len = nbr;
	return 0;
}

// A read cut short is taken up where it stopped: a busy disk or a signal
// must not leave a sample silent. Only reads that bring nothing, several in
// a row, give up. Negative when the file cannot be found again.
int64_t SampleLoader::read_frames(int64_t nbr)
{
	LibSndFileWrapper& lsf = LibSndFileWrapper::use_instance();
	int64_t got = 0;
	int nbr_empty = 0;
	while (got < nbr && nbr_empty < MAX_EMPTY_READS)
	{
		if (_file_pos != _pos + got)
		{
			_file_pos = lsf.seek(_handle, _pos + got, SEEK_SET);
			if (_file_pos != _pos + got)
			{
				return -1;
			}
		}
		const int64_t ret = do_read_frames(_buf.data() + size_t(got) * size_t(_nbr_chn), nbr - got);
		if (ret > 0)
		{
			got += std::min(ret, nbr - got);
			nbr_empty = 0;
		}
		else
		{
			++nbr_empty;
			// Where a failed read left the file is not known.
			_file_pos = -1;
			continue;
		}
		_file_pos = _pos + got;
	}
	return got;
}

int64_t SampleLoader::do_read_frames(float* buf, int64_t frames)
{
	return LibSndFileWrapper::use_instance().readf_float(_handle, buf, frames);
}

void SampleLoader::convert_block(float* out, long n, int chn, long frame) const
{
	float const* src = _buf.data() + size_t(frame) * size_t(_nbr_chn) + size_t(chn);
	if (_nbr_chn == 1)
	{
		std::copy(src, src + n, out);
		return;
	}
	for (long i = 0; i < n; ++i)
	{
		out[i] = src[size_t(i * _nbr_chn)];
	}
}

void SampleLoader::store_block(short* dst, float const* src, long n)
{
	dsp::FloatToInt16::convert(dst, src, n);
}
