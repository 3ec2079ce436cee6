/*
 * Models a small part of the Objective-C runtime: classes with named methods and instance
 * variables, objects that dispatch by selector, and a map of classes by name. A class is
 * allocated, given variables and methods, then registered; allocation already takes the name,
 * while a registered class refuses additions and can be found by get_class. Lookups climb from a
 * class through its superclasses. Objects hold their variables in one zeroed byte array, at the
 * offsets add_ivar worked out.
 */
#include "pengui/linux/DynRuntime.h"

#include "brn/sys/Guid.h"
#include "brn/zlog/LogMsg.h"

#include <stdexcept>

namespace pengui
{

DynClass::Ivar const* DynClass::find_ivar(std::string const& name) const
{
	for (DynClass const* c = this; c != nullptr; c = c->_super_ptr)
	{
		for (Ivar const& v : c->_ivar_arr)
		{
			if (v.name == name)
			{
				return &v;
			}
		}
	}
	return nullptr;
}

DynClass::Method const* DynClass::find_method(std::string const& selector) const
{
	// Nearest class first, so a subclass method hides one with the same selector above it.
	for (DynClass const* c = this; c != nullptr; c = c->_super_ptr)
	{
		for (Method const& m : c->_method_arr)
		{
			if (m.selector == selector)
			{
				return &m;
			}
		}
	}
	return nullptr;
}

std::size_t DynClass::get_instance_size() const
{
	return _ivar_size;
}

// The room is fixed at construction: a variable added to the class afterwards would have no bytes
// in this object.
DynObject::DynObject(DynClass const& cls)
:	_cls(cls)
,	_ivar_arr(cls.get_instance_size(), 0)
{
}

std::intptr_t DynObject::send(char const* selector, DynArgs const& args)
{
	DynClass::Method const* m = _cls.find_method(selector);
	// A selector that no class in the chain implements answers 0, which initialisers' callers take
	// as failure.
	return (m != nullptr) ? m->imp(*this, args) : 0;
}

std::intptr_t DynObject::send_super(DynClass const& cls, char const* selector, DynArgs const& args)
{
	DynClass const* const super_ptr = cls.get_superclass();
	// Starting above cls lets an override reach the method it replaces without calling itself; a
	// root class answers 0.
	DynClass::Method const* m = (super_ptr != nullptr) ? super_ptr->find_method(selector) : nullptr;
	return (m != nullptr) ? m->imp(*this, args) : 0;
}

namespace
{

std::intptr_t view_init_with_frame(DynObject& self, DynArgs const& args)
{
	self._frame = args.frame;
	return reinterpret_cast<std::intptr_t>(&self);
}

std::intptr_t object_init(DynObject& self, DynArgs const&)
{
	return reinterpret_cast<std::intptr_t>(&self);
}

}  // namespace

DynRuntime::DynRuntime()
{
	auto obj_ptr = std::make_unique<DynClass>("NSObject", nullptr);
	// Added before the flag is set, since add_method refuses a registered class.
	add_method(*obj_ptr, "init", &object_init, "@@:");
	obj_ptr->_registered_flag = true;
	DynClass const* const root_ptr = obj_ptr.get();
	_class_map ["NSObject"] = std::move(obj_ptr);

	auto view_ptr = std::make_unique<DynClass>("NSView", root_ptr);
	add_method(*view_ptr, "initWithFrame:", &view_init_with_frame, "@@:{CGRect={CGPoint=dd}{CGSize=dd}}");
	view_ptr->_registered_flag = true;
	_class_map ["NSView"] = std::move(view_ptr);
}

DynClass* DynRuntime::allocate_class_pair(DynClass const* super_ptr, char const* name, std::size_t extra)
{
	// The superclass must be registered because its size is copied below as the start of the
	// subclass's layout and may not grow later.
	if (name == nullptr || _class_map.count(name) != 0
	    || (super_ptr != nullptr && ! super_ptr->is_registered()))
	{
		return nullptr;
	}
	auto cls_ptr = std::make_unique<DynClass>(name, super_ptr);
	cls_ptr->_ivar_size = ((super_ptr != nullptr) ? super_ptr->get_instance_size() : 0) + extra;
	DynClass* const ret_ptr = cls_ptr.get();
	_class_map [name] = std::move(cls_ptr);
	return ret_ptr;
}

bool DynRuntime::add_ivar(DynClass& cls, char const* name, std::size_t size, int align_log2, char const* type)
{
	if (cls._registered_flag || cls.find_ivar(name) != nullptr || align_log2 < 0 || align_log2 > 12)
	{
		return false;
	}
	std::size_t const align = std::size_t(1) << align_log2;
	// Rounds up to a multiple of align: with 12 bytes used and align_log2 = 3, the offset is (12 +
	// 7) / 8 * 8 = 16.
	std::size_t const offset = (cls._ivar_size + align - 1) / align * align;
	cls._ivar_arr.push_back({ name, size, align_log2, type, offset });
	cls._ivar_size = offset + size;
	return true;
}

bool DynRuntime::add_method(DynClass& cls, char const* selector, DynImp imp, char const* type)
{
	// Inherited methods are not searched, so a subclass may override one but not add the same
	// selector twice.
	for (DynClass::Method const& m : cls._method_arr)
	{
		if (m.selector == selector)
		{
			return false;
		}
	}
	if (cls._registered_flag || imp == nullptr)
	{
		return false;
	}
	cls._method_arr.push_back({ selector, imp, type });
	return true;
}

DynClass const* DynRuntime::get_class(char const* name) const
{
	auto const it = _class_map.find(name);
	return (it != _class_map.end() && it->second->is_registered()) ? it->second.get() : nullptr;
}

std::unique_ptr<DynObject> DynRuntime::create_instance(DynClass const& cls) const
{
	return std::make_unique<DynObject>(cls);
}

std::string DynRuntime::make_unique_name(char const* prefix)
{
	brn::sys::Guid guid;
	guid.generate();
	return std::string(prefix) + guid.to_string(true, false);
}

DynClass& DynRuntime::allocate_class_pair_or_throw(DynClass const* super_ptr, std::string const& name,
                                                   char const* owner_name)
{
	DynClass* const cls_ptr = allocate_class_pair(super_ptr, name.c_str(), 0);
	// Null means that the name is taken or the superclass is not registered.
	if (cls_ptr == nullptr)
	{
		std::string const msg = std::string(owner_name) + "::generate_class throw runtime_error";
		BRN_ZLOG(brn::zlog::Debugger::Level_PANIC, "%1%", msg.c_str());
		throw std::runtime_error("Cannot generate the run-time class.");
	}
	return *cls_ptr;
}

}  // namespace pengui
