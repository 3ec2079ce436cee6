/*
 * Holds typed bytes with an optional release function, which reset calls before clearing, and only
 * when there are bytes.
 */
#include "brn/zwin/Custom.h"

namespace brn::zwin
{

Custom::~Custom()
{
	reset();
}

void Custom::copy(Custom const& other)
{
	_type_ptr = other._type_ptr;
	_bytes = other._bytes;
	_release_fnc = other._release_fnc;
}

void Custom::reset()
{
	if (!_bytes.empty() && _release_fnc != nullptr)
	{
		_release_fnc(_bytes);
	}
	_bytes.clear();
	_type_ptr = nullptr;
}

void Custom::set(std::type_info const& type, Bytes const& bytes, ReleaseFnc release_fnc)
{
	// Must come before _release_fnc is replaced: the old bytes need their own function.
	reset();
	_type_ptr = &type;
	_bytes = bytes;
	_release_fnc = release_fnc;
}

}  // namespace brn::zwin
