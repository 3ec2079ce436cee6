#pragma once

#include "brn/util/SingletonBase.h"
#include "pengui/Coord2D.h"
#include "pengui/Rect.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace pengui
{

class DynObject;

// What a message carries to a run-time method; each method reads its part.
struct DynArgs
{
	Rect frame;
	void* ptr = nullptr;              // a window, a timer, a sender
	Coord2D pos;
	int click_count = 1;
	int alt_keys = 0;
	float delta_x = 0;
	float delta_y = 0;
	long id = 0;
};

// A method answers an object address, 1 for YES, or 0.
using DynImp = std::intptr_t (*)(DynObject& self, DynArgs const& args);

// A class made while the process runs: name, superclass, instance variables
// and methods with their type encodings. Frozen once registered.
class DynClass
{
public:
	struct Ivar
	{
		std::string name;
		std::size_t size;
		int align_log2;
		std::string type;
		std::size_t offset;
	};
	struct Method
	{
		std::string selector;
		DynImp imp;
		std::string type;
	};

	DynClass(std::string const& name, DynClass const* super_ptr) : _name(name), _super_ptr(super_ptr) {}

	std::string const& get_name() const { return _name; }
	DynClass const* get_superclass() const { return _super_ptr; }
	bool is_registered() const { return _registered_flag; }
	std::vector<Ivar> const& use_ivars() const { return _ivar_arr; }
	std::vector<Method> const& use_methods() const { return _method_arr; }
	// Searched up the superclass chain; null when nowhere.
	Ivar const* find_ivar(std::string const& name) const;
	Method const* find_method(std::string const& selector) const;
	std::size_t get_instance_size() const;

private:
	friend class DynRuntime;

	std::string const _name;
	DynClass const* const _super_ptr;
	std::vector<Ivar> _ivar_arr;
	std::vector<Method> _method_arr;
	std::size_t _ivar_size = 0;
	bool _registered_flag = false;
};

// An instance: its class and the bytes of its instance variables.
class DynObject
{
public:
	explicit DynObject(DynClass const& cls);

	DynClass const& get_class() const { return _cls; }
	// Runs the method found up the class chain; 0 when none answers.
	std::intptr_t send(char const* selector, DynArgs const& args = DynArgs());
	// Runs the superclass's method, as a method does to reach its parent's.
	std::intptr_t send_super(DynClass const& cls, char const* selector, DynArgs const& args);
	unsigned char* use_ivar_bytes(std::size_t offset) { return _ivar_arr.data() + offset; }

	// The base view's state.
	Rect _frame;
	std::vector<Rect> _rects_being_drawn;
	int _retain_count = 1;

private:
	DynClass const& _cls;
	std::vector<unsigned char> _ivar_arr;
};

// The process's table of run-time classes, in place of the class-creation
// calls of an object runtime. It starts with the root classes "NSObject"
// and "NSView" (a view keeps its frame and the rectangles being drawn).
class DynRuntime : public brn::util::SingletonBase<DynRuntime>
{
public:
	DynRuntime();
	~DynRuntime() override = default;

	// null when the name is taken or the superclass is not registered.
	DynClass* allocate_class_pair(DynClass const* super_ptr, char const* name, std::size_t extra);
	// false once registered or when the name is taken.
	bool add_ivar(DynClass& cls, char const* name, std::size_t size, int align_log2, char const* type);
	bool add_method(DynClass& cls, char const* selector, DynImp imp, char const* type);
	void register_class_pair(DynClass& cls) { cls._registered_flag = true; }
	// Registered classes only.
	DynClass const* get_class(char const* name) const;
	std::unique_ptr<DynObject> create_instance(DynClass const& cls) const;

	// prefix + a fresh GUID as 32 upper-case hexadecimal digits.
	static std::string make_unique_name(char const* prefix);
	// As allocate_class_pair; a refusal is logged as a panic of owner_name's
	// generate_class and thrown as std::runtime_error.
	DynClass& allocate_class_pair_or_throw(DynClass const* super_ptr, std::string const& name,
	                                       char const* owner_name);

private:
	std::map<std::string, std::unique_ptr<DynClass>> _class_map;
};

}  // namespace pengui
