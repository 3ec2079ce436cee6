#pragma once

#include <memory>

namespace brn::zgeo
{
class Point;
}

namespace brn::zwin
{

class Bitmap;
class CursorImpl;

// A mouse cursor made from a bitmap and a hot spot. GUI thread.
class Cursor
{
public:
	Cursor(Bitmap const& bitmap, zgeo::Point const& hot_spot);
	virtual ~Cursor();

	Cursor(Cursor const&) = delete;
	Cursor& operator=(Cursor const&) = delete;

	// Makes it the current cursor.
	void set();
	CursorImpl const& get_impl() const { return *_impl_aptr; }

private:
	std::unique_ptr<CursorImpl> _impl_aptr;
};

}  // namespace brn::zwin
