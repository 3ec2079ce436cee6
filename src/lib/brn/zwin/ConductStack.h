#pragma once

#include <cstddef>
#include <cstdint>
#include <typeinfo>
#include <vector>

namespace brn::zwin
{

// Context objects ("conducts") placed for the subtree an event is in, saved and
// restored with the event's transform. Nothing places conducts yet, so the
// entries stay empty; the saved positions still pair with the event's saves.
class ConductStack
{
public:
	// What a conduct answers when the event's position moves.
	class ConductInterface
	{
	public:
		virtual ~ConductInterface() = default;
		virtual bool is_position_dependent() const = 0;
		virtual void invalidate() = 0;
	};

	class TypeInfoPtr
	{
	public:
		std::type_info const* _type_ptr = nullptr;
		ConductInterface* _conduct_ptr = nullptr;
	};

	class PosFlag
	{
	public:
		int32_t _pos = 0;
		bool _flag = false;
	};

	ConductStack();
	virtual ~ConductStack() = default;

	void save();
	void restore();
	void reset();
	void invalidate();

	size_t get_nbr_entries() const { return _entry_arr.size(); }
	size_t get_nbr_saved() const { return _pos_flag_arr.size(); }

private:
	std::vector<TypeInfoPtr> _entry_arr;
	std::vector<PosFlag> _pos_flag_arr;
};

}  // namespace brn::zwin
