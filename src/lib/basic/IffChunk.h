#pragma once

#include <cstdint>

namespace basic
{

// View of an IFF-style chunk header laid over memory: a four-byte identifier,
// the data size as an unsigned big-endian 32-bit number, then the data. Never
// constructed: buffer positions are converted to it. Nothing here checks
// bounds; readers of outside data check with fits_in() or walk with
// IffChunkWalker.
class IffChunk
{
public:
	static constexpr long _header_size = 8;

	IffChunk() = delete;
	IffChunk(IffChunk const&) = delete;
	IffChunk& operator=(IffChunk const&) = delete;

	static IffChunk* from(void* ptr) { return static_cast<IffChunk*>(ptr); }
	static IffChunk const* from(void const* ptr) { return static_cast<IffChunk const*>(ptr); }

	void set_id(const unsigned char* id);
	bool compare_id(const unsigned char* id) const;
	// Stores the low 32 bits.
	void set_size(long size);
	long get_size() const;

	// Addresses are taken from the chunk's own start: the header members are
	// only 4 bytes each, and stepping past them is not pointer arithmetic
	// within one object.
	unsigned char* get_data() { return use_start() + _header_size; }
	const unsigned char* get_data() const { return use_start() + _header_size; }
	IffChunk* get_nested_chunk() { return from(get_data()); }
	IffChunk const* get_nested_chunk() const { return from(get_data()); }

	// Data size rounded up to a multiple of alignment (a power of two).
	long compute_aligned_size(int alignment) const;
	IffChunk* jump_to_next(int alignment) { return from(get_data() + compute_aligned_size(alignment)); }
	IffChunk const* jump_to_next(int alignment) const { return from(get_data() + compute_aligned_size(alignment)); }

	// True when the header and the whole data lie within the nbr_bytes that
	// start at this chunk.
	bool fits_in(long nbr_bytes) const;

private:
	unsigned char* use_start() { return reinterpret_cast<unsigned char*>(this); }
	const unsigned char* use_start() const { return reinterpret_cast<const unsigned char*>(this); }

	// Header bytes only; the data follow in the same buffer.
	unsigned char _id[4];
	unsigned char _size[4];
};

static_assert(sizeof(IffChunk) == IffChunk::_header_size);

}  // namespace basic
