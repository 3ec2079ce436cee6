#pragma once

#include "synth/engine/SplSampleData.h"

#include "dsp/SplLoadMonoSpInterface.h"

#include <sndfile.h>

#include <cstdint>
#include <vector>

// Reads one channel of a sample file through libsndfile, cyclically, and turns
// it into 16-bit samples: the source of one mip-map build. Lives for one load
// attempt on the loader's thread.
class SampleLoader
:	public dsp::SplLoadMonoSpInterface<SplSampleData>
{
public:
	static constexpr long MAX_PATH_LEN = 1024;  // terminator included
	static constexpr long BUF_FRAMES = 65536;  // at most, per channel
	static constexpr int64_t MAX_FRAMES = int64_t(1) << 30;
	// Reads in a row that bring nothing before a read is given up.
	static constexpr int MAX_EMPTY_READS = 4;

	enum Err
	{
		Err_RESTART_NOT_OPEN = -999,
		Err_GET_NOT_OPEN = -998,
		Err_SHORT_READ = -994,
		Err_SEEK = -993
	};

	SampleLoader();
	~SampleLoader() override;

	SampleLoader(SampleLoader const&) = delete;
	SampleLoader& operator=(SampleLoader const&) = delete;

	int restart(long pos) override;
	int get_block(float* buf, long n) override;
	void store_block(short* dst, float const* src, long n) override;
	void stop() override {}

	bool is_opened_correctly() const { return _handle != nullptr; }
	// Why the file given last was not opened, in words for the log; null
	// when it was, or when it does not exist.
	char const* get_refusal() const { return _refusal_0; }
	SF_INFO const& get_info() const { return _info; }
	int64_t get_len() const { return _len; }
	int get_nbr_chn() const { return _nbr_chn; }
	int load_data(float* buf, long n);
	// n samples of channel chn from the buffer, from its frame on.
	void convert_block(float* out, long n, int chn, long frame) const;
	void close_file();

protected:
	// frames frames from the file's position on into buf: how many came,
	// negative on an error. Only the file's own reader is overridden, to
	// give the reads a loaded disk or a signal cuts short.
	virtual int64_t do_read_frames(float* buf, int64_t frames);

private:
	void do_set_info(char const* path, int chn) override;
	// Null, or why the open file cannot serve as a sample.
	char const* check_acceptable() const;
	int fill_buffer();
	int64_t read_frames(int64_t nbr);

	char _path[MAX_PATH_LEN];
	char const* _refusal_0 = nullptr;
	int _chn = -1;
	SF_INFO _info {};
	SNDFILE* _handle = nullptr;
	int64_t _len = -1;
	int64_t _stream_pos = 0;
	int64_t _pos = 0;
	// Where the next read from the file starts.
	int64_t _file_pos = 0;
	int _nbr_chn = 0;
	// Frames _buf_beg ... _buf_beg + _buf_len - 1 of the file.
	std::vector<float> _buf;
	int64_t _buf_frames = 0;
	int64_t _buf_beg = 0;
	int64_t _buf_len = 0;
};
