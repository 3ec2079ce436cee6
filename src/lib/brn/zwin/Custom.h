#pragma once

#include <cstdint>
#include <typeinfo>
#include <vector>

namespace brn::zwin
{

// A payload of a custom-sent event: its type, its bytes and how to release
// what the bytes own.
class Custom
{
public:
	typedef std::vector<uint8_t> Bytes;
	typedef void (*ReleaseFnc)(Bytes& bytes);

	Custom() = default;
	Custom(Custom const& other) = delete;
	Custom& operator=(Custom const& other) = delete;
	virtual ~Custom();

	void copy(Custom const& other);
	// Releases the payload first when there is one.
	void reset();

	void set(std::type_info const& type, Bytes const& bytes, ReleaseFnc release_fnc);
	std::type_info const* get_type_ptr() const { return _type_ptr; }
	Bytes const& get_bytes() const { return _bytes; }

private:
	std::type_info const* _type_ptr = nullptr;
	Bytes _bytes;
	ReleaseFnc _release_fnc = nullptr;
};

}  // namespace brn::zwin
