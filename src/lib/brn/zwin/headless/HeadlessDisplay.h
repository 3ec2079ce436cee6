#pragma once

#include "brn/sys/Mutex.h"
#include "brn/util/SingletonBase.h"
#include "brn/zgeo/Point.h"
#include "brn/zgeo/Rect.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace brn::zwin
{

class WindowImpl;

// The desktop of the headless back end, one per process: the displays, the
// windows in front-to-back order, the system clipboard, the mouse cursor's
// state with a record of every change, and a framebuffer of the main display
// into which views present their frames.
//
// GUI thread, except the framebuffer, which the video thread writes under
// its own lock.
class HeadlessDisplay
:	public util::SingletonBase<HeadlessDisplay>
{
	friend class util::SingletonBase<HeadlessDisplay>;

public:
	static constexpr int DEFAULT_WIDTH = 1440;
	static constexpr int DEFAULT_HEIGHT = 900;

	// One pasteboard item: flavour name to bytes.
	typedef std::map<std::string, std::vector<uint8_t>> ClipItem;

	class ClipFlavour
	{
	public:
		std::vector<uint8_t> _data;
		// Readable by the process that wrote it only.
		bool _sender_only_flag = false;
	};
	typedef std::map<std::string, ClipFlavour> ClipFlavourMap;

	~HeadlessDisplay() override = default;

	// Back to one display of the default size, no window, an empty
	// clipboard, a shown arrow and an empty cursor record.
	void reset();

	// Displays, in the system's order; the main one is the first unless set.
	void set_layout(std::vector<zgeo::Rect> const& layout, size_t main_index = 0);
	std::vector<zgeo::Rect> const& get_layout() const { return _layout; }
	zgeo::Rect get_main_bounds() const;
	// What windows may cover on the main display (all of it unless set).
	void set_main_available(zgeo::Rect const& rect);
	zgeo::Rect get_main_available() const;

	// Windows, front first.
	void add_window(WindowImpl& window);
	void remove_window(WindowImpl& window);
	void bring_to_front(WindowImpl& window);
	std::vector<WindowImpl*> const& get_window_list() const { return _window_list; }
	// The front window that is shown, or null.
	WindowImpl* get_active_window() const;
	// The shown window whose content holds the global point, front first.
	WindowImpl* find_window(zgeo::Point const& global) const;

	// The global mouse location, as the last injected event left it.
	void set_mouse_location(zgeo::Point const& global) { _mouse_location = global; }
	zgeo::Point get_mouse_location() const { return _mouse_location; }

	// Events posted to views wait in the GUI loop, as in the native main
	// queue: one pass of the loop delivers them (and whatever else waits).
	void flush_posted();

	// Clipboard: items of flavours, and who wrote them.
	void clear_clipboard(void const* owner_ptr);
	void add_clip_flavour(size_t item_index, std::string const& flavour, std::vector<uint8_t> const& data, bool sender_only_flag);
	size_t get_nbr_clip_items() const { return _clip_list.size(); }
	ClipFlavourMap const& get_clip_item(size_t index) const { return _clip_list [index]; }
	void const* get_clip_owner() const { return _clip_owner_ptr; }

	// Cursor. Every change is appended to the record ("show", "hide",
	// "obscure", "unobscure", "arrow", "ibeam", "hand", "custom").
	void show_cursor();
	void hide_cursor();
	void obscure_cursor(bool flag);
	void set_cursor_name(std::string const& name, void const* cursor_ptr);
	bool is_cursor_shown() const { return _cursor_shown_flag; }
	bool is_cursor_obscured() const { return _cursor_obscured_flag; }
	std::string const& get_cursor_name() const { return _cursor_name; }
	void const* get_custom_cursor() const { return _custom_cursor_ptr; }
	std::vector<std::string> const& get_cursor_record() const { return _cursor_record; }
	void clear_cursor_record() { _cursor_record.clear(); }

	// Framebuffer of the main display, bytes R, G, B, A, top row first.
	// Any thread.
	void present(zgeo::Point const& origin, int width, int height, std::vector<uint8_t> const& rgba);
	// Opaque colour of one pixel as 0xRRGGBB; 0 outside.
	uint32_t get_pixel(int x, int y) const;
	// 0, or -1 when the file could not be written (the old one stays).
	int write_png(std::string const& path) const;
	// The part of the area (global coordinates) that the framebuffer holds.
	int write_png(std::string const& path, zgeo::Rect const& area) const;
	// Rows of R, G, B, A bytes as a PNG file, written safely; 0 or -1.
	static int write_rgba_png(std::string const& path, int width, int height, std::vector<uint8_t> const& rgba);
	int64_t get_nbr_presented() const;

private:
	HeadlessDisplay();

	void resize_framebuffer();

	std::vector<zgeo::Rect> _layout;
	size_t _main_index = 0;
	bool _available_set_flag = false;
	zgeo::Rect _main_available;
	std::vector<WindowImpl*> _window_list;
	zgeo::Point _mouse_location;

	std::vector<ClipFlavourMap> _clip_list;
	void const* _clip_owner_ptr = nullptr;

	bool _cursor_shown_flag = true;
	bool _cursor_obscured_flag = false;
	std::string _cursor_name;
	void const* _custom_cursor_ptr = nullptr;
	std::vector<std::string> _cursor_record;

	mutable sys::Mutex _fb_mutex;
	int _fb_width = 0;
	int _fb_height = 0;
	std::vector<uint8_t> _fb;
	int64_t _nbr_presented = 0;
};

}  // namespace brn::zwin
