#pragma once

namespace dsp
{

// Cuts a block into segments so that none of up to 16 cursors in a ring buffer
// wraps inside a segment: each segment is then one straight run of memory at every
// cursor. Usage: set_size() once; per block start() or restart(), then while
// get_rem_len() > 0, process get_seg_len() elements at every cursor and next().
// Counts and positions are not checked (at most 16 cursors, 0 <= pos <= size).
class RingBufferVectorizer
{
public:
	static constexpr int MAX_NBR_CURS = 16;

	void set_size(long len);
	void set_curs(int nbr, long const* pos);

	void start(long len, long pos);
	void start(long len, long pos1, long pos2);
	void start(long len, int nbr, long const* pos);
	void restart(long len);

	void next();
	void compute_seg();

	long get_seg_len() const { return _seg_len; }
	long get_curs_pos(int index) const { return _curs_pos[index]; }
	long get_rem_len() const { return _rem_len; }

private:
	long _buf_len = 0;
	long _curs_pos[MAX_NBR_CURS] = {};
	long _rem_len = 0;
	long _seg_len = 0;
	int _nbr_curs = 0;
};

}  // namespace dsp
