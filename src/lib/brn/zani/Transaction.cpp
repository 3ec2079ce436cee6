/*
 * Packs recorded calls into one byte buffer and later replays or drops them. Recording goes
 * through append_atom, which adds a header and room for the payload. run and clear walk the buffer
 * from the front with read_header and rely on the length field to find the next atom. The top bit
 * of that field marks a payload that is a pointer to an owned heap object, so both walks mask it
 * off before stepping.
 */
#include "brn/zani/Transaction.h"

#include "brn/zlog/LogMsg.h"

#include <exception>

namespace brn::zani
{

namespace
{

class AtomHeader
{
public:
	Transaction::ProcFnc _proc = nullptr;
	void* _obj_ptr = nullptr;
	uint32_t _len_field = 0;
};

// Moves the cursor past the header, reading the fields in the order append_atom writes them; the
// two must change together. Atoms can start at any address, hence memcpy and not a cast.
AtomHeader read_header(unsigned char const*& cursor_ptr)
{
	AtomHeader h;
	std::memcpy(&h._proc, cursor_ptr, sizeof(h._proc));
	cursor_ptr += sizeof(h._proc);
	std::memcpy(&h._obj_ptr, cursor_ptr, sizeof(h._obj_ptr));
	cursor_ptr += sizeof(h._obj_ptr);
	std::memcpy(&h._len_field, cursor_ptr, sizeof(h._len_field));
	cursor_ptr += sizeof(h._len_field);
	return h;
}

}  // namespace

Transaction::~Transaction()
{
	clear();
}

bool Transaction::push(ProcFnc proc, void* obj_ptr, unsigned long len, void const* payload_ptr)
{
	// A longer length would spill into the ownership bit and clear would delete arbitrary bytes as
	// a pointer.
	if (len > MAX_PAYLOAD_SIZE)
	{
		return false;
	}
	unsigned char* const dst_ptr = append_atom(proc, obj_ptr, static_cast<uint32_t>(len), len);
	if (len > 0)
	{
		std::memcpy(dst_ptr, payload_ptr, len);
	}
	return true;
}

unsigned char* Transaction::append_atom(ProcFnc proc, void* obj_ptr, uint32_t len_field, unsigned long len)
{
	const size_t pos = _atom_arr.size();
	_atom_arr.resize(pos + HEADER_SIZE + len);
	// Taken after the resize, which may move the buffer. The returned address is good only until
	// the next append.
	unsigned char* dst_ptr = _atom_arr.data() + pos;
	std::memcpy(dst_ptr, &proc, sizeof(proc));
	dst_ptr += sizeof(proc);
	std::memcpy(dst_ptr, &obj_ptr, sizeof(obj_ptr));
	dst_ptr += sizeof(obj_ptr);
	std::memcpy(dst_ptr, &len_field, sizeof(len_field));
	return dst_ptr + sizeof(len_field);
}

void Transaction::run()
{
	// Both pointers look into the buffer, so a procedure must not record into the transaction that
	// is running it.
	unsigned char const* cursor_ptr = _atom_arr.data();
	unsigned char const* const end_ptr = cursor_ptr + _atom_arr.size();
	while (cursor_ptr < end_ptr)
	{
		// The cursor is past the atom before its procedure runs: a failing
		// atom costs only itself, and no payload is handed out twice.
		try
		{
			run_atom(cursor_ptr);
		}
		catch (std::exception const& e)
		{
			BRN_ZLOG(zlog::Debugger::Level_ERROR, "zani Transaction atom failed: %1%", e.what());
		}
	}
	// Owned payloads now belong to the procedures that ran.
	_atom_arr.clear();
}

void Transaction::run_atom(unsigned char const*& cursor_ptr) const
{
	const AtomHeader h = read_header(cursor_ptr);
	// An owned atom with 8-byte pointers stores 0x80000008, which gives 8 here.
	const uint32_t len = h._len_field & ~OWNED_BIT;
	if (len == 0)
	{
		h._proc(h._obj_ptr, 0, nullptr);
		return;
	}
	// A copy of its own, aligned for any type.
	unsigned char const* const src_ptr = cursor_ptr;
	cursor_ptr += len;
	std::unique_ptr<unsigned char []> copy_aptr(new unsigned char [len]);
	std::memcpy(copy_aptr.get(), src_ptr, len);
	h._proc(h._obj_ptr, len, copy_aptr.get());
}

void Transaction::clear()
{
	unsigned char const* cursor_ptr = _atom_arr.data();
	unsigned char const* const end_ptr = cursor_ptr + _atom_arr.size();
	while (cursor_ptr < end_ptr)
	{
		const AtomHeader h = read_header(cursor_ptr);
		const uint32_t len = h._len_field & ~OWNED_BIT;
		if ((h._len_field & OWNED_BIT) != 0)
		{
			OwnedBase* owned_ptr = nullptr;
			std::memcpy(&owned_ptr, cursor_ptr, sizeof(owned_ptr));
			delete owned_ptr;
		}
		cursor_ptr += len;
	}
	_atom_arr.clear();
}

void Transaction::take(Transaction& other)
{
	// Payloads still owned here must be deleted before assign overwrites their pointers.
	clear();
	_atom_arr.assign(other._atom_arr.begin(), other._atom_arr.end());
	// Both buffers now hold the same pointers; emptying other without deleting leaves a single
	// owner.
	other._atom_arr.clear();
}

}  // namespace brn::zani
