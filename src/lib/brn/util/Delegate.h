#pragma once

#include <cstdint>
#include <typeinfo>

namespace brn::util
{

// A call of one member function on one object, in three words and without
// allocation; the receiver needs no callback interface. Copied freely, ordered
// by receiver then trampoline so it can key a map (the identity is ignored).
// No synchronisation: bound, called and reset on its holder's thread.
class Delegate
{
public:
	typedef void (*TrampolineFnc)(void* receiver_ptr, void* param_ptr);

	Delegate() = default;
	Delegate(Delegate const& other) = default;
	virtual ~Delegate() = default;
	Delegate& operator=(Delegate const& other) = default;

	// Member without parameter: set<Class, &Class::member>(obj).
	template <class C, void (C::*M)()>
	void set(C& receiver);
	// Member taking P by reference: set<Class, P, &Class::member>(obj).
	template <class C, class P, void (C::*M)(P&)>
	void set(C& receiver);

	void reset();
	bool is_set() const { return _trampoline != nullptr; }
	void* get_receiver_ptr() const { return _receiver_ptr; }
	// Type of the parameter, null for a member without one.
	std::type_info const* get_identity() const { return _identity_ptr; }

	// Empty delegates do nothing.
	void signal() const;
	template <class P>
	void signal(P& param) const;

	bool operator<(Delegate const& other) const;

	template <class C, void (C::*M)()>
	static void method_receiver_void(void* receiver_ptr, void* param_ptr);
	template <class C, class P, void (C::*M)(P&)>
	static void method_receiver_param_ref(void* receiver_ptr, void* param_ptr);

private:
	void* _receiver_ptr = nullptr;
	std::type_info const* _identity_ptr = nullptr;
	TrampolineFnc _trampoline = nullptr;
};

template <class C, void (C::*M)()>
void Delegate::set(C& receiver)
{
	_receiver_ptr = &receiver;
	_identity_ptr = nullptr;
	_trampoline = &method_receiver_void<C, M>;
}

template <class C, class P, void (C::*M)(P&)>
void Delegate::set(C& receiver)
{
	_receiver_ptr = &receiver;
	_identity_ptr = &typeid(P);
	_trampoline = &method_receiver_param_ref<C, P, M>;
}

inline void Delegate::reset()
{
	_receiver_ptr = nullptr;
	_identity_ptr = nullptr;
	_trampoline = nullptr;
}

inline void Delegate::signal() const
{
	if (_trampoline != nullptr)
	{
		_trampoline(_receiver_ptr, nullptr);
	}
}

template <class P>
void Delegate::signal(P& param) const
{
	if (_trampoline != nullptr)
	{
		_trampoline(_receiver_ptr, &param);
	}
}

inline bool Delegate::operator<(Delegate const& other) const
{
	const auto rcv_a = reinterpret_cast<uintptr_t>(_receiver_ptr);
	const auto rcv_b = reinterpret_cast<uintptr_t>(other._receiver_ptr);
	if (rcv_a != rcv_b)
	{
		return rcv_a < rcv_b;
	}
	return reinterpret_cast<uintptr_t>(_trampoline) < reinterpret_cast<uintptr_t>(other._trampoline);
}

template <class C, void (C::*M)()>
void Delegate::method_receiver_void(void* receiver_ptr, void* /*param_ptr*/)
{
	(static_cast<C*>(receiver_ptr)->*M)();
}

template <class C, class P, void (C::*M)(P&)>
void Delegate::method_receiver_param_ref(void* receiver_ptr, void* param_ptr)
{
	(static_cast<C*>(receiver_ptr)->*M)(*static_cast<P*>(param_ptr));
}

}  // namespace brn::util
