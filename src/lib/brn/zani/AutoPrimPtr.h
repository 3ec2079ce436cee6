#pragma once

#include "brn/zani/Primitive.h"

namespace brn::zani
{

// The GUI side's owning pointer of a primitive. Releasing detaches the
// primitive and hands it to the video thread for deletion; the GUI thread must
// not use it afterwards.
template <class P>
class AutoPrimPtr
{
public:
	AutoPrimPtr() = default;
	explicit AutoPrimPtr(P* prim_ptr) : _prim_ptr(prim_ptr) {}
	virtual ~AutoPrimPtr() { release(); }

	AutoPrimPtr(AutoPrimPtr const&) = delete;
	AutoPrimPtr& operator=(AutoPrimPtr const&) = delete;

	void reset(P* prim_ptr = nullptr)
	{
		if (prim_ptr != _prim_ptr)
		{
			release();
			_prim_ptr = prim_ptr;
		}
	}
	P* get() const { return _prim_ptr; }
	P* operator->() const { return _prim_ptr; }
	P& operator*() const { return *_prim_ptr; }

private:
	void release()
	{
		if (_prim_ptr != nullptr)
		{
			Primitive& prim = *_prim_ptr;
			prim.remove_from_parents();
			prim.set_destroyable();
			_prim_ptr = nullptr;
		}
	}

	P* _prim_ptr = nullptr;
};

}  // namespace brn::zani
