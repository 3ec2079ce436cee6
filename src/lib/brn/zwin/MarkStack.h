#pragma once

#include <cstdint>
#include <typeinfo>
#include <vector>

namespace brn::zwin
{

// Marks of the marked frames above the one handling an event, so a frame can
// find out under which marked ancestors it lies. The event saves the stack
// before it enters a child and restores it after, so marks vanish with their
// subtree.
class MarkStack
{
public:
	class TypeInfoId
	{
	public:
		bool operator==(TypeInfoId const& other) const = default;

		std::type_info const* _type_ptr = nullptr;
		uint32_t _value = 0;
		int32_t _level = 0;
	};

	MarkStack();
	virtual ~MarkStack() = default;

	void set(std::type_info const* type_ptr, unsigned int value);
	void save();
	void restore();
	void reset();

	std::vector<TypeInfoId> const& get_marks() const { return _mark_arr; }

private:
	std::vector<TypeInfoId> _mark_arr;
	std::vector<uint32_t> _saved_arr;
};

}  // namespace brn::zwin
