#pragma once

#include <typeinfo>

namespace brn::zwin
{

// Which conduct (context object) changed, for conduct-changed events.
class ConductChange
{
public:
	virtual ~ConductChange() = default;

	void set(std::type_info const& type) { _type_ptr = &type; }
	std::type_info const* get_type_ptr() const { return _type_ptr; }
	void reset() { _type_ptr = nullptr; }

private:
	std::type_info const* _type_ptr = nullptr;
};

}  // namespace brn::zwin
