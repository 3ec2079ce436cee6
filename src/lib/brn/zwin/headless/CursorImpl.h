#pragma once

#include "brn/zgeo/Point.h"
#include "brn/zwin/headless/NativeDesktop.h"

#include <memory>

namespace brn::zwin
{

class Bitmap;

// A cursor of the headless desktop: its size and hot spot; making it current
// is recorded by the desktop.
class CursorImpl
{
public:
	CursorImpl() = default;
	virtual ~CursorImpl();

	CursorImpl(CursorImpl const&) = delete;
	CursorImpl& operator=(CursorImpl const&) = delete;

	void create(Bitmap const& bitmap, zgeo::Point const& hot_spot);
	// Nothing before create.
	void set();

	bool is_created() const { return _created_flag; }
	unsigned long get_width() const { return _width; }
	unsigned long get_height() const { return _height; }
	zgeo::Point const& get_hot_spot() const { return _hot_spot; }

private:
	bool _created_flag = false;
	unsigned long _width = 0;
	unsigned long _height = 0;
	zgeo::Point _hot_spot;
	// Its picture on the real desktop, when there was one at create.
	std::unique_ptr<NativeDesktop::Cursor> _native_aptr;
};

}  // namespace brn::zwin
