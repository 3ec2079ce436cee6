#pragma once

#include "brn/pinst/KeyboardNavigator.h"
#include "brn/pinst/WidgetBase.h"
#include "brn/zani/AutoPrimPtr.h"
#include "brn/zgeo/Point.h"
#include "brn/zgeo/Rect.h"
#include "brn/zwin/Window.h"

#include <memory>
#include <string>
#include <vector>

namespace brn::task
{
class Event;
}

namespace brn::zani
{
class RectFilled;
}

namespace brn::zgeo
{
class Bundle;
class BundleView;
}

namespace brn::zwin
{
class MenuEvent;
class MenuItem;
}

namespace brn::pinst
{

// The script's window: undecorated, white, centred on the main display, with
// the application's "Edit" menu. Its bundle view is what every later widget
// inserts its frames and primitives into. GUI thread.
class WidgetWindow
:	public WidgetBase
{
public:
	// Side of the white background: covers any window up to this size.
	static constexpr float BACKGROUND_SIDE = 2000.f;

	explicit WidgetWindow(std::string const& title);
	~WidgetWindow() override;

	// Create command: title, width, height.
	static std::unique_ptr<WidgetBase> make(Engine& engine, int32_t ref, task::Event& event);

	void layout(int width, int height);
	void show() override;
	zgeo::Bundle& use_bundle();
	zwin::Window& use_zwin_window() { return *_window_aptr; }
	KeyboardNavigator& use_keyboard() { return *_keyboard_aptr; }

	// The origin that centres a window of that size on the first display of
	// the layout; (0, 0) for an empty layout.
	static zgeo::Point compute_origin(std::vector<zgeo::Rect> const& layout, int width, int height);

protected:
	void do_bind() override;

private:
	void add_edit_menu();
	// Cancel (Escape) and Quit (Ctrl+Q): both ask the engine to cancel, as
	// the window manager's close does.
	void add_file_menu();
	void on_close(zwin::Window::Close& close);
	void on_cancel(zwin::MenuEvent& event);
	void on_key(zwin::Window::KeyNotTaken& key);

	std::unique_ptr<zwin::Window> _window_aptr;
	std::unique_ptr<zgeo::BundleView> _bundle_view_aptr;
	zani::AutoPrimPtr<zani::RectFilled> _background;
	std::unique_ptr<KeyboardNavigator> _keyboard_aptr;
	std::string _title;
	// The menu bar outlives the window: its items forget the window with it.
	std::vector<zwin::MenuItem*> _cancel_item_arr;
};

}  // namespace brn::pinst
