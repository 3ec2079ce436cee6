#pragma once

#include <cstdint>
#include <cstring>
#include <memory>
#include <utility>
#include <vector>

namespace brn::zani
{

// Recorded calls for the video thread. Each atom is a procedure, the object it
// applies to and the argument bytes, stored back to back with no alignment.
//
// A value that owns memory never travels as copied object bytes: the atom
// carries a pointer to a heap object and owns it. Running hands it to the
// procedure, which takes it once; dropping the transaction deletes it.
class Transaction
{
public:
	typedef void (*ProcFnc)(void* obj_ptr, unsigned long len, unsigned char const* payload_ptr);

	// Base of the heap objects that owned atoms carry.
	class OwnedBase
	{
	public:
		virtual ~OwnedBase() = default;
	};

	template <class T>
	class Owned
	:	public OwnedBase
	{
	public:
		explicit Owned(T&& val) : _val(std::move(val)) {}
		T _val;
	};

	static constexpr size_t HEADER_SIZE = sizeof(ProcFnc) + sizeof(void*) + sizeof(uint32_t);
	// Payloads are bounded by the length field, less its ownership bit.
	static constexpr uint32_t MAX_PAYLOAD_SIZE = 0x7FFFFFFFu;

	Transaction() = default;
	virtual ~Transaction();

	Transaction(Transaction const&) = delete;
	Transaction& operator=(Transaction const&) = delete;

	// False, recording nothing, when len exceeds MAX_PAYLOAD_SIZE.
	bool push(ProcFnc proc, void* obj_ptr, unsigned long len, void const* payload_ptr);
	// The procedure receives the address of the object's pointer; it must
	// call take_owned<T> on it exactly once.
	template <class T>
	void push_owned(ProcFnc proc, void* obj_ptr, T val);
	template <class T>
	static std::unique_ptr<Owned<T>> take_owned(unsigned char const* payload_ptr);

	// Runs every atom in recording order, then the transaction is empty.
	void run();
	void run_atom(unsigned char const*& cursor_ptr) const;
	// Deletes the owned payloads without running anything.
	void clear();
	bool empty() const { return _atom_arr.empty(); }
	size_t size() const { return _atom_arr.size(); }

	// Takes the atoms of other, which is left empty; keeps this buffer.
	void take(Transaction& other);

private:
	static constexpr uint32_t OWNED_BIT = 0x80000000u;

	unsigned char* append_atom(ProcFnc proc, void* obj_ptr, uint32_t len_field, unsigned long len);

	std::vector<unsigned char> _atom_arr;
};

template <class T>
void Transaction::push_owned(ProcFnc proc, void* obj_ptr, T val)
{
	OwnedBase* const owned_ptr = new Owned<T>(std::move(val));
	unsigned char* const dst_ptr = append_atom(proc, obj_ptr, sizeof(owned_ptr) | OWNED_BIT, sizeof(owned_ptr));
	std::memcpy(dst_ptr, &owned_ptr, sizeof(owned_ptr));
}

template <class T>
std::unique_ptr<Transaction::Owned<T>> Transaction::take_owned(unsigned char const* payload_ptr)
{
	OwnedBase* owned_ptr = nullptr;
	std::memcpy(&owned_ptr, payload_ptr, sizeof(owned_ptr));
	return std::unique_ptr<Owned<T>>(static_cast<Owned<T>*>(owned_ptr));
}

}  // namespace brn::zani
