#pragma once

#include <cstdint>
#include <typeinfo>
#include <vector>

namespace brn::zani
{

// Aspect entries of the drawing context, saved and restored with its states.
class AspectStack
{
public:
	class Entry
	{
	public:
		std::type_info const* _type_ptr = nullptr;
		void* _value_ptr = nullptr;
	};

	AspectStack() { reset(); }
	virtual ~AspectStack() = default;

	void push(std::type_info const* type_ptr, void* value_ptr) { _entry_arr.push_back(Entry { type_ptr, value_ptr }); }
	void save() { _saved_arr.push_back(static_cast<uint32_t>(_entry_arr.size())); }
	void restore();
	void reset();
	std::vector<Entry> const& get_entries() const { return _entry_arr; }

private:
	std::vector<Entry> _entry_arr;
	std::vector<uint32_t> _saved_arr;
};

}  // namespace brn::zani
