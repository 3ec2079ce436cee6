/*
 * Steps through chunks by offset, with settle() run at the start and after each step to decide
 * whether a chunk may be shown.
 */
#include "basic/IffChunkWalker.h"

#include "basic/Err.h"

namespace basic
{

IffChunkWalker::IffChunkWalker(const void* buf_ptr, long nbr_bytes, int alignment)
:	_buf_ptr(static_cast<const unsigned char*>(buf_ptr))
,	_nbr_bytes((nbr_bytes > 0 && buf_ptr != nullptr) ? nbr_bytes : 0)
,	_alignment(alignment)
{
	settle();
}

void IffChunkWalker::next()
{
	if (_cur_ptr == nullptr)
	{
		return;
	}
	// Padding past the buffer's end just ends the walk.
	_pos += IffChunk::_header_size + _cur_ptr->compute_aligned_size(_alignment);
	settle();
}

// The current chunk is tested too, so call next() before looking for a further match.
IffChunk const* IffChunkWalker::find(const unsigned char* id)
{
	while (_cur_ptr != nullptr && !_cur_ptr->compare_id(id))
	{
		next();
	}
	return _cur_ptr;
}

void IffChunkWalker::settle()
{
	_cur_ptr = nullptr;
	// Negative when padding took _pos past the end; the walk then ends with the status still 0.
	const long remaining = _nbr_bytes - _pos;
	if (remaining < IffChunk::_header_size)
	{
		return;
	}
	IffChunk const* chunk_ptr = IffChunk::from(_buf_ptr + _pos);
	if (!chunk_ptr->fits_in(remaining))
	{
		_status = Err_DATA_TRUNCATED;
		return;
	}
	_cur_ptr = chunk_ptr;
}

}  // namespace basic
