#include "EditorSession.h"

#include "PluginInstance.h"

#include "mppi/vst2linux/ERect.h"
#include "mppi/vst2linux/EffOpcode.h"
#include "pengui/AlphaRGB.h"
#include "pengui/headless/PngWriter.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>

#include <chrono>
#include <cstdint>
#include <thread>
#include <vector>

namespace render_host
{

using namespace mppi::vst2;

namespace
{

std::uint8_t channel(unsigned long pixel, unsigned long mask)
{
	if (mask == 0)
	{
		return 0;
	}
	int const shift = __builtin_ctzl(mask);
	int const bits = __builtin_popcountl(mask);
	unsigned long const v = (pixel & mask) >> shift;
	return std::uint8_t((bits >= 8) ? (v >> (bits - 8)) : (v * 255 / ((1ul << bits) - 1)));
}

}  // namespace

EditorSession::~EditorSession()
{
	close();
}

int EditorSession::run(PluginInstance& plugin, EditorScript const& script, std::string& err_msg)
{
	if (open(plugin, err_msg) != 0)
	{
		close();
		return -1;
	}
	for (EditorScript::Command const& cmd : script.commands())
	{
		if (execute(cmd, err_msg) != 0)
		{
			close();
			return -1;
		}
	}
	close();
	return 0;
}

int EditorSession::open(PluginInstance& plugin, std::string& err_msg)
{
	_plugin_ptr = &plugin;
	if ((plugin.effect()->flags & EffFlag_HAS_EDITOR) == 0)
	{
		err_msg = "the plug-in has no editor";
		return -1;
	}
	_display_ptr = XOpenDisplay(nullptr);
	if (_display_ptr == nullptr)
	{
		err_msg = "cannot connect to the X display (is DISPLAY set?)";
		return -1;
	}
	int ev_base = 0;
	int err_base = 0;
	int major = 0;
	int minor = 0;
	if (!XTestQueryExtension(_display_ptr, &ev_base, &err_base, &major, &minor))
	{
		err_msg = "the X server has no XTest extension";
		return -1;
	}
	ERect* rect_ptr = nullptr;
	plugin.dispatch(EffOpcode_EDIT_GET_RECT, 0, 0, &rect_ptr);
	_width = (rect_ptr != nullptr) ? rect_ptr->right - rect_ptr->left : 0;
	_height = (rect_ptr != nullptr) ? rect_ptr->bottom - rect_ptr->top : 0;
	if (_width <= 0 || _height <= 0)
	{
		err_msg = "the editor gives no size";
		return -1;
	}
	int const screen = DefaultScreen(_display_ptr);
	_window = XCreateSimpleWindow(_display_ptr, RootWindow(_display_ptr, screen), 0, 0, unsigned(_width),
	                              unsigned(_height), 0, BlackPixel(_display_ptr, screen),
	                              BlackPixel(_display_ptr, screen));
	XStoreName(_display_ptr, _window, "render_host editor");
	XSelectInput(_display_ptr, _window, StructureNotifyMask);
	XMapWindow(_display_ptr, _window);
	XEvent event;
	do
	{
		XNextEvent(_display_ptr, &event);
	}
	while (event.type != MapNotify);
	// Linux hosts hand their window's id in the pointer argument.
	void* const parent_ptr = reinterpret_cast<void*>(static_cast<std::uintptr_t>(_window));
	if (plugin.dispatch(EffOpcode_EDIT_OPEN, 0, 0, parent_ptr) == 0)
	{
		err_msg = "the plug-in's editor did not open";
		return -1;
	}
	_editor_open_flag = true;
	pump(SETTLE_FRAMES * 2);
	return 0;
}

void EditorSession::close()
{
	if (_editor_open_flag)
	{
		_plugin_ptr->dispatch(EffOpcode_EDIT_CLOSE);
		_editor_open_flag = false;
	}
	if (_display_ptr != nullptr)
	{
		if (_window != 0)
		{
			XDestroyWindow(_display_ptr, _window);
			_window = 0;
		}
		XCloseDisplay(_display_ptr);
		_display_ptr = nullptr;
	}
}

// Idle calls at the host's rate; our own window's events are only drained.
void EditorSession::pump(int nbr_frames)
{
	for (int f = 0; f < nbr_frames; ++f)
	{
		XSync(_display_ptr, False);
		while (XPending(_display_ptr) > 0)
		{
			XEvent event;
			XNextEvent(_display_ptr, &event);
		}
		_plugin_ptr->dispatch(EffOpcode_EDIT_IDLE);
		std::this_thread::sleep_for(std::chrono::duration<double>(IDLE_PERIOD_S));
	}
}

void EditorSession::to_root(int x, int y, int& rx, int& ry) const
{
	::Window child = 0;
	XTranslateCoordinates(_display_ptr, _window, DefaultRootWindow(_display_ptr), x, y, &rx, &ry, &child);
}

int EditorSession::execute(EditorScript::Command const& cmd, std::string& err_msg)
{
	switch (cmd.op)
	{
	case EditorScript::Op_MOVE:
	{
		int rx = 0;
		int ry = 0;
		to_root(cmd.x, cmd.y, rx, ry);
		XTestFakeMotionEvent(_display_ptr, DefaultScreen(_display_ptr), rx, ry, CurrentTime);
		break;
	}
	case EditorScript::Op_DOWN:
	case EditorScript::Op_UP:
		XTestFakeButtonEvent(_display_ptr, unsigned(cmd.a), cmd.op == EditorScript::Op_DOWN, CurrentTime);
		break;
	case EditorScript::Op_KEY_DOWN:
	case EditorScript::Op_KEY_UP:
	{
		KeySym const sym = XStringToKeysym(cmd.name.c_str());
		KeyCode const code = (sym != NoSymbol) ? XKeysymToKeycode(_display_ptr, sym) : 0;
		if (code == 0)
		{
			err_msg = "no key for \"" + cmd.name + "\"";
			return -1;
		}
		XTestFakeKeyEvent(_display_ptr, code, cmd.op == EditorScript::Op_KEY_DOWN, CurrentTime);
		break;
	}
	case EditorScript::Op_WAIT:
		pump(int(cmd.a * 1e-3 / IDLE_PERIOD_S + 0.5));
		return 0;
	case EditorScript::Op_SNAPSHOT:
		return snapshot(cmd.name, err_msg);
	}
	pump(SETTLE_FRAMES);
	return 0;
}

int EditorSession::snapshot(std::string const& path, std::string& err_msg)
{
	pump(1);
	XImage* const image_ptr = XGetImage(_display_ptr, _window, 0, 0, unsigned(_width), unsigned(_height),
	                                    AllPlanes, ZPixmap);
	if (image_ptr == nullptr)
	{
		err_msg = "cannot read the window's pixels";
		return -1;
	}
	std::vector<pengui::AlphaRGB> pix_arr(std::size_t(_width) * std::size_t(_height));
	for (int y = 0; y < _height; ++y)
	{
		for (int x = 0; x < _width; ++x)
		{
			unsigned long const p = XGetPixel(image_ptr, x, y);
			pix_arr[std::size_t(y) * std::size_t(_width) + std::size_t(x)] = pengui::AlphaRGB {
				channel(p, image_ptr->blue_mask), channel(p, image_ptr->green_mask),
				channel(p, image_ptr->red_mask), 255 };
		}
	}
	XDestroyImage(image_ptr);
	if (pengui::headless::write_png_bgrx(path, pix_arr.data(), pengui::Coord2D(_width, _height)) != 0)
	{
		err_msg = "cannot write " + path;
		return -1;
	}
	return 0;
}

}  // namespace render_host
