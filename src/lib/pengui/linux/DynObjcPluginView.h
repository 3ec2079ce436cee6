#pragma once

#include "brn/util/SingletonBase.h"
#include "pengui/linux/DynRuntime.h"

#include <memory>

namespace pengui
{

class Window;

// The editor's view class, made once per process under a fresh name
// "PluginView_" + 32 hexadecimal digits: a flipped view that takes the
// keyboard focus, draws through its window and forwards mouse, wheel and
// timer calls to it. A view made without a window forwards nothing.
class DynObjcPluginView : public brn::util::SingletonBase<DynObjcPluginView>
{
public:
	static char const* const WIN_IVAR_NAME;

	// Throws std::runtime_error when the class cannot be made; then no
	// instance remains and the next use tries again with a new name.
	DynObjcPluginView();
	~DynObjcPluginView() override = default;

	void generate_class();
	DynClass const* get_class() const { return _class_ptr; }
	// Not initialised.
	std::unique_ptr<DynObject> create_instance() const;
	// Initialised with the frame and the window it serves.
	std::unique_ptr<DynObject> create_instance(Rect const& frame, Window* win_ptr) const;

	// The window a view serves, or null.
	static Window* get_window(DynObject& view);

private:
	static void set_window(DynObject& view, Window* win_ptr);

	static std::intptr_t init_with_frame_and_window(DynObject& self, DynArgs const& args);
	static std::intptr_t fire_timer(DynObject& self, DynArgs const& args);
	static std::intptr_t init_with_frame(DynObject& self, DynArgs const& args);
	static std::intptr_t is_flipped(DynObject& self, DynArgs const& args);
	static std::intptr_t draw_rect(DynObject& self, DynArgs const& args);
	static std::intptr_t accepts_first_responder(DynObject& self, DynArgs const& args);
	static std::intptr_t mouse_down(DynObject& self, DynArgs const& args);
	static std::intptr_t right_mouse_down(DynObject& self, DynArgs const& args);
	static std::intptr_t mouse_up(DynObject& self, DynArgs const& args);
	static std::intptr_t right_mouse_up(DynObject& self, DynArgs const& args);
	static std::intptr_t mouse_moved(DynObject& self, DynArgs const& args);
	static std::intptr_t mouse_dragged(DynObject& self, DynArgs const& args);
	static std::intptr_t right_mouse_dragged(DynObject& self, DynArgs const& args);
	static std::intptr_t scroll_wheel(DynObject& self, DynArgs const& args);

	DynClass const* _class_ptr = nullptr;
};

}  // namespace pengui
