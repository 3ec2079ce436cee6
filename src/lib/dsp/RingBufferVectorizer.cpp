/*
 * Splits a block at each point where a cursor reaches the ring's end. With a size of 8, cursors at
 * 6 and 3 and a block of 10, the segments are 2, 3 and 5.
 */
#include "dsp/RingBufferVectorizer.h"

namespace dsp
{

void RingBufferVectorizer::set_size(long len)
{
	_buf_len = len;
	for (int c = 0; c < _nbr_curs; ++c)
	{
		_curs_pos[c] = 0;
	}
	_rem_len = 0;
	_seg_len = 0;
}

void RingBufferVectorizer::set_curs(int nbr, long const* pos)
{
	_nbr_curs = nbr;
	for (int c = 0; c < nbr; ++c)
	{
		_curs_pos[c] = pos[c];
	}
}

void RingBufferVectorizer::start(long len, long pos)
{
	set_curs(1, &pos);
	restart(len);
}

void RingBufferVectorizer::start(long len, long pos1, long pos2)
{
	const long pos[2] = { pos1, pos2 };
	set_curs(2, pos);
	restart(len);
}

void RingBufferVectorizer::start(long len, int nbr, long const* pos)
{
	set_curs(nbr, pos);
	restart(len);
}

// Goes on from the cursors as next() left them, so consecutive blocks join up.
void RingBufferVectorizer::restart(long len)
{
	_rem_len = len;
	_seg_len = len;
	compute_seg();
}

void RingBufferVectorizer::next()
{
	_rem_len -= _seg_len;
	for (int c = 0; c < _nbr_curs; ++c)
	{
		_curs_pos[c] += _seg_len;
		// Equality is enough, since compute_seg() never lets a segment run past the end.
		if (_curs_pos[c] == _buf_len)
		{
			_curs_pos[c] = 0;
		}
	}
	_seg_len = _rem_len;
	compute_seg();
}

void RingBufferVectorizer::compute_seg()
{
	_seg_len = _rem_len;
	for (int c = 0; c < _nbr_curs; ++c)
	{
		const long room = _buf_len - _curs_pos[c];
		if (room < _seg_len)
		{
			_seg_len = room;
		}
	}
}

}  // namespace dsp
