#pragma once

#include "basic/IffChunk.h"

namespace basic
{

// Bounded walk over a sequence of chunks in a buffer of outside data. The
// current chunk is given only when its header and data lie wholly inside the
// buffer. The walk ends cleanly when fewer than a header's bytes remain; a
// header whose data run past the buffer ends it with Err_DATA_TRUNCATED.
class IffChunkWalker
{
public:
	IffChunkWalker(const void* buf_ptr, long nbr_bytes, int alignment = 1);

	// Null at the end of the walk.
	IffChunk const* get_cur() const { return _cur_ptr; }
	// Offset of the current chunk from the buffer's start.
	long get_pos() const { return _pos; }
	// 0, or Err_DATA_TRUNCATED once a chunk was found cut.
	int get_status() const { return _status; }
	void next();
	// From the current chunk on, the first with this identifier; null if none.
	IffChunk const* find(const unsigned char* id);

private:
	void settle();

	const unsigned char* _buf_ptr;
	long _nbr_bytes;
	int _alignment;
	long _pos = 0;
	IffChunk const* _cur_ptr = nullptr;
	int _status = 0;
};

}  // namespace basic
