#pragma once

// The walk shared by the chunk parsers of programs and of the plug-in state:
// a "PIID" chunk must carry "BXKV", the first chunk of each known kind is
// recorded, a second one of a known kind (a second "PIID" included) stops the
// walk, others are skipped. The bytes are outside input: a chunk is recorded
// only when its data lie inside the buffer and are at least as long as its
// layout; a size that runs past the buffer, top bit set or not, ends the
// walk with an error.
class ChunkScan
{
public:
	enum Err
	{
		Err_BAD_CHUNK = -1,   // a chunk runs past the buffer or is shorter than its layout
		Err_DUPLICATE = -3,   // a second chunk of a known kind
		Err_NOT_PRESET = -4   // no "PIID" chunk carrying "BXKV", or under 8 bytes
	};

	struct Known
	{
		unsigned char const* id;
		long min_size;
		unsigned char const** data_ptr_ptr;
		long* size_ptr;   // may be null
	};

	ChunkScan() = delete;

	// 0 or one of Err. The known chunks' pointers must be null on entry.
	static int scan(unsigned char const* buf_ptr, long len, Known const* known_arr, int nbr_known);
};
