/*
 * Owns the top-level window and what hangs on it: the view, a white background, the keyboard
 * navigator and the File and Edit menu entries. do_bind builds these in order of dependence, and
 * the destructor first cuts the callbacks that lead back here and then lets the parts go. A
 * requested close, Cancel and Quit all end in the same request_cancel call on the engine, while
 * keys go to the navigator.
 */
#include "brn/pinst/WidgetWindow.h"

#include "brn/task/Event.h"
#include "brn/zani/Layer.h"
#include "brn/zani/RectFilled.h"
#include "brn/zani/TransactionMaster.h"
#include "brn/zgeo/widget/BundleView.h"
#include "brn/zwin/Color.h"
#include "brn/pinst/Engine.h"
#include "brn/zwin/Key.h"
#include "brn/zwin/Key_KeyMap.h"
#include "brn/zwin/MenuEvent.h"
#include "brn/zwin/MenuBar.h"
#include "brn/zwin/MenuItem.h"
#include "brn/zwin/Screens.h"
#include "brn/zwin/Window.h"

#include <cmath>

namespace brn::pinst
{

namespace
{

class EditItem
{
public:
	char const* _title_0;
	char const* _identifier_0;
	// Names the standard edit action of the entry; add_edit_menu sets this in place of a delegate.
	zwin::MenuStdId _std_id;
	zwin::KeyChar _letter;
};

// Letters count from 0 for A.
const EditItem edit_item_arr [] =
{
	{ "Cut",        "cut",        zwin::MenuStdId_CUT,        'X' - 'A' },
	{ "Copy",       "copy",       zwin::MenuStdId_COPY,       'C' - 'A' },
	{ "Paste",      "paste",      zwin::MenuStdId_PASTE,      'V' - 'A' },
	{ "Select All", "select_all", zwin::MenuStdId_SELECT_ALL, 'A' - 'A' }
};

}  // namespace

WidgetWindow::WidgetWindow(std::string const& title)
:	_title(title)
{
}

WidgetWindow::~WidgetWindow()
{
	for (zwin::MenuItem* item_ptr : _cancel_item_arr)
	{
		// A later window's items take the keys.
		item_ptr->set_keystroke(zwin::Key::None);
		// The item belongs to the shared menu bar and can outlive this window, so a delegate left
		// in place would call a destroyed object.
		item_ptr->use_delegate().reset();
	}
	if (! _cancel_item_arr.empty())
	{
		zwin::MenuBar::use_instance().update();
	}
	if (_window_aptr)
	{
		_window_aptr->hide();
		// on_key uses the navigator without a check, so the callback goes before the navigator
		// does.
		_window_aptr->use_key_cb().reset();
	}
	// Its ring lies in the view.
	_keyboard_aptr.reset();
	if (_bundle_view_aptr)
	{
		_bundle_view_aptr->stop();
		_bundle_view_aptr.reset();
	}
	// The view was built on this window, so the window goes only after it.
	_window_aptr.reset();
	_background.reset();
}

std::unique_ptr<WidgetBase> WidgetWindow::make(Engine& engine, int32_t ref, task::Event& event)
{
	const std::string title = event.pop<std::string>();
	const int32_t width = event.pop<int32_t>();
	const int32_t height = event.pop<int32_t>();
	auto widget = std::make_unique<WidgetWindow>(title);
	widget->bind(engine, ref);
	widget->layout(width, height);
	return widget;
}

void WidgetWindow::do_bind()
{
	_window_aptr.reset(zwin::Window::create_no_decoration_window(_title));
	_window_aptr->set_title(_title);
	_window_aptr->hide();
	_window_aptr->use_close_cb().set<WidgetWindow, zwin::Window::Close, &WidgetWindow::on_close>(*this);

	// The old view goes before the new one takes the window.
	_bundle_view_aptr.reset();
	_bundle_view_aptr = std::make_unique<zgeo::BundleView>(*_window_aptr);
	_bundle_view_aptr->run();

	_background.reset(new zani::RectFilled);
	zani::RectFilled& background = *_background;
	background.color = zwin::Color(1.f, 1.f, 1.f, 1.f);
	// layout does not resize the background, so it covers the window only up to BACKGROUND_SIDE in
	// either direction.
	background.size.width = BACKGROUND_SIDE;
	background.size.height = BACKGROUND_SIDE;
	_bundle_view_aptr->get_slot_layer(zgeo::BundleView::Plane_WORKSPACE)->push_back(background);
	_keyboard_aptr = std::make_unique<KeyboardNavigator>(use_engine(), get_ref(), *_bundle_view_aptr);
	_window_aptr->use_key_cb().set<WidgetWindow, zwin::Window::KeyNotTaken, &WidgetWindow::on_key>(*this);

	// The order matters: add_edit_menu ends with the one update of the menu bar, which has to come
	// after both menus are in.
	add_file_menu();
	add_edit_menu();
}

void WidgetWindow::add_file_menu()
{
	zwin::MenuBar& menu_bar = zwin::MenuBar::use_instance();
	zwin::MenuRoot& root = menu_bar.use_root();
	zwin::MenuItem& file = root.insert_menu_item(root.end());
	file.set_title("File");
	file.set_identifier("file");
	zwin::Key escape;
	escape.set_key_code(zwin::Key_KeyMap::ESCAPE_CODE);
	zwin::Key ctrl_q('Q' - 'A');
	ctrl_q.set_command_modifier(true);
	const std::pair<char const*, zwin::Key> item_arr [] = { { "cancel", escape }, { "quit", ctrl_q } };
	for (auto const& [identifier_0, key] : item_arr)
	{
		zwin::MenuItem& item = file.insert_menu_item(file.end());
		item.set_title((key == escape) ? "Cancel" : "Quit");
		item.set_identifier(identifier_0);
		item.set_keystroke(key);
		item.use_delegate().set<WidgetWindow, zwin::MenuEvent, &WidgetWindow::on_cancel>(*this);
		// Kept so that the destructor can take back the key and the delegate.
		_cancel_item_arr.push_back(&item);
	}
}

// The user asks to leave: the script decides how (it may have to put a pack
// back first), so the window stays.
void WidgetWindow::on_close(zwin::Window::Close& close)
{
	// Other kinds of close pass through with their flag untouched.
	if (close._kind == zwin::Window::Close::Kind_REQUESTED)
	{
		close._allow_flag = false;
		use_engine().request_cancel(get_ref());
	}
}

void WidgetWindow::on_cancel(zwin::MenuEvent& event)
{
	event._handled_flag = true;
	use_engine().request_cancel(get_ref());
}

void WidgetWindow::on_key(zwin::Window::KeyNotTaken& key)
{
	// The answer goes back in the event, so the window learns whether the navigator used the key.
	key._taken_flag = _keyboard_aptr->handle_key(key._key, key._repeat_flag);
}

void WidgetWindow::add_edit_menu()
{
	zwin::MenuBar& menu_bar = zwin::MenuBar::use_instance();
	zwin::MenuRoot& root = menu_bar.use_root();
	zwin::MenuItem& edit = root.insert_menu_item(root.end());
	edit.set_title("Edit");
	edit.set_identifier("edit");
	for (EditItem const& desc : edit_item_arr)
	{
		zwin::MenuItem& item = edit.insert_menu_item(edit.end());
		item.set_title(desc._title_0);
		item.set_identifier(desc._identifier_0);
		item.set_std_id(desc._std_id);
		// The letter is an index from A: Cut has 23, which together with the command modifier
		// makes the shortcut on X.
		zwin::Key key(desc._letter);
		key.set_command_modifier(true);
		item.set_keystroke(key);
	}
	menu_bar.update();
}

zgeo::Point WidgetWindow::compute_origin(std::vector<zgeo::Rect> const& layout, int width, int height)
{
	if (layout.empty())
	{
		return zgeo::Point::_zero;
	}
	zgeo::Rect const& main = layout.front();
	// Centres the window on the first screen of the layout. For a screen of 1920 x 1080 and a
	// window of 640 x 481, dx is 640 and dy is 299.5, which becomes 300. A window 100 taller than
	// the screen gets y = -50, so it sticks out equally above and below.
	const float dx = (main._size._width - float(width)) * 0.5f;
	const float dy = (main._size._height - float(height)) * 0.5f;
	// Floor after adding 0.5 rounds halves upwards on both sides of zero, where std::round would
	// round them away from it.
	const int x = int(std::floor(double(dx) + 0.5));
	const int y = int(std::floor(double(dy) + 0.5));
	return zgeo::Point(float(x), float(y));
}

void WidgetWindow::layout(int width, int height)
{
	std::vector<zgeo::Rect> const& layout = zwin::Screens::use_instance().get_layout();
	_window_aptr->set_bounds(zgeo::Size(float(width), float(height)));
	_window_aptr->set_origin(compute_origin(layout, width, height));
}

void WidgetWindow::show()
{
	// The first frame the user sees already holds every queued widget.
	zani::TransactionMaster::use_instance().send_wait_vbr();
	_window_aptr->show();
}

zgeo::Bundle& WidgetWindow::use_bundle()
{
	// Valid only after do_bind, which makes the view.
	return *_bundle_view_aptr;
}

}  // namespace brn::pinst
