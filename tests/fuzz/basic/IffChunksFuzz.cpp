/*
 * Feeds arbitrary bytes to the IFF chunk walker and checks that each chunk it yields stays within
 * the buffer, header and data together. The input is walked at alignments 1 and 2, recursing into
 * chunk data, and then searched for a Bank chunk. Seeds are built from well-formed chunks, one
 * flat and one with a nested list.
 */
#include "fuzz/Targets.h"

#include "basic/IffChunk.h"
#include "basic/IffChunkWalker.h"

using basic::IffChunk;
using basic::IffChunkWalker;

namespace plx_fuzz
{

namespace
{

// Walks the chunks of [ptr, ptr + len) and, in each, the chunks nested in
// its data, touching every byte the walk hands out.
unsigned walk(uint8_t const* ptr, long len, int alignment, int depth)
{
	unsigned sum = 0;
	IffChunkWalker walker(ptr, len, alignment);
	// The cap ends the loop even if next() stops advancing.
	for (int n = 0; walker.get_cur() != nullptr && n < 1000; ++n)
	{
		IffChunk const* chunk = walker.get_cur();
		const long pos = walker.get_pos();
		require(pos >= 0 && pos + IffChunk::_header_size + chunk->get_size() <= len, "iff: the chunk lies within the buffer");
		require(chunk->get_data() == ptr + pos + IffChunk::_header_size, "iff: the data follow the header");
		uint8_t const* data = chunk->get_data();
		for (long i = 0; i < chunk->get_size(); ++i)
		{
			sum += data[i];
		}
		static const unsigned char id[4] = { 'P', 'I', 'I', 'D' };
		sum += chunk->compare_id(id) ? 1 : 0;
		// Any chunk's data is tried as chunks, whatever its id; depths 0 to 3 give at most four
		// levels.
		if (depth < 3)
		{
			sum += walk(data, chunk->get_size(), alignment, depth + 1);
		}
		walker.next();
	}
	return sum;
}

void run(uint8_t const* data_ptr, size_t len)
{
	const long nbr_bytes = long(len);
	walk(data_ptr, nbr_bytes, 1, 0);
	walk(data_ptr, nbr_bytes, 2, 0);
	IffChunkWalker finder(data_ptr, nbr_bytes, 2);
	static const unsigned char id[4] = { 'B', 'a', 'n', 'k' };
	finder.find(id);
}

void put_chunk(Bytes& buf, char const* id_0, Bytes const& data)
{
	const size_t pos = buf.size();
	buf.resize(pos + size_t(IffChunk::_header_size));
	// Taken after the resize, which may move the storage; the insert below may move it again, so
	// the header is filled in first.
	IffChunk* chunk = IffChunk::from(buf.data() + pos);
	chunk->set_id(reinterpret_cast<unsigned char const*>(id_0));
	chunk->set_size(long(data.size()));
	buf.insert(buf.end(), data.begin(), data.end());
}

std::vector<Bytes> make_seeds()
{
	Bytes inner;
	put_chunk(inner, "PIID", { 1, 2, 3, 4 });
	put_chunk(inner, "Name", { 'a', 'b', 'c' });
	Bytes flat;
	put_chunk(flat, "Sett", { 'a', 'b', 'c', 'd', 'e' });
	put_chunk(flat, "Bank", { 1, 2 });
	Bytes nested = flat;
	put_chunk(nested, "List", inner);
	return { flat, nested };
}

}  // namespace

Target const iff_chunks { "iff_chunks", &run, &make_seeds };

}  // namespace plx_fuzz
