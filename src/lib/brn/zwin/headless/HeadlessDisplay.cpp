/*
 * Simulates a desktop in memory: a layout of displays, a stack of windows, a pointer, a clipboard,
 * a cursor with a record of its changes, and a framebuffer for the main display. Windows hand in
 * finished pictures through present, which clips them to the framebuffer; get_pixel and write_png
 * read the result back. The framebuffer, its size and its count of presents are kept under
 * _fb_mutex. A change of layout must be followed by resize_framebuffer, which takes its size from
 * the main display and starts again from zeroed pixels.
 */
#include "brn/zwin/headless/HeadlessDisplay.h"

#include "brn/sys/CritSec.h"
#include "brn/sys/FileReplace.h"
#include "brn/task/RunLoopGui.h"
#include "brn/zwin/headless/WindowImpl.h"

#include <png.h>

#include <algorithm>
#include <cstdio>

namespace brn::zwin
{

namespace
{

// libpng reports errors by longjmp: nothing with a destructor may live
// between setjmp and the calls that can fail.
bool write_rows(std::FILE* file_ptr, png_bytep* row_ptr_arr, int width, int height)
{
	// With no handlers given, libpng uses its own error handling, which ends in the jump caught
	// below.
	png_structp png_ptr = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
	if (png_ptr == nullptr)
	{
		return false;
	}
	png_infop info_ptr = png_create_info_struct(png_ptr);
	// setjmp returns 0 when first called; a later libpng error comes back here with another value,
	// so this one branch cleans up after both kinds of failure. The file stays open for the caller
	// to close.
	if (info_ptr == nullptr || setjmp(png_jmpbuf(png_ptr)))
	{
		png_destroy_write_struct(&png_ptr, &info_ptr);
		return false;
	}
	png_init_io(png_ptr, file_ptr);
	png_set_IHDR(png_ptr, info_ptr, png_uint_32(width), png_uint_32(height), 8,
	             PNG_COLOR_TYPE_RGB_ALPHA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
	             PNG_FILTER_TYPE_DEFAULT);
	png_write_info(png_ptr, info_ptr);
	png_write_image(png_ptr, row_ptr_arr);
	png_write_end(png_ptr, nullptr);
	png_destroy_write_struct(&png_ptr, &info_ptr);
	return true;
}

}  // namespace

HeadlessDisplay::HeadlessDisplay()
{
	reset();
}

void HeadlessDisplay::reset()
{
	// The layout and main index are set before resize_framebuffer at the end, which measures the
	// main display through them.
	_layout.assign(1, zgeo::Rect(0, 0, float(DEFAULT_WIDTH), float(DEFAULT_HEIGHT)));
	_main_index = 0;
	_available_set_flag = false;
	_window_list.clear();
	_mouse_location = zgeo::Point();
	_clip_list.clear();
	_clip_owner_ptr = nullptr;
	_cursor_shown_flag = true;
	_cursor_obscured_flag = false;
	_cursor_name = "arrow";
	_custom_cursor_ptr = nullptr;
	_cursor_record.clear();
	resize_framebuffer();
}

void HeadlessDisplay::set_layout(std::vector<zgeo::Rect> const& layout, size_t main_index)
{
	_layout = layout;
	// An index outside the layout falls back to the first display, so get_main_bounds never reads
	// past the end.
	_main_index = (main_index < _layout.size()) ? main_index : 0;
	resize_framebuffer();
}

zgeo::Rect HeadlessDisplay::get_main_bounds() const
{
	// An empty layout gives an empty rectangle, and with it a framebuffer of 0 by 0 pixels.
	return _layout.empty() ? zgeo::Rect() : _layout [_main_index];
}

void HeadlessDisplay::set_main_available(zgeo::Rect const& rect)
{
	_main_available = rect;
	// The area set here stays in force across set_layout, until reset. Without one the whole main
	// display counts as available.
	_available_set_flag = true;
}

zgeo::Rect HeadlessDisplay::get_main_available() const
{
	return _available_set_flag ? _main_available : get_main_bounds();
}

void HeadlessDisplay::add_window(WindowImpl& window)
{
	// Taking the window out first keeps it from being listed twice. The front of the list is the
	// top of the stack, the order that get_active_window and find_window search in.
	remove_window(window);
	_window_list.insert(_window_list.begin(), &window);
}

void HeadlessDisplay::remove_window(WindowImpl& window)
{
	// Does nothing for a window that is not listed. The list holds bare pointers and does not own
	// the windows.
	_window_list.erase(std::remove(_window_list.begin(), _window_list.end(), &window), _window_list.end());
}

void HeadlessDisplay::bring_to_front(WindowImpl& window)
{
	add_window(window);
}

WindowImpl* HeadlessDisplay::get_active_window() const
{
	for (WindowImpl* window_ptr : _window_list)
	{
		// Hidden windows keep their place in the stack but are passed over.
		if (window_ptr->is_shown())
		{
			return window_ptr;
		}
	}
	return nullptr;
}

WindowImpl* HeadlessDisplay::find_window(zgeo::Point const& global) const
{
	for (WindowImpl* window_ptr : _window_list)
	{
		if (window_ptr->is_shown() && window_ptr->get_content_rect().contains(global))
		{
			return window_ptr;
		}
	}
	return nullptr;
}

void HeadlessDisplay::flush_posted()
{
	task::RunLoopGui::use_instance().req_process();
}

void HeadlessDisplay::clear_clipboard(void const* owner_ptr)
{
	_clip_list.clear();
	_clip_owner_ptr = owner_ptr;
}

void HeadlessDisplay::add_clip_flavour(size_t item_index, std::string const& flavour, std::vector<uint8_t> const& data, bool sender_only_flag)
{
	// Missing items are filled in as empty ones: index 2 on an empty clipboard makes three items.
	// A flavour already present in the item is replaced.
	if (_clip_list.size() <= item_index)
	{
		_clip_list.resize(item_index + 1);
	}
	ClipFlavour& entry = _clip_list [item_index] [flavour];
	entry._data = data;
	entry._sender_only_flag = sender_only_flag;
}

void HeadlessDisplay::show_cursor()
{
	_cursor_shown_flag = true;
	_cursor_record.push_back("show");
}

void HeadlessDisplay::hide_cursor()
{
	_cursor_shown_flag = false;
	_cursor_record.push_back("hide");
}

void HeadlessDisplay::obscure_cursor(bool flag)
{
	_cursor_obscured_flag = flag;
	_cursor_record.push_back(flag ? "obscure" : "unobscure");
}

void HeadlessDisplay::set_cursor_name(std::string const& name, void const* cursor_ptr)
{
	_cursor_name = name;
	_custom_cursor_ptr = cursor_ptr;
	// The record grows even if the name is the same as before.
	_cursor_record.push_back(name);
}

void HeadlessDisplay::resize_framebuffer()
{
	zgeo::Rect const main = get_main_bounds();
	sys::CritSec lock(_fb_mutex, true);
	// Negative sizes become 0, since they would turn into huge values in the conversion to size_t
	// below.
	_fb_width = std::max(int(main._size._width), 0);
	_fb_height = std::max(int(main._size._height), 0);
	_fb.assign(size_t(_fb_width) * size_t(_fb_height) * 4, 0);
	_nbr_presented = 0;
}

void HeadlessDisplay::present(zgeo::Point const& origin, int width, int height, std::vector<uint8_t> const& rgba)
{
	// A buffer too short for the stated size is refused, because the row copies below rely on it.
	// A longer one is accepted and its tail ignored.
	if (width <= 0 || height <= 0 || rgba.size() < size_t(width) * size_t(height) * 4)
	{
		return;
	}
	zgeo::Rect const main = get_main_bounds();
	// Moves the picture from desktop coordinates to those of the framebuffer, whose corner is the
	// main display's origin. The result may be negative.
	const int ox = int(origin._x - main._origin._x);
	const int oy = int(origin._y - main._origin._y);
	sys::CritSec lock(_fb_mutex, true);
	// With ox = -10 and a width of 100 on a framebuffer 640 wide, columns 0 to 89 are written, and
	// the source offset x_beg - ox skips the first 10 columns of each row.
	const int x_beg = std::max(ox, 0);
	const int x_end = std::min(ox + width, _fb_width);
	for (int y = std::max(oy, 0); y < std::min(oy + height, _fb_height); ++y)
	{
		if (x_beg >= x_end)
		{
			break;
		}
		uint8_t const* src_ptr = rgba.data() + (size_t(y - oy) * size_t(width) + size_t(x_beg - ox)) * 4;
		uint8_t* dst_ptr = _fb.data() + (size_t(y) * size_t(_fb_width) + size_t(x_beg)) * 4;
		// Pixels are overwritten, alpha included, without blending.
		std::copy_n(src_ptr, size_t(x_end - x_beg) * 4, dst_ptr);
	}
	// A picture wholly outside the framebuffer still counts; one refused at the top does not.
	++ _nbr_presented;
}

uint32_t HeadlessDisplay::get_pixel(int x, int y) const
{
	sys::CritSec lock(_fb_mutex, true);
	if (x < 0 || y < 0 || x >= _fb_width || y >= _fb_height)
	{
		// Outside the framebuffer the answer is the same as for a black pixel.
		return 0;
	}
	uint8_t const* p = _fb.data() + (size_t(y) * size_t(_fb_width) + size_t(x)) * 4;
	// Packs red, green and blue and leaves out alpha: the bytes 255, 128, 0 give 0xFF8000.
	return (uint32_t(p [0]) << 16) | (uint32_t(p [1]) << 8) | uint32_t(p [2]);
}

int HeadlessDisplay::write_png(std::string const& path) const
{
	// An area larger than any display: the whole framebuffer.
	return write_png(path, zgeo::Rect(0, 0, 1e7f, 1e7f));
}

int HeadlessDisplay::write_png(std::string const& path, zgeo::Rect const& area) const
{
	// The pixels are copied under the lock and encoded after it is released, so present does not
	// have to wait for the file.
	std::vector<uint8_t> copy;
	int width = 0;
	int height = 0;
	{
		// The part of the area inside the framebuffer.
		sys::CritSec lock(_fb_mutex, true);
		const int x0 = std::max(0, int(area._origin._x));
		const int y0 = std::max(0, int(area._origin._y));
		const int x1 = std::min(_fb_width, int(area._origin._x + area._size._width));
		const int y1 = std::min(_fb_height, int(area._origin._y + area._size._height));
		// An area from -5 with width 20 is cut to columns 0 to 14, 15 in all. One that misses the
		// framebuffer gives 0 or less, copies nothing, and makes write_rgba_png return -1.
		width = x1 - x0;
		height = y1 - y0;
		if (width > 0 && height > 0)
		{
			copy.resize(size_t(width) * size_t(height) * 4);
			for (int y = 0; y < height; ++y)
			{
				std::copy_n(&_fb [(size_t(y0 + y) * size_t(_fb_width) + size_t(x0)) * 4], size_t(width) * 4,
				            &copy [size_t(y) * size_t(width) * 4]);
			}
		}
	}
	return write_rgba_png(path, width, height, copy);
}

int HeadlessDisplay::write_rgba_png(std::string const& path, int width, int height, std::vector<uint8_t> const& rgba)
{
	// The size must match exactly here, unlike in present.
	if (width <= 0 || height <= 0 || rgba.size() != size_t(width) * size_t(height) * 4)
	{
		return -1;
	}
	std::vector<png_bytep> row_ptr_arr(static_cast<size_t>(height));
	for (int y = 0; y < height; ++y)
	{
		// libpng asks for rows that are not const, though writing only reads them.
		row_ptr_arr [size_t(y)] = const_cast<png_bytep>(rgba.data()) + size_t(y) * size_t(width) * 4;
	}
	// The picture goes to a temporary path and takes the place of the real one only at commit, so
	// a failure before that does not leave a half-written picture under path.
	sys::FileReplace replace(path);
	std::FILE* file_ptr = std::fopen(replace.get_tmp_path().c_str(), "wb");
	if (file_ptr == nullptr)
	{
		return -1;
	}
	const bool ok_flag = write_rows(file_ptr, row_ptr_arr.data(), width, height);
	// Closing flushes buffered bytes and can fail on its own, for example on a full disk, so its
	// result is checked before commit. It runs after a failed write as well, so the file is not
	// left open.
	const bool closed_flag = (std::fclose(file_ptr) == 0);
	if (! ok_flag || ! closed_flag)
	{
		return -1;
	}
	return (replace.commit() == 0) ? 0 : -1;
}

int64_t HeadlessDisplay::get_nbr_presented() const
{
	// The count changes under this mutex in present and resize_framebuffer, so reading it takes
	// the same lock.
	sys::CritSec lock(_fb_mutex, true);
	return _nbr_presented;
}

}  // namespace brn::zwin
