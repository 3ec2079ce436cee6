/*
 * Builds a subclass of NSView at run time and bridges its messages to a Window. generate_class
 * pairs selectors with static functions and type encodings, registers the class and keeps a
 * pointer to it; create_instance makes views of it. A view stores its Window pointer as raw bytes
 * in an instance variable, which the initialisers write and the event handlers read through
 * get_window. A null pointer there makes the drawing, mouse, wheel and timer handlers do nothing.
 * Nothing here frees the window, so it must outlive the calls its views forward.
 */
#include "pengui/linux/DynObjcPluginView.h"

#include "brn/zlog/LogMsg.h"
#include "pengui/Window.h"

#include <cstring>
#include <string>

namespace pengui
{

char const* const DynObjcPluginView::WIN_IVAR_NAME = "_win_ptr";

namespace
{

// Objective-C type encodings: v is void, @ an object, : a selector, c a char as used for BOOL, d a
// double and ^ a pointer.
std::string const rect_enc = "{CGRect={CGPoint=dd}{CGSize=dd}}";
std::string const win_enc = "^{Window=}";
std::string const v = "v";
std::string const o = "@";
std::string const s = ":";
std::string const c = "c";

}  // namespace

DynObjcPluginView::DynObjcPluginView()
{
	generate_class();
}

void DynObjcPluginView::generate_class()
{
	DynRuntime& rt = DynRuntime::use_instance();
	std::string const name = DynRuntime::make_unique_name("PluginView_");
	// The class is still open here: add_ivar and add_method refuse a registered one, so both must
	// come before register_class_pair.
	DynClass& cls = rt.allocate_class_pair_or_throw(rt.get_class("NSView"), name, "DynObjcPluginView");
	// Alignment passed as its base-2 logarithm: 8 bytes -> 3.
	rt.add_ivar(cls, WIN_IVAR_NAME, sizeof(Window*), 3, win_enc.c_str());

	struct Entry { char const* sel; DynImp imp; std::string type; };
	// A type string gives the return type, then self, the selector and the arguments: isFlipped
	// gets "c@:" and fireTimer: gets "v@:@".
	Entry const method_arr [] = {
		{ "initWithFrame:andWindow:", &init_with_frame_and_window, o + o + s + rect_enc + win_enc },
		{ "fireTimer:", &fire_timer, v + o + s + o },
		{ "initWithFrame:", &init_with_frame, o + o + s + rect_enc },
		{ "isFlipped", &is_flipped, c + o + s },
		{ "drawRect:", &draw_rect, v + o + s + rect_enc },
		{ "acceptsFirstResponder", &accepts_first_responder, c + o + s },
		{ "mouseDown:", &mouse_down, v + o + s + o },
		{ "rightMouseDown:", &right_mouse_down, v + o + s + o },
		{ "mouseUp:", &mouse_up, v + o + s + o },
		{ "rightMouseUp:", &right_mouse_up, v + o + s + o },
		{ "mouseMoved:", &mouse_moved, v + o + s + o },
		{ "mouseDragged:", &mouse_dragged, v + o + s + o },
		{ "rightMouseDragged:", &right_mouse_dragged, v + o + s + o },
		{ "scrollWheel:", &scroll_wheel, v + o + s + o },
	};
	for (Entry const& e : method_arr)
	{
		rt.add_method(cls, e.sel, e.imp, e.type.c_str());
	}
	rt.register_class_pair(cls);
	_class_ptr = &cls;
}

std::unique_ptr<DynObject> DynObjcPluginView::create_instance() const
{
	// No initialiser has run yet; the zeroed instance bytes read back as a null window.
	return DynRuntime::use_instance().create_instance(*_class_ptr);
}

std::unique_ptr<DynObject> DynObjcPluginView::create_instance(Rect const& frame, Window* win_ptr) const
{
	std::unique_ptr<DynObject> view_ptr = create_instance();
	DynArgs args;
	args.frame = frame;
	args.ptr = win_ptr;
	view_ptr->send("initWithFrame:andWindow:", args);
	return view_ptr;
}

Window* DynObjcPluginView::get_window(DynObject& view)
{
	DynClass::Ivar const* const ivar_ptr = view.get_class().find_ivar(WIN_IVAR_NAME);
	if (ivar_ptr == nullptr)
	{
		return nullptr;
	}
	Window* win_ptr = nullptr;
	// The storage is plain bytes, so the pointer is copied out by memcpy rather than read through
	// a cast.
	std::memcpy(&win_ptr, view.use_ivar_bytes(ivar_ptr->offset), sizeof(win_ptr));
	return win_ptr;
}

void DynObjcPluginView::set_window(DynObject& view, Window* win_ptr)
{
	DynClass::Ivar const* const ivar_ptr = view.get_class().find_ivar(WIN_IVAR_NAME);
	if (ivar_ptr != nullptr)
	{
		std::memcpy(view.use_ivar_bytes(ivar_ptr->offset), &win_ptr, sizeof(win_ptr));
	}
}

std::intptr_t DynObjcPluginView::init_with_frame_and_window(DynObject& self, DynArgs const& args)
{
	// send_super starts at NSView and so passes by init_with_frame, which would clear the window
	// and log an error.
	std::intptr_t const ret = self.send_super(self.get_class(), "initWithFrame:", args);
	if (ret != 0)
	{
		set_window(self, static_cast<Window*>(args.ptr));
	}
	return ret;
}

std::intptr_t DynObjcPluginView::init_with_frame(DynObject& self, DynArgs const& args)
{
	std::intptr_t const ret = self.send_super(self.get_class(), "initWithFrame:", args);
	if (ret != 0)
	{
		// The view is still returned, but without a window its handlers forward nothing.
		set_window(self, nullptr);
		BRN_ZLOG(brn::zlog::Debugger::Level_ERROR, "Base class initWithFrame: called directly");
	}
	return ret;
}

std::intptr_t DynObjcPluginView::fire_timer(DynObject& self, DynArgs const& args)
{
	if (Window* w = get_window(self))
	{
		w->timer_fired(int(args.id));
	}
	return 0;
}

std::intptr_t DynObjcPluginView::is_flipped(DynObject&, DynArgs const&)
{
	// A flipped view has its origin at the top left, with y growing downwards.
	return 1;
}

std::intptr_t DynObjcPluginView::accepts_first_responder(DynObject&, DynArgs const&)
{
	return 1;
}

std::intptr_t DynObjcPluginView::draw_rect(DynObject& self, DynArgs const&)
{
	// The rectangles being drawn, not the method's own argument.
	if (Window* w = get_window(self))
	{
		// One drawRect: message can cover several separate rectangles, and each is drawn on its
		// own.
		for (Rect const& r : self._rects_being_drawn)
		{
			w->draw_rect(r);
		}
	}
	return 0;
}

std::intptr_t DynObjcPluginView::mouse_down(DynObject& self, DynArgs const& args)
{
	if (Window* w = get_window(self))
	{
		w->mouse_down(args.pos, args.click_count, args.alt_keys);
	}
	return 0;
}

std::intptr_t DynObjcPluginView::right_mouse_down(DynObject& self, DynArgs const& args)
{
	if (Window* w = get_window(self))
	{
		w->right_mouse_down(args.pos, args.click_count, args.alt_keys);
	}
	return 0;
}

std::intptr_t DynObjcPluginView::mouse_up(DynObject& self, DynArgs const& args)
{
	if (Window* w = get_window(self))
	{
		w->mouse_up(args.pos, args.alt_keys);
	}
	return 0;
}

std::intptr_t DynObjcPluginView::right_mouse_up(DynObject& self, DynArgs const& args)
{
	// Window's mouse_up is given no button, so both releases take the same path.
	return mouse_up(self, args);
}

std::intptr_t DynObjcPluginView::mouse_moved(DynObject& self, DynArgs const& args)
{
	if (Window* w = get_window(self))
	{
		w->mouse_moved(args.pos);
	}
	return 0;
}

std::intptr_t DynObjcPluginView::mouse_dragged(DynObject& self, DynArgs const& args)
{
	// A drag reaches the window as a plain move, with nothing said about held buttons.
	return mouse_moved(self, args);
}

std::intptr_t DynObjcPluginView::right_mouse_dragged(DynObject& self, DynArgs const& args)
{
	return mouse_moved(self, args);
}

std::intptr_t DynObjcPluginView::scroll_wheel(DynObject& self, DynArgs const& args)
{
	if (Window* w = get_window(self))
	{
		w->scroll_wheel(args.pos, args.delta_x, args.delta_y, args.alt_keys);
	}
	return 0;
}

}  // namespace pengui
